// ruvo-publisher: the publisher's tool for making and checking Ruvo libraries.
#include "publisher/commands.h"

#include "data/coredumps.h"
#include "data/ruvoerror.h"

#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <map>

namespace {

const char kUsage[] =
    "usage: ruvo-publisher COMMAND ...\n"
    "  create HOME                               make a new, empty library in HOME\n"
    "  add HOME --meta META.json [--pdf FILE.pdf] [--cover FILE.jpg]\n"
    "                                            add a publication and index its pages\n"
    "  list HOME                                 list the publications\n"
    "  search HOME QUERY [--raw]                 search as the search panel does (--raw: QUERY\n"
    "                                            is a match expression of the engine)\n"
    "  reindex HOME                              rebuild the full-text index, all or nothing\n"
    "  tree HOME OUTLINE.txt                     write the subject tree file from an outline\n"
    "  package HOME --meta META.json --pdf FILE.pdf --cover FILE.jpg --out FILE\n"
    "          [--update-no TEXT] [--path /PATH]   make an update package; prints its reply line\n"
    "  serve HOME-OR-FOLDER [--port N] [--bind ADDRESS]\n"
    "                                            run the update service (127.0.0.1:8080 unless told)\n";

// Qt's own start-up remarks (fonts, runtime folders) are not the publisher's business; what the
// tool has to say it prints itself.
void quietQtMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        QTextStream(stderr) << message << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    disableCoreDumps();
    qInstallMessageHandler(quietQtMessages);
    // Qt's offscreen platform: PDF text and pictures need the GUI module, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    const std::map<QString, std::function<void(const QStringList &)>> commands = {
        {QStringLiteral("create"), publisher::createLibrary},
        {QStringLiteral("add"), publisher::addPublication},
        {QStringLiteral("list"), publisher::listLibrary},
        {QStringLiteral("search"), publisher::searchLibrary},
        {QStringLiteral("reindex"), publisher::reindexLibrary},
        {QStringLiteral("tree"), publisher::writeTree},
        {QStringLiteral("package"), publisher::makePackage},
        {QStringLiteral("serve"), publisher::serveUpdates},
    };
    const QString name = args.takeFirst();
    const auto command = commands.find(name);
    if (command == commands.end()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        command->second(args);
    } catch (const RuvoError &e) {
        QTextStream(stderr) << e.text() << Qt::endl;
        return 1;
    }
    return 0;
}
