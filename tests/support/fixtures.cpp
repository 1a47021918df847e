/*
 * Builds test inputs from scratch: PDFs drawn into memory through QPdfWriter, and a temporary
 * library with its settings, database and facade. Both PDF makers set 72 dots per inch, so drawing
 * units are points, and both read the buffer only after painter and writer have gone out of scope,
 * since the end of the file is written then.
 */
#include "support/fixtures.h"

#include "data/libraryschema.h"
#include "data/librarysettings.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace fixtures {

QString sourcePath(const QString &relative)
{
    return QStringLiteral(RUVO_SOURCE_DIR "/") + relative;
}

QByteArray corpusPdf(const char *writer)
{
    QFile file(sourcePath(QStringLiteral("tests/corpus/") + QLatin1String(writer)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString binaryPath(const QString &relative)
{
    return QStringLiteral(RUVO_BINARY_DIR "/") + relative;
}

QByteArray makePdf(const QStringList &pageTexts, const QString &fontFamily)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A5));
        writer.setResolution(72);
        QPainter painter(&writer);
        QFont font(fontFamily);
        font.setPixelSize(14);
        for (int i = 0; i < pageTexts.size(); ++i) {
            // The writer opens with a page in place, so three texts need two calls.
            if (i > 0)
                writer.newPage();
            QTextDocument document;
            document.setDefaultFont(font);
            document.setTextWidth(writer.width() - 40);
            QTextOption option;
            option.setTextDirection(Qt::RightToLeft);
            option.setAlignment(Qt::AlignRight);
            option.setWrapMode(QTextOption::WordWrap);
            document.setDefaultTextOption(option);
            document.setPlainText(pageTexts.at(i));
            QTextCursor cursor(&document);
            cursor.select(QTextCursor::Document);
            QTextBlockFormat block;
            block.setLayoutDirection(Qt::RightToLeft);
            // AlignAbsolute keeps right meaning the right edge; without it Qt mirrors the
            // alignment in right-to-left text.
            block.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
            cursor.mergeBlockFormat(block);
            painter.save();
            painter.translate(20, 20);
            document.drawContents(&painter);
            painter.restore();
        }
    }
    return buffer.data();
}

QByteArray makeWordyPdf(int wordCount, const QString &secondPageText)
{
    const int perLine = 100;
    // Rounds up: 250 words take (250 + 99) / 100 = 3 lines, the last holding 50, and the page
    // becomes 1620 by 38 points.
    const int lines = (wordCount + perLine - 1) / perLine;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(perLine * 16 + 20, lines * 6 + 20), QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        QFont font(QStringLiteral("Noto Naskh Arabic"));
        font.setPixelSize(4);
        painter.setFont(font);
        int written = 0;
        for (int line = 0; line < lines; ++line) {
            QString text;
            for (int i = 0; i < perLine && written < wordCount; ++i, ++written)
                text += QStringLiteral("کتاب ");
            painter.drawText(QPointF(10, 10 + line * 6), text);
        }
        writer.newPage();
        font.setPixelSize(14);
        painter.setFont(font);
        painter.drawText(QPointF(20, 40), secondPageText);
    }
    return buffer.data();
}

// Settings and database get the same key. The facade refers to db, so it is built last and, being
// declared after db, destroyed first; dir is declared before them all and removes the folder once
// they are gone.
TempLibrary::TempLibrary() : home(dir.path()), key(LibrarySettings::newKey())
{
    QDir().mkpath(dir.path() + QStringLiteral("/data"));
    LibrarySettings::write(home.settingsFile(), key);
    db = LibraryDatabase::create(home.databaseFile(), key);
    createLibrarySchema(*db);
    facade = std::make_unique<Library>(*db, home);
}

} // namespace fixtures
