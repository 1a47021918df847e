// ruvo-publisher: the publisher's tool for making and checking Ruvo libraries.
#include "publisher/commands.h"

#include "app/core/commandline.h"
#include "data/coredumps.h"
#include "data/ruvoerror.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>
#include <functional>

namespace {

// One option of a command. The same entry feeds the command's help text and decides what its
// parser accepts.
struct VerbOption
{
    // Without dashes, as QCommandLineOption wants it; the commands look the option up with them,
    // as "--meta".
    const char *name;
    const char *valueName; // null for an option without a value
    const char *description;
};

struct Verb
{
    const char *name;
    // Also sets the limit on plain arguments: commandLineFault counts the words between spaces, so
    // "HOME QUERY" allows two. Keep to one word for each argument.
    const char *arguments; // as the usage line shows them
    // The command list shows the first line alone; the command's own help shows the whole text.
    const char *description;
    std::vector<VerbOption> options;
    // Gets the raw arguments after the command name, not the parser's result.
    std::function<void(const QStringList &)> run;
};

// The table of commands, built on the first call and kept until the program ends, so references to
// its entries stay valid. Its order is the order of the usage text.
const std::vector<Verb> &verbs()
{
    static const std::vector<Verb> list = {
        {"create", "HOME", "Make a new, empty library in HOME.", {}, publisher::createLibrary},
        {"add", "HOME", "Add a publication to the library in HOME and index its pages.",
         {{"meta", "META.json", "The publication's row of the books table (required)."},
          {"pdf", "FILE.pdf", "The publication's PDF."},
          {"cover", "FILE.jpg", "The publication's cover, a JPEG picture."}},
         publisher::addPublication},
        {"list", "HOME", "List the publications of the library in HOME.", {}, publisher::listLibrary},
        {"search", "HOME QUERY", "Search the library in HOME as the search panel does.",
         {{"raw", nullptr, "QUERY is a match expression of the full-text engine."}},
         publisher::searchLibrary},
        {"reindex", "HOME", "Rebuild the full-text index of HOME, all or nothing.", {},
         publisher::reindexLibrary},
        {"tree", "HOME OUTLINE.txt", "Write the subject tree file of HOME from an outline.", {},
         publisher::writeTree},
        {"package", "HOME", "Make an update package of a publication; prints its reply line.",
         {{"meta", "META.json", "The publication's row of the books table (required)."},
          {"pdf", "FILE.pdf", "The publication's PDF (required)."},
          {"cover", "FILE.jpg", "The publication's cover, a JPEG picture (required)."},
          {"update-no", "TEXT", "The update number of the reply line (by default the key)."},
          {"name", "NAME", "The package's name in HOME's service folder (KEY-UPDATENO.pkg)."},
          {"out", "FILE", "Write the package here instead, outside the service folder."},
          {"path", "/PATH", "With --out: the package's path on the update service."}},
         publisher::makePackage},
        {"serve", "HOME-OR-FOLDER", "Run the update service (127.0.0.1:8080 unless told).",
         {{"port", "N", "The port to listen on."},
          {"bind", "ADDRESS", "The address to listen on (the loopback address by default)."}},
         publisher::serveUpdates},
        {"sample", "[HOME]",
         "Make the sample library in HOME, by default the library home ($RUVO_HOME, or\n"
         "~/.local/share/ruvo). HOME must be empty or missing.",
         {}, publisher::makeSampleLibrary},
    };
    return list;
}

// For the table's plain ASCII strings. Persian text would be garbled here, since each UTF-8 byte
// would become a character of its own.
QString text(const char *latin) { return QString::fromLatin1(latin); }

QString toolUsage(QCommandLineParser &parser)
{
    QString usage = parser.helpText().section(QLatin1Char('\n'), 1); // without Qt's usage line
    usage.prepend(QStringLiteral("Usage: ruvo-publisher [options] COMMAND [ARGUMENTS]\n"));
    usage += QStringLiteral("\nCommands:\n");
    for (const Verb &verb : verbs()) {
        const QString synopsis = text(verb.name) + QLatin1Char(' ') + text(verb.arguments);
        // The negative width pads on the right to 22 columns. The longest entry, "tree HOME
        // OUTLINE.txt", takes 21, so the descriptions line up; a synopsis over 22 would push its
        // own description out.
        usage += QStringLiteral("  %1  %2\n").arg(synopsis, -22).arg(text(verb.description).section(QLatin1Char('\n'), 0, 0));
    }
    usage += QStringLiteral("\n'ruvo-publisher COMMAND --help' tells more of each command.\n");
    return usage;
}

// The parser of one command: its options, --help, and its arguments for the usage text.
void describe(QCommandLineParser &parser, const Verb &verb)
{
    parser.setApplicationDescription(text(verb.description));
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Show this help and exit.")));
    // An empty value name makes the option a plain flag, as with --raw; any other name makes the
    // parser take a value for it.
    for (const VerbOption &option : verb.options)
        parser.addOption(QCommandLineOption(text(option.name), text(option.description),
                                            option.valueName ? text(option.valueName) : QString()));
}

// Expects a parser already filled by describe. Its first help line is replaced, because Qt's would
// not show the command name and arguments in this form.
QString verbUsage(QCommandLineParser &parser, const Verb &verb)
{
    QString usage = parser.helpText().section(QLatin1Char('\n'), 1);
    usage.prepend(QStringLiteral("Usage: ruvo-publisher %1 %2%3\n")
                      .arg(text(verb.name), text(verb.arguments),
                           verb.options.empty() ? QString() : QStringLiteral(" [options]")));
    return usage;
}

// Qt's own start-up remarks (fonts, runtime folders) are not the publisher's business; what the
// tool has to say it prints itself.
void quietQtMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Debug, info and warning messages are dropped. After a fatal one Qt ends the program once
    // this handler returns.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        QTextStream(stderr) << message << Qt::endl;
}

// Why the parser refused a command line, in the words the commands themselves use.
QString parseFailure(const QCommandLineParser &parser, const QStringList &arguments)
{
    // The parser gives these names without dashes, so they are put back by length: "x" becomes
    // "-x" and "colour" becomes "--colour". Only the first unknown option is reported.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return publisher::unknownOptionText((unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"))
                                            + unknown.first());
    // The parser takes the next argument as an option's value, whatever it is: only the last
    // one can lack it.
    if (!arguments.isEmpty() && arguments.last().startsWith(QLatin1Char('-')))
        return publisher::missingValueText(arguments.last());
    // Reached, for one, when a flag is given a value and plain arguments follow, as in "--raw=x
    // HOME QUERY".
    return QStringLiteral("خط فرمان پذیرفتنی نیست: %1").arg(parser.errorText());
}

// A command takes at most the arguments its usage line names ("[HOME]" among them); anything
// beyond them, a misspelt option or an option without its value is refused before the command
// reads or changes anything.
QString commandLineFault(QCommandLineParser &parser, const Verb &verb, const QStringList &arguments)
{
    // parse() skips the first item as the program's name, so the command's name fills that place.
    if (!parser.parse(QStringList{text(verb.name)} + arguments))
        return parseFailure(parser, arguments);
    const QStringList positional = parser.positionalArguments();
    const qsizetype most = text(verb.arguments).split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
    // Only too many arguments are a fault here; a missing one is left to the command. For "list A
    // B" the limit is 1, so the item at index 1, "B", is named. With --help the count does not
    // matter, as the command will not run.
    if (!parser.isSet(QStringLiteral("help")) && positional.size() > most)
        return publisher::extraArgumentText(positional.at(most));
    // An empty string means no fault, so every fault text must have some content.
    return QString();
}

// Checks the command line, then shows the help or runs the command. Returns 2 for a refused
// command line, 1 when the command throws RuvoError, and 0 for success or help.
int runVerb(const Verb &verb, const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    describe(parser, verb);
    const QString fault = commandLineFault(parser, verb, arguments);
    if (!fault.isEmpty()) {
        err << "ruvo-publisher " << verb.name << ": " << fault << "\n\n" << verbUsage(parser, verb);
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out << verbUsage(parser, verb);
        return 0;
    }
    // The commands print through a stream of their own on the same output, so text still waiting
    // in this one would otherwise come out after theirs.
    out.flush();
    try {
        verb.run(arguments);
    } catch (const RuvoError &e) {
        err << e.text() << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    disableCoreDumps();
    // Installed before the application object is made, since Qt's start-up remarks come while it
    // is being built.
    qInstallMessageHandler(quietQtMessages);
    // Qt's offscreen platform: PDF text and pictures need the GUI module, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Reads QT_QPA_PLATFORM as it is built, so the variable has to be set by now.
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The publisher's tool for making and checking Ruvo libraries."));
    // Everything from the command name on is kept as it stands: "add HOME --meta m.json" gives
    // four positional arguments, and --meta is not an unknown option here. So --help before the
    // command is the tool's, and after it the command's.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("COMMAND"), QStringLiteral("One of the commands below."));
    // parse() only reports, where process() would print and exit by itself; the messages and exit
    // codes stay in this function.
    if (!parser.parse(QCoreApplication::arguments())) {
        err << "ruvo-publisher: " << parseFailure(parser, QCoreApplication::arguments()) << "\n\n" << toolUsage(parser);
        return 2;
    }
    if (parser.isSet(help)) {
        out << toolUsage(parser);
        return 0;
    }
    if (parser.isSet(version)) {
        out << programVersionLine(QStringLiteral("ruvo-publisher")) << '\n';
        return 0;
    }
    QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty()) {
        err << "ruvo-publisher: " << QStringLiteral("فرمانی داده نشده است.") << "\n\n" << toolUsage(parser);
        return 2;
    }
    // Taking the name off leaves just the command's own arguments for runVerb.
    const QString name = arguments.takeFirst();
    for (const Verb &verb : verbs())
        if (name == text(verb.name))
            return runVerb(verb, arguments, out, err);
    err << "ruvo-publisher: " << QStringLiteral("فرمان ناشناخته: %1").arg(name) << "\n\n" << toolUsage(parser);
    return 2;
}
