#include "publisher/commands.h"
#include "publisher/updateserver.h"

#include "data/ruvoerror.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace publisher {

namespace {

// Lines from the request threads, one at a time.
void logLine(const QString &line)
{
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    print(line);
}

} // namespace

void serveUpdates(const QStringList &args)
{
    const QString path = requireArgument(args, 0, "پوشه‌ی کتابخانه یا پوشه‌ی خدمت");
    if (!QFileInfo(path).isDir())
        throw RuvoError(QStringLiteral("پوشه پیدا نشد: %1").arg(isolatedPath(path)));
    const QString portText = optionValue(args, QStringLiteral("--port"));
    bool ok = true;
    const int port = portText.isEmpty() ? 8080 : portText.toInt(&ok);
    if (!ok || port < 0 || port > 65535)
        throw RuvoError(QStringLiteral("شماره‌ی درگاه درست نیست: %1").arg(portText));
    const QString bindText = optionValue(args, QStringLiteral("--bind"));
    const QString address = bindText.isEmpty() ? QStringLiteral("127.0.0.1") : bindText;

    const ServiceFolder folder = ServiceFolder::forPath(QDir(path).absolutePath());

    // SIGINT and SIGTERM are taken by one waiting thread, not by a handler: every thread made
    // from here on inherits the blocked mask, and the waiter stops the server in plain code.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    UpdateServer server(folder, logLine);
    const int bound = server.bind(address, port);
    if (bound < 0)
        throw RuvoError(QStringLiteral("درگاه %1 روی %2 گرفته نشد.").arg(port).arg(address));
    logLine(QStringLiteral("serving %1 on http://%2:%3/").arg(folder.root(), address).arg(bound));

    std::atomic<bool> running{true};
    std::thread waiter([&server, &running, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // A signal that comes before the server listens would find nothing to stop yet.
        while (running) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const bool served = server.run();
    running = false;
    // run() may end without a signal (a failed listen): wake the waiter so it can be joined.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    if (!served)
        throw RuvoError(QStringLiteral("خدمت بروزرسانی روی %1:%2 شروع نشد.").arg(address).arg(bound));
    logLine(QStringLiteral("stopped"));
}

} // namespace publisher
