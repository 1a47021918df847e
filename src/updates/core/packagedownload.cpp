/*
 * Builds a package address on the service's host and streams the body into a file under a byte
 * cap. fetch() starts the request and runs a local event loop, in which a lambda moves arrived
 * bytes to the file. Trouble on the way only sets a flag and aborts the reply; the code after the
 * loop turns flags, HTTP status and network error into one Outcome. The target file is kept only
 * for a complete download.
 */
#include "updates/core/packagedownload.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

std::optional<QUrl> PackageDownload::packageUrl(const QUrl &service, const QString &filepath)
{
    // "@other.host/x" glued to the host would name another host; "//x" another authority.
    if (!filepath.startsWith(QLatin1Char('/')) || filepath.startsWith(QLatin1String("//")))
        return std::nullopt;
    // Below 0x21 lie the control characters and the space; "?" and "#" end the path in a written
    // address. "/a b" and "/a?x=1" are refused, "/a/b" passes.
    for (const QChar c : filepath)
        if (c.unicode() < 0x21 || c == QLatin1Char('\\') || c == QLatin1Char('?') || c == QLatin1Char('#'))
            return std::nullopt;
    QUrl url;
    url.setScheme(service.scheme());
    url.setHost(service.host());
    url.setPort(service.port());
    url.setPath(filepath, QUrl::TolerantMode);
    // A service without an explicit port gives -1 on both sides, so the comparison still holds.
    if (!url.isValid() || url.host() != service.host() || url.port() != service.port())
        return std::nullopt;
    return url;
}

qint64 PackageDownload::sizeCap(qint64 filesize)
{
    // One percent and 4096 bytes of margin, a negative size counting as zero: 1,000,000 gives
    // 1,000,000 + 10,000 + 4,096 = 1,014,096, and -5 gives 4,096.
    return qMax<qint64>(filesize, 0) + qMax<qint64>(filesize, 0) / 100 + 4096;
}

PackageDownload::PackageDownload(QNetworkAccessManager &network) : m_network(network) {}

PackageDownload::Outcome PackageDownload::fetch(const QUrl &url, qint64 maxBytes, const QString &targetFile,
                                                const Progress &progress, const Cancelled &cancelled)
{
    Outcome outcome;
    QFile file(targetFile);
    // Opened before the request, so an unwritable folder costs no traffic.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        outcome.broken = true;
        outcome.error = QStringLiteral("پرونده‌ی دریافت ساخته نشد.");
        return outcome;
    }

    QNetworkRequest request(url);
    request.setRawHeader("Cache-Control", "no-store");
    request.setRawHeader("Accept", "text/html, */*");
    // A redirect could lead to another host: it ends the download as an HTTP error.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Cookies from this reply are not stored for later packages, which share the manager.
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // In milliseconds. It measures silence, not total time, so a long download that keeps moving
    // is not cut off.
    request.setTransferTimeout(kStallSeconds * 1000);
    QNetworkReply *reply = m_network.get(request);
    // The network side waits while a megabyte is unread: memory stays flat however fast the
    // service sends and however slow the disk is.
    reply->setReadBufferSize(kReadBuffer);

    QEventLoop loop;
    bool writeFailed = false;
    auto take = [&] {
        // An aborted reply is closed, and the call after the loop still comes through here.
        if (!reply->isOpen())
            return;
        const QByteArray bytes = reply->readAll();
        if (bytes.isEmpty())
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The page has been read all the same: left unread, it would fill the limited buffer and
        // stall the transfer.
        if (status >= 300)
            return; // an error page is not a package
        // Counted before writing, so a piece that crosses the cap never reaches the file.
        outcome.bytes += bytes.size();
        if (outcome.bytes > maxBytes) {
            outcome.oversized = true;
            reply->abort();
            return;
        }
        if (file.write(bytes) != bytes.size()) {
            writeFailed = true;
            reply->abort();
            return;
        }
        if (progress)
            progress(outcome.bytes);
        if (cancelled && cancelled())
            reply->abort();
    };
    // Ends a transfer whose declared length is over the cap before its body is taken. A missing
    // header reads as 0 and leaves the matter to the count in take().
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status < 300 && length > maxBytes) {
            outcome.oversized = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop would wait forever for a reply that had already finished.
    if (!reply->isFinished())
        loop.exec();
    // Bytes may still be unread at the finish. This can set oversized or writeFailed, so it runs
    // before the outcome is judged.
    take();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    reply->deleteLater();
    file.close();

    // The aborts above also show up as network errors, so the flags are looked at first. An
    // oversized body is not broken: the caller may go on to the next package.
    if (outcome.oversized || writeFailed) {
        outcome.broken = writeFailed;
        if (writeFailed)
            outcome.error = QStringLiteral("نوشتن بسته روی دیسک نشد (دیسک پر است؟).");
        QFile::remove(targetFile);
        return outcome;
    }
    // Qt reports an error for a status such as 404 too, so answers from the service are sorted out
    // first. What remains is a transfer that failed under way, or status 0, where no HTTP answer
    // came.
    if (status == 404) {
        outcome.code = NotFound;
    } else if (status >= 300) {
        outcome.code = HttpError;
    } else if (error != QNetworkReply::NoError || status == 0) {
        outcome.broken = true;
        outcome.error = cancelled && cancelled()
            ? QStringLiteral("دریافت بسته لغو شد.")
            : QStringLiteral("دریافت بسته نیمه‌کاره ماند: %1").arg(errorText);
    }
    if (outcome.code != Downloaded || outcome.broken)
        QFile::remove(targetFile);
    return outcome;
}
