#pragma once

#include "updates/core/updaterequest.h"

#include <QByteArray>
#include <QObject>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;

// Asks the update service once per run what is on offer. Each wake() makes at most one
// exchange: a wake-up while an exchange is running, or after a reply has arrived, is lost. A
// failed exchange (no connection, an HTTP error, a failed redirect, a reply over the size
// bound, a stalled transfer) is silent and leaves the check waiting for the next wake-up; the
// first success keeps the reply and ends the checking. An empty reply is a success.
//
// The exchange runs on Qt Network's own machinery, so the owner's thread never blocks; stop()
// (and the destructor) abort an exchange under way, so no request outlives the check.
class UpdateCheck : public QObject
{
    Q_OBJECT
public:
    struct Config
    {
        QUrl address;                 // the service's request address
        UpdateRequestFields fields;
        std::function<bool()> connected; // systemSaysConnected() when unset
        qint64 maxReplyBytes = 4 * 1024 * 1024;
        int transferTimeoutMs = 30000;   // a transfer silent this long is a failure
        int maxRedirects = 5;
    };

    explicit UpdateCheck(Config config, QObject *parent = nullptr);
    ~UpdateCheck() override;

    // One attempt, unless one is running or a reply is already there.
    void wake();
    // Aborts an exchange under way and takes no more wake-ups.
    void stop();

    bool busy() const { return m_reply != nullptr; }
    bool hasReply() const { return m_hasReply; }
    // The reply's body (UTF-8), once hasReply().
    QByteArray reply() const { return m_body; }
    // Why the last exchange failed; for the log and tests, never shown.
    QString lastFailure() const { return m_lastFailure; }

Q_SIGNALS:
    void replyArrived();
    void exchangeFailed(const QString &reason);

private:
    void receive();
    void finish();
    void fail(const QString &reason);

    Config m_config;
    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    QByteArray m_incoming;
    bool m_tooLarge = false;
    bool m_unreadable = false;
    bool m_hasReply = false;
    bool m_stopped = false;
    QString m_lastFailure;
};
