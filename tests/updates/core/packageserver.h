#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <memory>
#include <thread>

namespace httplib {
class Server;
}

// A small HTTP server on 127.0.0.1 (port chosen at run time) that serves what a test gives it.
class PackageServer
{
public:
    PackageServer();
    ~PackageServer();

    QUrl url() const;
    void serve(const QString &path, const QByteArray &bytes);
    void status(const QString &path, int code);
    // Announces all the bytes but sends only the first `sent`, then drops the connection.
    void drop(const QString &path, const QByteArray &bytes, qint64 sent);
    // Sends the bytes in chunks, without announcing their length.
    void serveChunked(const QString &path, const QByteArray &bytes);
    void redirect(const QString &path, const QString &to);

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
};
