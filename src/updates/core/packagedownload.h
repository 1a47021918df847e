#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QNetworkAccessManager;

// Fetches one package from the update service's host into a file, never more than the list
// said it weighs (plus a small margin). Runs a local event loop: call it on a thread that is
// not the window's.
class PackageDownload
{
public:
    enum Code {
        Downloaded = 0,
        NoConnection = 1,
        NotFound = 2,      // HTTP 404
        HttpError = 3,     // any other error status, a redirect included
    };
    struct Outcome
    {
        Code code = Downloaded;
        bool broken = false;    // the transfer itself failed (refused, dropped, timed out)
        bool oversized = false; // the body was longer than the cap; nothing was kept
        QString error;          // why, in Persian, for broken transfers
        qint64 bytes = 0;
    };

    // The address of a package: the service's scheme, host and port with `filepath` as the
    // path. Only a path that starts with "/" is accepted, and the host cannot change whatever
    // the path holds; nothing otherwise.
    static std::optional<QUrl> packageUrl(const QUrl &service, const QString &filepath);

    // The most a package listed with `filesize` bytes may bring.
    static qint64 sizeCap(qint64 filesize);

    explicit PackageDownload(QNetworkAccessManager &network);

    using Progress = std::function<void(qint64 received)>;
    using Cancelled = std::function<bool()>;
    Outcome fetch(const QUrl &url, qint64 maxBytes, const QString &targetFile,
                  const Progress &progress = {}, const Cancelled &cancelled = {});

    // Seconds without a byte before a transfer counts as broken.
    static constexpr int kStallSeconds = 30;
    // The most the transfer holds in memory before it is written to the file.
    static constexpr qint64 kReadBuffer = 1024 * 1024;

private:
    QNetworkAccessManager &m_network;
};
