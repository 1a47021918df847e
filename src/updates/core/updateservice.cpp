/*
 * Turns the stored service address into the URL to ask, decoding, checking and completing it in
 * that order.
 */
#include "updates/core/updateservice.h"

#include "data/hextext.h"
#include "data/librarysettings.h"

namespace updateservice {

namespace {

bool isHexPairs(const QString &text)
{
    if (text.isEmpty() || text.size() % 2 != 0)
        return false;
    for (const QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https")
        && !url.host().isEmpty();
}

} // namespace

std::optional<QUrl> requestUrl(const QString &stored)
{
    const QString trimmed = stored.trimmed();
    // A plain address is never mistaken for hexadecimal, because the ":" after its scheme is not a
    // hex digit.
    const QString text = isHexPairs(trimmed) ? decodeHexText(trimmed) : trimmed;
    QUrl url(text, QUrl::StrictMode);
    if (!isWebAddress(url))
        return std::nullopt;
    // Only the path is replaced; a port or query in the address stays.
    if (url.path().isEmpty() || url.path() == u"/")
        url.setPath(requestPath);
    return url;
}

std::optional<QUrl> requestUrl(const LibrarySettings &settings)
{
    return requestUrl(settings.value(addressSetting));
}

} // namespace updateservice
