/*
 * Turns marked-up text into a list of blocks in one pass over its lines. Lines of a paragraph or
 * quotation collect in pending until a blank line, another marker or the end of the text makes
 * flush join them with spaces into one block.
 */
#include "markup.h"

#include <QStringList>

static bool startsWithMarker(const QString &line, const QString &marker)
{
    // The space is required, so "#word" stays paragraph text and "## x" is not taken for a
    // chapter.
    return line.startsWith(marker + QLatin1Char(' '));
}

QVector<Block> parseMarkup(const QString &source)
{
    QVector<Block> blocks;
    QStringList pending; // lines of the paragraph or quotation being read
    Block::Kind pendingKind = Block::Paragraph;

    const auto flush = [&] {
        if (!pending.isEmpty())
            blocks.append({pendingKind, pending.join(QLatin1Char(' '))});
        pending.clear();
    };

    for (const QString &raw : source.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) {
            flush();
        } else if (line == QLatin1String("---")) {
            flush();
            blocks.append({Block::PageBreak, QString()});
        } else if (line == QLatin1String("___")) {
            flush();
            blocks.append({Block::NoteLines, QString()});
        } else if (startsWithMarker(line, QStringLiteral("##"))) {
            flush();
            blocks.append({Block::Section, line.mid(3).trimmed()});
        } else if (startsWithMarker(line, QStringLiteral("#"))) {
            flush();
            blocks.append({Block::Chapter, line.mid(2).trimmed()});
        } else if (startsWithMarker(line, QStringLiteral("-"))) {
            flush();
            blocks.append({Block::Item, line.mid(2).trimmed()});
        } else if (startsWithMarker(line, QStringLiteral(">"))) {
            // Flushing must come before the kind changes, since flush uses the old kind: "a", ">
            // b", "> c" give a paragraph "a" and a quotation "b c".
            if (pendingKind != Block::Quote)
                flush();
            pendingKind = Block::Quote;
            pending.append(line.mid(2).trimmed());
        } else {
            if (pendingKind != Block::Paragraph)
                flush();
            pendingKind = Block::Paragraph;
            pending.append(line);
        }
    }
    // Keeps the last paragraph when no blank line follows it.
    flush();
    return blocks;
}
