/*
 * Serves update offers and package files from a service folder, leaving sockets and threads to
 * httplib. The constructor installs the handlers through route(); after that the caller must bind
 * successfully before calling run(), which blocks. A request first passes the pre-routing check of
 * path and method, then reaches the POST handler for the offers or the GET handler for a package,
 * and is logged at the end. The handlers capture this, so the object must outlive run().
 */
#include "publisher/updateserver.h"

#include "updates/core/updateservice.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <httplib.h>
#include <memory>

namespace publisher {

namespace {

const std::string kRequestPath = updateservice::requestPath.toStdString();
const std::string kPackagesPath = updateservice::packagesPath.toStdString();

QString text(const std::string &s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The content type is compared by its beginning, so a value with "; charset=UTF-8" after it passes
// too. A missing field reads as an empty string and fails the comparison.
bool isRequestForm(const httplib::Request &request)
{
    const std::string type = request.get_header_value("Content-Type");
    return type.rfind("application/x-www-form-urlencoded", 0) == 0
        && request.get_param_value("app") == "Ruvo"
        && request.get_param_value("action") == "updates";
}

// Callers pass allow with a 405, to name the method the path accepts; when it is null the header
// is left out.
void refuse(httplib::Response &response, int status, const char *allow = nullptr)
{
    response.status = status;
    if (allow)
        response.set_header("Allow", allow);
    const char *reason = status == 400 ? "Bad Request"
        : status == 404                ? "Not Found"
        : status == 405                ? "Method Not Allowed"
                                       : "Refused";
    response.set_content(std::string(reason) + "\n", "text/plain; charset=utf-8");
}

} // namespace

UpdateServer::UpdateServer(ServiceFolder folder, std::function<void(const QString &)> log)
    : m_folder(std::move(folder)), m_log(std::move(log)), m_server(new httplib::Server)
{
    route();
}

// Defined here, where httplib::Server is a complete type; the header merely declares it, and
// unique_ptr could not delete it there.
UpdateServer::~UpdateServer() = default;

int UpdateServer::bind(const QString &address, int port)
{
    const std::string host = address.toStdString();
    // Both branches give the same kind of answer: port 0 yields the port that was chosen, while
    // 8080 yields 8080 or -1.
    if (port == 0)
        return m_server->bind_to_any_port(host);
    return m_server->bind_to_port(host, port) ? port : -1;
}

bool UpdateServer::run()
{
    return m_server->listen_after_bind();
}

void UpdateServer::stop()
{
    m_server->stop();
}

void UpdateServer::route()
{
    httplib::Server &server = *m_server;
    server.set_payload_max_length(maxFormBytes);

    // Paths and methods are settled before a body is read, so nothing but the request form is
    // ever read in.
    server.set_pre_routing_handler([](const httplib::Request &request, httplib::Response &response) {
        const bool isRequest = request.path == kRequestPath;
        // Packages match by prefix, the request path as a whole. An unknown path is refused before
        // its method is looked at, so it gets 404 and not 405.
        const bool isPackage = request.path.rfind(kPackagesPath, 0) == 0;
        if (!isRequest && !isPackage) {
            refuse(response, 404);
            return httplib::Server::HandlerResponse::Handled;
        }
        if (isRequest && request.method != "POST") {
            refuse(response, 405, "POST");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (isPackage && request.method != "GET") {
            refuse(response, 405, "GET");
            return httplib::Server::HandlerResponse::Handled;
        }
        // Unhandled lets httplib go on to the handlers below; Handled ends the request with the
        // refusal.
        return httplib::Server::HandlerResponse::Unhandled;
    });

    server.Post(kRequestPath, [this](const httplib::Request &request, httplib::Response &response) {
        if (!isRequestForm(request))
            return refuse(response, 400);
        QFile offers(m_folder.offersFile());
        // The file is read anew for each request, so changed offers are served without a restart.
        // If it cannot be opened, the answer is an empty body.
        const QByteArray body = offers.open(QIODevice::ReadOnly) ? offers.readAll() : QByteArray();
        response.set_content(body.toStdString(), "text/plain; charset=utf-8");
    });

    server.Get(kPackagesPath + ".*", [this](const httplib::Request &request, httplib::Response &response) {
        const std::optional<QString> path = m_folder.packageFileFor(text(request.path));
        if (!path)
            return refuse(response, 404);
        // The provider runs after this handler has returned, so it shares ownership of the open
        // file through its capture.
        auto file = std::make_shared<QFile>(*path);
        if (!file->open(QIODevice::ReadOnly))
            return refuse(response, 404);
        response.set_content_provider(
            size_t(file->size()), "application/octet-stream",
            [file](size_t offset, size_t length, httplib::DataSink &sink) {
                if (!file->seek(qint64(offset)))
                    return false;
                // Sends at most 64 KB a call, and httplib calls again from the new offset. With
                // full reads, 150000 bytes go out as 65536, 65536 and 18928. An empty read means
                // the promised length cannot be met, so the transfer is broken off.
                const QByteArray chunk = file->read(qint64(std::min<size_t>(length, 64 * 1024)));
                if (chunk.isEmpty())
                    return false;
                return sink.write(chunk.constData(), size_t(chunk.size()));
            });
    });

    server.set_logger([this](const httplib::Request &request, const httplib::Response &response) {
        if (!m_log)
            return;
        // A streamed package has its size in content_length_ and an empty body; for the other
        // answers the body's size is used.
        const size_t bytes = response.content_length_ ? response.content_length_ : response.body.size();
        m_log(QStringLiteral("%1 %2 %3 %4 %5 %6")
                  .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate), text(request.remote_addr),
                       text(request.method), text(request.path))
                  .arg(response.status)
                  .arg(bytes));
    });
}

} // namespace publisher
