/*
 * Runs an httplib server on a thread of its own for as long as the object lives. The constructor
 * returns once the server is running or a bounded wait is over, and the destructor stops it and
 * waits for the thread. In between, each of the other calls except url() registers a GET handler
 * for one path; the handlers hold copies of their data and answer on the server's side.
 */
#include "packageserver.h"

#include <httplib.h>

PackageServer::PackageServer() : m_server(std::make_unique<httplib::Server>())
{
    // Binding comes before the thread starts, so the port is known when url() is called. Listening
    // blocks until the server is stopped and therefore needs the thread.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    for (int i = 0; i < 5000 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

PackageServer::~PackageServer()
{
    // stop makes the listening call return, and only then can join end. Both must happen before
    // the members go: the thread uses m_server, and destroying a thread that was not joined ends
    // the program.
    m_server->stop();
    m_thread.join();
}

QUrl PackageServer::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

void PackageServer::serve(const QString &path, const QByteArray &bytes)
{
    // The handler runs later and on another thread, so it captures its own copy of the bytes.
    const std::string body = bytes.toStdString();
    m_server->Get(path.toStdString(), [body](const httplib::Request &, httplib::Response &res) {
        res.set_content(body, "application/octet-stream");
    });
}

void PackageServer::status(const QString &path, int code)
{
    m_server->Get(path.toStdString(), [code](const httplib::Request &, httplib::Response &res) {
        res.status = code;
        res.set_content("<html>no</html>", "text/html");
    });
}

void PackageServer::drop(const QString &path, const QByteArray &bytes, qint64 sent)
{
    const std::string body = bytes.toStdString();
    m_server->Get(path.toStdString(), [body, sent](const httplib::Request &, httplib::Response &res) {
        res.set_content_provider(body.size(), "application/octet-stream",
                                 [body, sent](size_t offset, size_t, httplib::DataSink &sink) {
                                     // With 100 bytes and sent = 40, the first call writes 40
                                     // while the header announces 100; the next call comes with
                                     // offset 40 and gives up. sent must not be larger than the
                                     // body, or the write would read past its end.
                                     if (qint64(offset) >= sent)
                                         return false; // drops the connection
                                     sink.write(body.data() + offset, size_t(sent) - offset);
                                     return true;
                                 });
    });
}

void PackageServer::redirect(const QString &path, const QString &to)
{
    const std::string target = to.toStdString();
    m_server->Get(path.toStdString(), [target](const httplib::Request &, httplib::Response &res) {
        res.set_redirect(target);
    });
}

void PackageServer::serveChunked(const QString &path, const QByteArray &bytes)
{
    const std::string body = bytes.toStdString();
    m_server->Get(path.toStdString(), [body](const httplib::Request &, httplib::Response &res) {
        res.set_chunked_content_provider("application/octet-stream",
                                         [body](size_t offset, httplib::DataSink &sink) {
                                             // done() sends the closing chunk that tells the
                                             // client the body is complete. 10000 bytes go out as
                                             // 4096, 4096 and 1808, and the call after that ends
                                             // here.
                                             if (offset >= body.size()) {
                                                 sink.done();
                                                 return true;
                                             }
                                             sink.write(body.data() + offset, qMin<size_t>(4096, body.size() - offset));
                                             return true;
                                         });
    });
}
