/*
 * Gives the commands their output lines, their argument lookup and the wording of command-line
 * errors. Arguments can be read in two ways: requireArgument and optionValue each pick one item
 * out of the raw list, while parseCommandLine goes through the whole list and refuses what it does
 * not expect.
 */
#include "publisher/commands.h"

#include "data/ruvoerror.h"

#include <QTextStream>

namespace publisher {

void print(const QString &line)
{
    // Qt::endl flushes, so each line is out before the command goes on.
    static QTextStream out(stdout);
    out << line << Qt::endl;
}

void printNote(const QString &line)
{
    static QTextStream err(stderr);
    err << line << Qt::endl;
}

// An option in the wanted place counts as a missing argument: if the list begins with --meta,
// index 0 throws.
QString requireArgument(const QStringList &args, int index, const char *what)
{
    if (index >= args.size() || args.at(index).startsWith(QLatin1String("--")))
        throw RuvoError(QStringLiteral("%1 داده نشده است.").arg(QString::fromUtf8(what)));
    return args.at(index);
}

// An absent option gives a null string; an option that ends the list throws.
QString optionValue(const QStringList &args, const QString &option)
{
    const qsizetype at = args.indexOf(option);
    if (at < 0)
        return QString();
    if (at + 1 >= args.size())
        throw RuvoError(missingValueText(option));
    return args.at(at + 1);
}

QString unknownOptionText(const QString &option)
{
    return QStringLiteral("گزینه‌ی ناشناخته: %1").arg(option);
}

QString extraArgumentText(const QString &argument)
{
    return QStringLiteral("آرگومان اضافه: %1").arg(argument);
}

QString missingValueText(const QString &option)
{
    return QStringLiteral("گزینه‌ی %1 مقدار ندارد.").arg(option);
}

CommandLine parseCommandLine(const QStringList &args, const QStringList &positionalNames,
                             const QStringList &known)
{
    CommandLine line;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (!arg.startsWith(QLatin1String("--"))) {
            // Tested before appending, so with one name the second plain argument throws.
            if (line.positional.size() == positionalNames.size())
                throw RuvoError(extraArgumentText(arg));
            line.positional.append(arg);
            continue;
        }
        if (!known.contains(arg))
            throw RuvoError(unknownOptionText(arg));
        if (line.options.contains(arg))
            throw RuvoError(QStringLiteral("گزینه‌ی %1 دو بار داده شده است.").arg(arg));
        if (i + 1 >= args.size() || args.at(i + 1).isEmpty())
            throw RuvoError(missingValueText(arg));
        // Steps over the value, which the loop would otherwise read as an argument of its own.
        line.options.insert(arg, args.at(++i));
    }
    // The count found is also the index of the first missing name: one given of two names the
    // second.
    if (line.positional.size() < positionalNames.size())
        throw RuvoError(QStringLiteral("%1 داده نشده است.").arg(positionalNames.at(line.positional.size())));
    return line;
}

} // namespace publisher
