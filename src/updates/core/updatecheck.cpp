/*
 * Posts the update request and collects a reply of limited size, driven by the reply's signals.
 * wake() starts an exchange, the header check and receive() can cut it short, and finish() settles
 * it as replyArrived or exchangeFailed. A refusal sets its flag and aborts, leaving the report to
 * finish(). stop() bypasses that path, so an exchange it ends emits neither signal.
 */
#include "updates/core/updatecheck.h"

#include "updates/core/connectivity.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

UpdateCheck::UpdateCheck(Config config, QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_network(new QNetworkAccessManager(this))
{
    // Filled in once here, so wake() can call it without a test; calling an empty std::function
    // throws.
    if (!m_config.connected)
        m_config.connected = systemSaysConnected;
}

UpdateCheck::~UpdateCheck()
{
    stop();
}

void UpdateCheck::wake()
{
    if (m_stopped || m_hasReply || m_reply)
        return;
    if (!m_config.connected())
        return; // nothing sent; the next wake-up asks again

    QNetworkRequest request(m_config.address);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Accept-Charset", "utf-8");
    request.setRawHeader("Connection", "Keep-Alive");
    request.setRawHeader("Proxy-Connection", "Keep-Alive");
    request.setRawHeader("Cache-Control", "no-cache");
    // Qt sends a user agent of its own when none is set; this one names the program.
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Ruvo/1.0"));
    // The reply comes as it is: the size bound then counts the bytes that are kept, and no
    // small compressed body can unfold into a large one.
    request.setRawHeader("Accept-Encoding", "identity");
    // This policy follows redirects but refuses one that leads from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(m_config.maxRedirects);
    request.setTransferTimeout(m_config.transferTimeoutMs);

    // The leftovers of an earlier failed exchange are cleared before the new one can deliver
    // anything.
    m_incoming.clear();
    m_tooLarge = false;
    m_unreadable = false;
    m_reply = m_network->post(request, m_config.fields.body());
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        // A reply without a length passes here and is bounded by receive(). A length equal to the
        // bound is still accepted.
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        const QByteArray encoding = m_reply->rawHeader("Content-Encoding").trimmed().toLower();
        if (!encoding.isEmpty() && encoding != "identity") {
            // The flag must be set before abort(), which can emit finished() and so run finish()
            // within the call; m_reply may be null afterwards.
            m_unreadable = true;
            m_reply->abort();
        } else if (length.isValid() && length.toLongLong() > m_config.maxReplyBytes) {
            m_tooLarge = true;
            m_reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateCheck::receive);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateCheck::finish);
}

void UpdateCheck::receive()
{
    if (!m_reply || m_tooLarge || m_unreadable)
        return;
    // Asks for one byte more than still fits, so an excess shows. With a bound of 4194304 and
    // 4194300 bytes held it reads at most 5, and a total of 4194305 is refused.
    m_incoming += m_reply->read(m_config.maxReplyBytes + 1 - m_incoming.size());
    if (m_incoming.size() > m_config.maxReplyBytes) {
        m_tooLarge = true;
        m_reply->abort();
    }
}

void UpdateCheck::finish()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // Takes what is still buffered and may itself find the reply too large. It must run before
    // m_reply is cleared, since it does nothing without it.
    receive();
    // Deleted later because this runs inside a signal of the reply, which is also still read
    // below.
    reply->deleteLater();
    // Cleared before the signals go out, so busy() is already false there and a slot may call
    // wake() after a failure.
    m_reply = nullptr;
    // The check's own reasons come first: an aborted reply also reports an error, and its general
    // text would hide them.
    if (m_tooLarge)
        return fail(QStringLiteral("the reply is larger than %1 bytes").arg(m_config.maxReplyBytes));
    if (m_unreadable)
        return fail(QStringLiteral("the reply came in an encoding that was not asked for"));
    if (reply->error() != QNetworkReply::NoError)
        return fail(reply->errorString());
    m_body = std::move(m_incoming);
    m_incoming.clear();
    // A flag of its own, since an empty body also counts as a reply.
    m_hasReply = true;
    Q_EMIT replyArrived();
}

void UpdateCheck::fail(const QString &reason)
{
    m_incoming.clear();
    m_lastFailure = reason;
    Q_EMIT exchangeFailed(reason);
}

void UpdateCheck::stop()
{
    // Never reset, so a stopped check stays stopped. A second call, such as the destructor's,
    // finds no reply and does nothing more.
    m_stopped = true;
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr; // finished() of the abort finds nothing to do
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}
