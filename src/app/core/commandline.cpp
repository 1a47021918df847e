/*
 * Reads the argument list once and decides whether start-up goes on or the program ends with an
 * exit code. One parser holds the program's own two options and a hidden set of Qt's, so that an
 * option meant for the application object is not refused here. Faults are judged before help and
 * version: a faulty line gives code 2 even when it also asks for help. Text goes only to the two
 * streams passed in, errors to `err` and requested output to `out`.
 */
#include "app/core/commandline.h"

#include "ruvo/version.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// Qt's own options of a widget program, taken by the application object later.
void addQtOptions(QCommandLineParser &parser)
{
    const char *const withValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                     "qwindowgeometry", "qwindowicon", "qwindowtitle", "style",
                                     "stylesheet", "display", "geometry", "session"};
    for (const char *name : withValue) {
        QCommandLineOption option(QString::fromLatin1(name));
        // The value name is what makes the option take a value. Without it, "-platform offscreen"
        // would leave "offscreen" as a positional argument, and the program would end with code 2.
        option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

} // namespace

QString programVersionLine(const QString &name)
{
    return name + QLatin1Char(' ') + QStringLiteral(RUVO_VERSION);
}

CommandLineOutcome readProgramCommandLine(const QStringList &arguments, QTextStream &out,
                                          QTextStream &err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Ruvo, the electronic library of one Persian publisher's works.\n"
        "Opens the library in $RUVO_HOME, or in ~/.local/share/ruvo; make the sample\n"
        "library there with: ruvo-publisher sample"));
    // Qt's options are whole words after one dash. In the parser's default mode "-style" would be
    // read as the letters s, t, y, l and e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    addQtOptions(parser);

    // Read before the application object exists, the parser does not know the program's name.
    const QString usage = parser.helpText().replace(QRegularExpression(QStringLiteral("^Usage: \\S+")),
                                                    QStringLiteral("Usage: ruvo"));
    // parse() only reports a fault, while process() would print and exit by itself. It skips the
    // first element as the program's name, so `arguments` must begin with it.
    if (!parser.parse(arguments)) {
        err << "ruvo: " << parser.errorText() << "\n\n" << usage;
        return {false, 2};
    }
    if (!parser.positionalArguments().isEmpty()) {
        err << "ruvo: takes no arguments: " << parser.positionalArguments().join(QLatin1Char(' '))
            << "\n\n" << usage;
        return {false, 2};
    }
    // Help wins when both are given: "-h -v" prints the usage alone.
    if (parser.isSet(help)) {
        out << usage;
        return {false, 0};
    }
    if (parser.isSet(version)) {
        out << programVersionLine(QStringLiteral("ruvo")) << '\n';
        return {false, 0};
    }
    return {};
}
