/*
 * Parses an indented text outline into a publication tree and can write the result as a node file.
 * Each line is split into indentation, caption and tag, and its indentation is compared with a
 * stack of open levels to find the list that receives the node. The first bad line stops the
 * parsing with an error, so no partial tree is returned.
 */
#include "browser/core/treeoutline.h"

#include "browser/core/nodefileformat.h"
#include "browser/core/nodefilewriter.h"
#include "data/ruvoerror.h"

#include <QFile>
#include <QVector>
#include <limits>
#include <optional>

namespace {

QString lineError(int lineNumber, const char *what)
{
    return QStringLiteral("سطر %1 طرح درخت: ").arg(lineNumber) + QString::fromUtf8(what);
}

// Any decimal digits (ASCII, Persian, Arabic-Indic) with an optional minus sign.
std::optional<qint32> parseTag(const QString &token)
{
    const bool negative = token.startsWith(QLatin1Char('-'));
    const qsizetype first = negative ? 1 : 0;
    if (token.size() <= first)
        return std::nullopt;
    qint64 value = 0;
    for (qsizetype i = first; i < token.size(); ++i) {
        const int digit = token.at(i).digitValue();
        // digitValue() also accepts characters such as superscript digits; isDigit() limits the
        // tag to decimal digits.
        if (digit < 0 || !token.at(i).isDigit())
            return std::nullopt;
        value = value * 10 + digit;
        // One more than the largest value is let through here so that -2147483648 can be read; the
        // check after the sign is applied refuses +2147483648. Testing at each digit also keeps
        // the 64-bit value from overflowing on long input.
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

// One nesting level: the exact indentation of its lines and the list its nodes go to. The pointer
// leads into the last node of the level above, and stays valid because that list grows only after
// the deeper levels are closed.
struct OpenLevel
{
    QString indent;
    PublicationTree *nodes;
};

} // namespace

PublicationTree parseTreeOutline(const QString &outline)
{
    PublicationTree tree;
    // The chain of levels open above the current line; level 0 holds the top-level nodes and
    // its indentation is that of the first node.
    QVector<OpenLevel> open;
    const QStringList lines = outline.split(QLatin1Char('\n'));
    for (int index = 0; index < lines.size(); ++index) {
        const int lineNumber = index + 1;
        QString line = lines.at(index);
        // A byte order mark is not a blank, so it would otherwise end up in the first caption.
        if (index == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;

        // The line is known to hold a non-blank character, so this loop stops inside it.
        qsizetype textStart = 0;
        while (line.at(textStart).isSpace())
            ++textStart;
        const QString indent = line.left(textStart);
        const QString content = line.mid(textStart).trimmed();

        // Walks back to the last blank, so a caption may itself contain blanks and numbers. A line
        // with a single word leaves split at 0: the word is read as the tag, and if it is a number
        // the caption is found empty.
        qsizetype split = content.size();
        while (split > 0 && !content.at(split - 1).isSpace())
            --split;
        const std::optional<qint32> tag = parseTag(content.mid(split));
        if (!tag)
            throw RuvoError(lineError(lineNumber, "شماره گره در پایان سطر نیامده یا نادرست است."));
        const QString caption = content.left(split).trimmed();
        if (caption.isEmpty())
            throw RuvoError(lineError(lineNumber, "عنوان گره نیامده است."));

        if (open.isEmpty()) {
            open.append({indent, &tree});
        } else if (indent.size() > open.last().indent.size()
                   && indent.startsWith(open.last().indent)) {
            // The number of open levels equals the record depth of their nodes, so a child below
            // level 100 would have depth 101, which the writer refuses.
            if (open.size() >= nodefile::kMaxDepth)
                throw RuvoError(lineError(lineNumber, "درخت بیش از اندازه تودرتو است."));
            PublicationTreeNode &parent = open.last().nodes->last();
            open.append({indent, &parent.children});
        } else {
            // With levels indented by 0, 2 and 4 blanks, a line with 2 closes the last level and
            // becomes a sibling there. A line with 3 also closes it, but then matches no level and
            // is an error.
            while (open.size() > 1 && open.last().indent.size() > indent.size())
                open.removeLast();
            if (open.last().indent != indent)
                throw RuvoError(lineError(lineNumber, "تورفتگی با سطرهای بالاتر جور نیست."));
        }
        open.last().nodes->append(PublicationTreeNode{caption, *tag, QString(), {}});
    }
    return tree;
}

PublicationTree writeNodeFileFromOutline(const QString &outlinePath, const QString &treePath)
{
    QFile file(outlinePath);
    if (!file.open(QIODevice::ReadOnly))
        throw RuvoError(QStringLiteral("پرونده طرح درخت باز نشد: ") + outlinePath);
    // Parsing comes before writing, so an error in the outline leaves the existing node file
    // untouched.
    const PublicationTree tree = parseTreeOutline(QString::fromUtf8(file.readAll()));
    writeNodeFileAt(treePath, tree);
    return tree;
}
