#include "reader/core/zoomentries.h"

namespace zoomentries {

QStringList texts()
{
    return {QStringLiteral("عرض"), QStringLiteral("صفحه"), QStringLiteral("%50"), QStringLiteral("%75"),
            QStringLiteral("%100"), QStringLiteral("%125"), QStringLiteral("%150"), QStringLiteral("%175"),
            QStringLiteral("%200"), QStringLiteral("%300"), QStringLiteral("%400")};
}

Choice choiceAt(int index)
{
    if (index == 1)
        return {Choice::FitPage, 0};
    const QStringList all = texts();
    if (index < 2 || index >= all.size())
        return {Choice::FitWidth, 0};
    return {Choice::Percent, all.at(index).mid(1).toInt()};
}

int entryFor(const Choice &setting)
{
    if (setting.kind != Choice::Percent)
        return setting.kind == Choice::FitWidth ? 0 : 1;
    const QStringList all = texts();
    for (int i = 2; i < all.size(); ++i)
        if (all.at(i).mid(1).toInt() == setting.percent)
            return i;
    return -1;
}

} // namespace zoomentries
