/*
 * Drives UpdateCheck through real HTTP exchanges and checks when it reports a reply, a failure or
 * nothing. The peer is either a started update service or a Gate, which holds requests so that a
 * test can act in the middle of an exchange. A test builds a config, usually attaches a Watch,
 * calls wake() and runs the event loop in waitFor() until a counter or the gate shows progress.
 * The loop has to run for anything to arrive, because the gate's sockets live in the test's own
 * thread.
 */
#include "support/updateservicerun.h"
#include "updates/core/updatecheck.h"
#include "updates/core/updatereply.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs the event loop until `done` holds or 20 s have passed.
bool waitFor(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return done();
}

// The values matter to the tests: ver goes last in the body, so "&ver=1" in the received bytes
// means that the whole form is in. The "&ver=9" inside usrn cannot be mistaken for it, and shows
// whether the value is escaped.
UpdateCheck::Config configFor(const QUrl &address)
{
    UpdateCheck::Config config;
    config.address = address;
    config.fields.win = QStringLiteral("test system");
    config.fields.cname = QStringLiteral("desk");
    config.fields.hid = QStringLiteral("abc");
    config.fields.usrn = QStringLiteral("a&ver=9");
    config.fields.ver = QStringLiteral("1");
    config.connected = [] { return true; };
    return config;
}

// Counts what happens to a check: replies, failures.
struct Watch
{
    explicit Watch(UpdateCheck &check)
    {
        // The lambdas hold this object's address and have no context object, so a Watch has to
        // stay in place for as long as its check can emit.
        QObject::connect(&check, &UpdateCheck::replyArrived, [this] { ++replies; });
        QObject::connect(&check, &UpdateCheck::exchangeFailed, [this] { ++failures; });
    }
    int replies = 0;
    int failures = 0;
};

// A listener on 127.0.0.1 that keeps every request it receives at a gate: it reads each one
// and answers only when told to.
class Gate : public QTcpServer
{
public:
    Gate()
    {
        // Port 0 lets the system pick a free port, which url() then reads back, so listening must
        // come first.
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                held << socket;
                // A request may come in pieces, so each read is appended. With the socket as
                // context, the connection ends with the socket.
                connect(socket, &QTcpSocket::readyRead, socket,
                        [this, socket] { received[socket] += socket->readAll(); });
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/applications/Ruvo/log.php").arg(serverPort())); }
    // Answers every held request with `response` and closes it.
    void release(const QByteArray &response)
    {
        // disconnectFromHost() closes only after the written bytes have gone out. Clearing held
        // afterwards lets the same gate serve a further check, while received keeps its entries
        // for the whole test.
        for (QTcpSocket *socket : std::as_const(held)) {
            socket->write(response);
            socket->disconnectFromHost();
        }
        held.clear();
    }
    // One request held, and all of it in: a socket released earlier reads no more, and the
    // client then sends its request again on a connection nobody releases.
    bool holdsOneWholeRequest() const
    {
        return held.size() == 1 && received.value(held.first()).contains("&ver=1");
    }
    QList<QTcpSocket *> held;
    QHash<QTcpSocket *, QByteArray> received;
};

const QByteArray kOffers =
    "1;101;57;باغ;جلد دوم;2;1392;1;120;1;x;1048576;1.0;/applications/Ruvo/packages/57.pkg\r\n"
    "2;102;58;دریا;;0;1393;2;0;4;x;2048;1.0;/applications/Ruvo/packages/58.pkg\r\n";

TEST(UpdateCheck, FindsThePackagesOfTheRealServiceAndChecksOnlyOnce)
{
    fixtures::UpdateServiceRun service;
    service.setOffers(kOffers);
    ASSERT_TRUE(service.start());
    UpdateCheck check(configFor(service.requestUrl()));
    Watch watch(check);
    check.wake();
    // Waiting for either outcome lets a failure end the wait at once, and the next assertion then
    // prints its reason instead of running into the 20 s limit.
    ASSERT_TRUE(waitFor([&] { return watch.replies + watch.failures > 0; }));
    ASSERT_EQ(watch.replies, 1) << check.lastFailure().toStdString();
    EXPECT_TRUE(check.hasReply());
    EXPECT_EQ(check.reply(), kOffers);
    const auto rows = updatereply::parse(check.reply(), {QStringLiteral("101")});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].bookTitle, QString::fromUtf8("دریا"));

    // The first success ends the checking: later wake-ups send nothing.
    check.wake();
    check.wake();
    QCoreApplication::processEvents();
    EXPECT_FALSE(check.busy());
    EXPECT_TRUE(waitFor([&] { return service.log().contains(QStringLiteral("POST /applications/Ruvo/log.php 200")); }));
    EXPECT_EQ(service.log().count(QStringLiteral("POST /applications/Ruvo/log.php")), 1);
}

TEST(UpdateCheck, SendsTheFormWithTheHeadersOfTheService)
{
    Gate gate;
    UpdateCheck check(configFor(gate.url()));
    check.wake();
    // The head can arrive before the body, so the wait is for the last form field and not just for
    // a connection.
    ASSERT_TRUE(waitFor([&] { return !gate.held.isEmpty() && gate.received.value(gate.held.first()).contains("&ver=1"); }));
    const QByteArray request = gate.received.value(gate.held.first());
    const QByteArray head = request.left(request.indexOf("\r\n\r\n")).toLower();
    EXPECT_TRUE(request.startsWith("POST /applications/Ruvo/log.php HTTP/1.1\r\n"));
    for (const char *header : {"content-type: application/x-www-form-urlencoded", "accept-charset: utf-8",
                               "connection: keep-alive", "proxy-connection: keep-alive",
                               "cache-control: no-cache"})
        EXPECT_TRUE(head.contains(header)) << header;
    EXPECT_TRUE(head.contains("user-agent: ruvo/1.0")); // Qt would send one of its own
    EXPECT_TRUE(head.contains("accept-encoding: identity"));
    // usrn is "a&ver=9" and must travel as a%26ver%3D9, one value; sent raw it would end at "a"
    // and add a second ver field.
    EXPECT_TRUE(request.endsWith("\r\n\r\napp=Ruvo&action=updates&win=test%20system&cname=desk&HID=abc"
                                 "&USRN=a%26ver%3D9&ver=1"));
}

TEST(UpdateCheck, AWakeUpDuringAnExchangeIsLost)
{
    Gate gate;
    UpdateCheck check(configFor(gate.url()));
    Watch watch(check);
    check.wake();
    ASSERT_TRUE(waitFor([&] { return gate.holdsOneWholeRequest(); }));
    EXPECT_TRUE(check.busy());
    check.wake(); // the first request is still held at the gate
    check.wake();
    QCoreApplication::processEvents();
    EXPECT_EQ(gate.held.size(), 1);
    gate.release("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    ASSERT_TRUE(waitFor([&] { return watch.replies == 1; }));
    EXPECT_TRUE(check.reply().isEmpty()); // an empty reply is a success
    EXPECT_EQ(watch.failures, 0);
    // received keeps its entries after release(), so a count of 1 covers the whole test: no other
    // connection has sent a request, before or after the reply.
    EXPECT_EQ(gate.received.size(), 1);
}

TEST(UpdateCheck, FailuresAreSilentAndTheNextWakeUpTriesAgain)
{
    fixtures::UpdateServiceRun service;
    service.setOffers(kOffers);
    ASSERT_TRUE(service.start());
    // The service is started only to obtain an address and a port, then stopped, so that the
    // address is well formed but nobody answers there.
    const QUrl address = service.requestUrl();
    const int port = service.port();
    ASSERT_EQ(service.stop(), 0);

    UpdateCheck check(configFor(address));
    Watch watch(check);
    check.wake(); // the service is down
    ASSERT_TRUE(waitFor([&] { return watch.failures == 1; }));
    EXPECT_FALSE(check.hasReply());
    EXPECT_FALSE(check.busy());

    // No connection: nothing is even tried.
    bool connected = false;
    UpdateCheck::Config offline = configFor(address);
    // The flag is captured by reference, so setting it to true further down changes what this
    // check sees on its next wake().
    offline.connected = [&connected] { return connected; };
    UpdateCheck quiet(offline);
    Watch quietWatch(quiet);
    quiet.wake();
    EXPECT_FALSE(quiet.busy());

    // An HTTP error status is a failure too.
    fixtures::UpdateServiceRun wrongPath;
    ASSERT_TRUE(wrongPath.start());
    UpdateCheck notFound(configFor(wrongPath.url(QStringLiteral("/elsewhere"))));
    Watch notFoundWatch(notFound);
    notFound.wake();
    ASSERT_TRUE(waitFor([&] { return notFoundWatch.failures == 1; }));
    EXPECT_FALSE(notFound.hasReply());

    // Back up on the same port: the next wake-up finds the packages.
    fixtures::UpdateServiceRun again(service.folder());
    ASSERT_TRUE(again.start(port));
    check.wake();
    ASSERT_TRUE(waitFor([&] { return watch.replies == 1; }));
    EXPECT_EQ(check.reply(), kOffers);
    connected = true;
    quiet.wake();
    ASSERT_TRUE(waitFor([&] { return quietWatch.replies == 1; }));
}

TEST(UpdateCheck, AReplyOverTheBoundIsRefused)
{
    fixtures::UpdateServiceRun service;
    QByteArray big;
    // maxReplyBytes keeps its default here. The body is built to just over 4 MiB (4194304 bytes),
    // which that default has to refuse.
    while (big.size() <= 4 * 1024 * 1024)
        big += kOffers;
    service.setOffers(big);
    ASSERT_TRUE(service.start());
    UpdateCheck check(configFor(service.requestUrl()));
    Watch watch(check);
    check.wake();
    ASSERT_TRUE(waitFor([&] { return watch.replies + watch.failures > 0; }));
    EXPECT_EQ(watch.failures, 1);
    EXPECT_FALSE(check.hasReply());
    EXPECT_TRUE(check.lastFailure().contains(QStringLiteral("larger")));

    // Without a length announced, the bound holds while the body streams in.
    Gate gate;
    UpdateCheck::Config config = configFor(gate.url());
    // The body sent below has 1001 bytes, one over this bound. It carries no Content-Length, so
    // its size is known only by counting.
    config.maxReplyBytes = 1000;
    UpdateCheck streamed(config);
    Watch streamedWatch(streamed);
    streamed.wake();
    ASSERT_TRUE(waitFor([&] { return gate.holdsOneWholeRequest(); }));
    gate.release("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + QByteArray(1001, 'x'));
    ASSERT_TRUE(waitFor([&] { return streamedWatch.replies + streamedWatch.failures > 0; }));
    EXPECT_EQ(streamedWatch.failures, 1);
    EXPECT_FALSE(streamed.hasReply());

    // A compressed reply was not asked for; its unpacked size is unknown, so it is refused.
    UpdateCheck packed(configFor(gate.url()));
    Watch packedWatch(packed);
    packed.wake();
    ASSERT_TRUE(waitFor([&] { return gate.holdsOneWholeRequest(); }));
    // Four bytes are far below the bound, so the size cannot be what makes this fail.
    gate.release("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 4\r\n\r\nabcd");
    ASSERT_TRUE(waitFor([&] { return packedWatch.replies + packedWatch.failures > 0; }));
    EXPECT_EQ(packedWatch.failures, 1);
}

TEST(UpdateCheck, RedirectsAreFollowed)
{
    fixtures::UpdateServiceRun service;
    service.setOffers(kOffers);
    ASSERT_TRUE(service.start());
    Gate gate;
    UpdateCheck check(configFor(gate.url()));
    Watch watch(check);
    check.wake();
    ASSERT_TRUE(waitFor([&] { return gate.holdsOneWholeRequest(); }));
    // 307 keeps the method and the body, so the form is posted again to the service. The redirect
    // itself has an empty body, so kOffers in the reply can only come from there.
    gate.release("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + service.requestUrl().toEncoded()
                 + "\r\nContent-Length: 0\r\n\r\n");
    ASSERT_TRUE(waitFor([&] { return watch.replies + watch.failures > 0; }));
    EXPECT_EQ(check.reply(), kOffers);
}

TEST(UpdateCheck, StoppingDuringAnExchangeAbortsIt)
{
    Gate gate;
    auto check = std::make_unique<UpdateCheck>(configFor(gate.url()));
    Watch watch(*check);
    check->wake();
    ASSERT_TRUE(waitFor([&] { return gate.holdsOneWholeRequest(); }));
    QTcpSocket *held = gate.held.first();
    check.reset(); // the owner closes while the request is held
    EXPECT_TRUE(waitFor([&] { return held->state() == QAbstractSocket::UnconnectedState; }));
    // This also empties held, which the second half needs: holdsOneWholeRequest() expects exactly
    // one socket.
    gate.release("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    QCoreApplication::processEvents();
    EXPECT_EQ(watch.replies, 0);

    UpdateCheck stopped(configFor(gate.url()));
    stopped.wake();
    ASSERT_TRUE(waitFor([&] { return gate.holdsOneWholeRequest(); }));
    stopped.stop();
    // Checked without running the event loop in between: stop() has to end the exchange before it
    // returns.
    EXPECT_FALSE(stopped.busy());
    stopped.wake(); // a stopped check takes no more wake-ups
    QCoreApplication::processEvents();
    EXPECT_FALSE(stopped.busy());
}

} // namespace
