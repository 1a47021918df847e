#include "publisher/commands.h"

#include "data/ruvoerror.h"

#include <QTextStream>

namespace publisher {

void print(const QString &line)
{
    static QTextStream out(stdout);
    out << line << Qt::endl;
}

QString requireArgument(const QStringList &args, int index, const char *what)
{
    if (index >= args.size() || args.at(index).startsWith(QLatin1String("--")))
        throw RuvoError(QStringLiteral("%1 داده نشده است.").arg(QString::fromUtf8(what)));
    return args.at(index);
}

QString optionValue(const QStringList &args, const QString &option)
{
    const qsizetype at = args.indexOf(option);
    if (at < 0)
        return QString();
    if (at + 1 >= args.size())
        throw RuvoError(QStringLiteral("گزینه‌ی %1 مقدار ندارد.").arg(option));
    return args.at(at + 1);
}

} // namespace publisher
