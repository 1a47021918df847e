#pragma once

#include "updates/core/servicefolder.h"

#include <QString>
#include <functional>
#include <memory>

namespace httplib {
class Server;
}

namespace publisher {

// The publisher's update service over HTTP. It answers exactly what the program sends:
//   POST /applications/Ruvo/log.php   (a form with app=Ruvo and action=updates)
//        -> 200 with the folder's offers.txt as UTF-8 text (empty when there is none)
//   GET  /applications/Ruvo/packages/NAME -> the package file, streamed
// Any other path is 404, another method on those paths 405, a form body over 64 KB 413, a
// form without app=Ruvo and action=updates 400. Every request is logged in one line (time,
// peer, method, path, status, bytes); the machine identifier and user name are not.
class UpdateServer
{
public:
    static constexpr size_t maxFormBytes = 64 * 1024;

    UpdateServer(ServiceFolder folder, std::function<void(const QString &)> log);
    ~UpdateServer();

    // Binds to the address and port (0: a free port); the port bound, or -1.
    int bind(const QString &address, int port);
    // Serves until stop(); false when it could not listen.
    bool run();
    // Safe from any thread; run() returns once the requests under way are answered.
    void stop();

private:
    void route();
    ServiceFolder m_folder;
    std::function<void(const QString &)> m_log;
    std::unique_ptr<httplib::Server> m_server;
};

} // namespace publisher
