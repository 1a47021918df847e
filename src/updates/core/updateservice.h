#pragma once

#include <QString>
#include <QUrl>
#include <optional>

class LibrarySettings;

// Where the publisher's update service is. The installation's settings file names it (the
// service address is configuration, not part of the program): either the plain address or
// the same text as hexadecimal digit pairs (decodeHexText). An address without a path gets the
// service's fixed path; http and https are accepted, nothing else.
//
//   "http://127.0.0.1:8080"            -> http://127.0.0.1:8080/applications/Ruvo/log.php
//   "https://example.org/other.php"    -> that address unchanged
//   "687474703a2f2f6578616d706c652e6f7267" (hex of "http://example.org") -> as the plain text
namespace updateservice {

inline const QString addressSetting = QStringLiteral("update/ServiceAddress");
inline const QString userNameSetting = QStringLiteral("update/UserName");
inline const QString requestPath = QStringLiteral("/applications/Ruvo/log.php");
// Where the service keeps package files, below its host (filepath of a reply line).
inline const QString packagesPath = QStringLiteral("/applications/Ruvo/packages/");

// The request address from the stored setting; nothing when it is empty or not an http(s)
// address with a host.
std::optional<QUrl> requestUrl(const QString &stored);

// The request address named by an installation's settings file.
std::optional<QUrl> requestUrl(const LibrarySettings &settings);

} // namespace updateservice
