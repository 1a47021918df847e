/*
 * Starts the update service as a separate run and talks to it over HTTP on the loopback address.
 * Each test fills the service folder, starts the service, sends requests through ask() and
 * compares status, body and Allow header with what it expects. Together the tests cover the two
 * things the service answers, an update form and a package download, then its refusals, and last
 * its log and its clean stop.
 */
#include "support/updateservicerun.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <gtest/gtest.h>

namespace {

// The status stays 0 if no HTTP response arrived in time, so a dead service fails the status
// checks. The allow member is empty when the response has no such header.
struct Answer
{
    int status = 0;
    QByteArray body;
    QByteArray allow;
};

// One exchange with the service, waited for at most 20 s.
Answer ask(const QUrl &url, const QByteArray &method, const QByteArray &body = {},
           const QByteArray &type = "application/x-www-form-urlencoded")
{
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, type);
    // Asks for the body uncompressed, so what the tests compare is what the service sent.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply *reply = network.sendCustomRequest(request, method, body);
    const QDeadlineTimer deadline(20000);
    // The reply makes progress only while events are processed, so the wait has to run the event
    // loop; sleeping here would never see it finish. Error statuses such as 404 finish a reply
    // too.
    while (!reply->isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                  reply->rawHeader("Allow")};
    // Deleted by hand after everything has been read from it, and before the manager that is its
    // parent goes out of scope.
    delete reply;
    return answer;
}

// Both identifying values contain "secret", so a single search of the log shows whether either one
// was written.
const QByteArray kForm = "app=Ruvo&action=updates&win=x&cname=desk&HID=secret-hash&USRN=secret-name&ver=1";
const QByteArray kOffers = "1;101;57;باغ;;;;;;;;;;/applications/Ruvo/packages/57.pkg\r\n";

TEST(ServeCommand, AnswersTheUpdateRequestAndServesPackages)
{
    fixtures::UpdateServiceRun service;
    service.setOffers(kOffers);
    QByteArray package(300 * 1024, '\0');
    // i * 7 alone repeats every 256 bytes; adding i / 251 shifts the pattern, so a lost or swapped
    // block changes the content. For example byte 0 is 0, while byte 256 is 1792 + 1, which is 1
    // after the cut to eight bits.
    for (int i = 0; i < package.size(); ++i)
        package[i] = char(i * 7 + i / 251);
    service.addPackage(QStringLiteral("57.pkg"), package);
    ASSERT_TRUE(service.start());

    const Answer offers = ask(service.requestUrl(), "POST", kForm);
    EXPECT_EQ(offers.status, 200);
    EXPECT_EQ(offers.body, kOffers);
    const Answer file = ask(service.url(QStringLiteral("/applications/Ruvo/packages/57.pkg")), "GET");
    EXPECT_EQ(file.status, 200);
    EXPECT_EQ(file.body, package);

    // A library home serves its own service folder.
    fixtures::TempLibrary library;
    // This run works on the library's root and not on a folder of its own, so the test writes
    // service/offers.txt there itself, before the start.
    fixtures::UpdateServiceRun home(library.home.root());
    QDir(library.home.root()).mkpath(QStringLiteral("service"));
    QFile lines(QDir(library.home.root()).filePath(QStringLiteral("service/offers.txt")));
    ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
    lines.write("2;202;1;t;;;;;;;;;;/x\n");
    lines.close();
    ASSERT_TRUE(home.start());
    // These offers differ from kOffers, which shows that the answer comes from this home and not
    // from the service still running above.
    EXPECT_EQ(ask(home.requestUrl(), "POST", kForm).body, QByteArray("2;202;1;t;;;;;;;;;;/x\n"));
}

TEST(ServeCommand, AnswersNothingElse)
{
    fixtures::UpdateServiceRun service;
    service.setOffers(kOffers);
    service.addPackage(QStringLiteral("57.pkg"), "bytes");
    ASSERT_TRUE(service.start());
    // An empty allow means the header must be missing; it is expected only with 405, where it
    // names the method the path does take. The encoded ".." paths aim at the offers file outside
    // the packages folder and must look like any unknown name. The last body, 100 KiB, is refused
    // for its size with 413.
    const struct
    {
        const char *method;
        const char *path;
        QByteArray body;
        int status;
        const char *allow;
    } cases[] = {
        {"GET", "/applications/Ruvo/log.php", {}, 405, "POST"},
        {"PUT", "/applications/Ruvo/log.php", kForm, 405, "POST"},
        {"POST", "/applications/Ruvo/packages/57.pkg", kForm, 405, "GET"},
        {"DELETE", "/applications/Ruvo/packages/57.pkg", {}, 405, "GET"},
        {"GET", "/", {}, 404, ""},
        {"POST", "/applications/Ruvo/log.php/", kForm, 404, ""},
        {"GET", "/applications/Ruvo/packages/none.pkg", {}, 404, ""},
        {"GET", "/applications/Ruvo/packages/", {}, 404, ""},
        {"GET", "/applications/Ruvo/packages/..%2Foffers.txt", {}, 404, ""},
        {"GET", "/applications/Ruvo/packages/%2E%2E/offers.txt", {}, 404, ""},
        {"GET", "/applications/Ruvo/packages/.hidden", {}, 404, ""},
        {"POST", "/applications/Ruvo/log.php", "app=Ruvo&action=other", 400, ""},
        {"POST", "/applications/Ruvo/log.php", "action=updates", 400, ""},
        {"POST", "/applications/Ruvo/log.php", QByteArray(100 * 1024, 'a'), 413, ""},
    };
    for (const auto &c : cases) {
        const Answer answer = ask(service.url(QString::fromLatin1(c.path)), c.method, c.body);
        EXPECT_EQ(answer.status, c.status) << c.method << " " << c.path;
        EXPECT_EQ(answer.allow, QByteArray(c.allow)) << c.method << " " << c.path;
        // 101;57 is a piece of kOffers, so no refusal may carry the offers along.
        EXPECT_FALSE(answer.body.contains("101;57")) << c.method << " " << c.path;
    }
    // A form of another kind is no update request.
    EXPECT_EQ(ask(service.requestUrl(), "POST", kForm, "text/plain").status, 400);
}

TEST(ServeCommand, LogsEachRequestWithoutTheCallersIdentityAndStopsOnASignal)
{
    fixtures::UpdateServiceRun service;
    service.setOffers(kOffers);
    ASSERT_TRUE(service.start());
    EXPECT_TRUE(service.log().contains(QStringLiteral("on http://127.0.0.1:"))); // loopback unless told
    ask(service.requestUrl(), "POST", kForm);
    ask(service.url(QStringLiteral("/nothing")), "GET");
    EXPECT_EQ(service.stop(), 0); // SIGTERM: the requests answered, a clean end
    // Read again after the stop, because the closing "stopped" line is written only then.
    const QString log = service.log();
    EXPECT_TRUE(log.contains(QStringLiteral("127.0.0.1 POST /applications/Ruvo/log.php 200 ")));
    EXPECT_TRUE(log.contains(QStringLiteral("127.0.0.1 GET /nothing 404 ")));
    EXPECT_FALSE(log.contains(QStringLiteral("secret")));
    EXPECT_TRUE(log.trimmed().endsWith(QStringLiteral("stopped")));
}

} // namespace
