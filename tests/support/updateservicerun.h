#pragma once

// The publisher's real update service (ruvo-publisher serve) on 127.0.0.1, on a port that the
// service picks at start, for tests of both sides of the exchange.

#include "support/fixtures.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

namespace fixtures {

class UpdateServiceRun
{
public:
    // Serves `folder` (a new temporary folder when empty).
    explicit UpdateServiceRun(const QString &folder = QString())
        : m_folder(folder.isEmpty() ? m_dir.path() : folder)
    {
        QDir(m_folder).mkpath(QStringLiteral("packages"));
    }
    ~UpdateServiceRun() { stop(); }

    QString folder() const { return m_folder; }

    // The reply lines the service gives (offers.txt).
    void setOffers(const QByteArray &lines) const
    {
        QFile file(QDir(m_folder).filePath(QStringLiteral("offers.txt")));
        if (file.open(QIODevice::WriteOnly))
            file.write(lines);
    }
    void addPackage(const QString &name, const QByteArray &bytes) const
    {
        QFile file(QDir(m_folder).filePath(QStringLiteral("packages/") + name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    // Starts the service (on a port it picks when `port` is 0) and waits at most 20 s for the
    // port it tells; false on failure.
    bool start(int port = 0)
    {
        m_process.setProgram(binaryPath(QStringLiteral("src/publisher/ruvo-publisher")));
        m_process.setArguments({QStringLiteral("serve"), m_folder, QStringLiteral("--port"),
                                QString::number(port)});
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return false;
        const QRegularExpression serving(QStringLiteral("on http://127\\.0\\.0\\.1:(\\d+)/"));
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
            if (m_process.canReadLine() || m_process.waitForReadyRead(200)) {
                while (m_process.canReadLine()) {
                    const QString line = QString::fromUtf8(m_process.readLine());
                    m_log += line;
                    const auto match = serving.match(line);
                    if (match.hasMatch()) {
                        m_port = match.captured(1).toInt();
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // Stops the service with SIGTERM; the exit code, or -1 when it did not end in 10 s.
    int stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return m_process.exitCode();
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
            return -1;
        }
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

    int port() const { return m_port; }
    QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)); }
    QUrl url(const QString &path) const { return QUrl(base().toString() + path); }
    QUrl requestUrl() const { return url(QStringLiteral("/applications/Ruvo/log.php")); }

    // What the service has logged so far.
    QString log()
    {
        m_log += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_log;
    }

private:
    QTemporaryDir m_dir;
    QString m_folder;
    QProcess m_process;
    QString m_log;
    int m_port = 0;
};

} // namespace fixtures
