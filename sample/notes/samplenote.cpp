// Adds a sample note to a library, for the screenshots and walk-throughs of the note editor:
// a heading, mixed formatting, two footnotes, a page break and a small picture.
//   ruvo-sample-note HOME TITLE [short]
// With "short" the note is two plain paragraphs.
#include "data/libraryhome.h"
#include "data/openlibrary.h"
#include "data/ruvoerror.h"
#include "notes/core/notestore.h"
#include "notes/core/notestoredform.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

// Starts from the default format, so whatever isn't set here, such as colour or underline, keeps
// its default until the caller changes it.
NoteCharFormat face(int size, bool bold = false)
{
    NoteCharFormat f = defaultNoteCharFormat();
    f.family = QStringLiteral("Noto Naskh Arabic");
    f.pointSize = size;
    f.bold = bold;
    return f;
}

NoteParagraph paragraph(NoteAlignment alignment, std::vector<NoteItem> items)
{
    NoteParagraph p;
    p.format.alignment = alignment;
    p.items = std::move(items);
    return p;
}

// The mark is superscript at the body text's size of 14. The note's own text is a separate
// right-aligned paragraph at size 12, held inside the item, so a footnote can stand between two
// text runs.
NoteItem footnote(const QString &text)
{
    NoteCharFormat number = face(14);
    number.superscript = true;
    return NoteItem::newFootnote(number, {paragraph(NoteAlignment::Right,
        {NoteItem::textRun(QStringLiteral(". ") + text, face(12))})});
}

// Draws the picture in memory and returns it as PNG bytes, so the sample needs no image file. The
// shape is symmetric about x = 60: the lines end at 45 and begin again at 75, and the circle of
// radius 10 spans 50 to 70, leaving about 5 pixels on each side.
QByteArray ornament()
{
    QImage image(120, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xb0, 0x86, 0x45), 2));
    p.drawLine(5, 20, 45, 20);
    p.drawLine(75, 20, 115, 20);
    p.setBrush(QColor(0x1f, 0x5c, 0x5e));
    p.drawEllipse(QPointF(60, 20), 10, 10);
    // The painter has to be finished with the image before the image is encoded.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

NoteDocument sampleNote()
{
    NoteDocument d;
    NoteCharFormat heading = face(20, true);
    // The same three colour bytes as the fill of the ornament's circle.
    heading.color = 0x1f5c5e;
    NoteCharFormat marked = face(14);
    marked.background = 0xf4e38c;
    NoteCharFormat emphasis = face(14, true);
    emphasis.color = 0x7a2e2a;
    NoteCharFormat italic = face(14);
    italic.italic = true;
    italic.underline = true;

    d.paragraphs.push_back(paragraph(NoteAlignment::Center,
        {NoteItem::textRun(QStringLiteral("یادداشت‌هایی دربارهٔ کتاب و کتابخانه"), heading)}));
    // The size repeats the pixel dimensions used in ornament(); change both together to keep the
    // proportions.
    d.paragraphs.push_back(paragraph(NoteAlignment::Center, {NoteItem::pictureItem(ornament(), QSize(120, 40))}));
    // Each change of format needs a run of its own. The footnote sits right after the words it
    // belongs to, so the sentence's full stop opens the next run.
    NoteParagraph body = paragraph(NoteAlignment::Justify, {
        NoteItem::textRun(QStringLiteral("کتابخانه تنها جای نگه‌داری کتاب نیست؛ "), face(14)),
        NoteItem::textRun(QStringLiteral("جایی است برای گفت‌وگوی خواننده با نویسنده"), emphasis),
        footnote(QStringLiteral("کتاب اول، صفحهٔ ۱۲")),
        NoteItem::textRun(QStringLiteral(". هر یادداشت "), face(14)),
        NoteItem::textRun(QStringLiteral("ردّ پای این گفت‌وگوست"), marked),
        NoteItem::textRun(QStringLiteral(" و باید بی‌کم‌وکاست بماند."), face(14)),
    });
    // paragraph() sets only the alignment, so other paragraph settings are made afterwards, before
    // the paragraph is copied into the document.
    body.format.lineSpacing = 150;
    d.paragraphs.push_back(body);
    d.paragraphs.push_back(paragraph(NoteAlignment::Right, {
        NoteItem::textRun(QStringLiteral("خواندن با قلم در دست"), italic),
        NoteItem::textRun(QStringLiteral(" کار دیگری است"), face(14)),
        footnote(QStringLiteral("از مقدمهٔ کتاب دوم")),
        NoteItem::textRun(QStringLiteral("."), face(14)),
    }));
    NoteParagraph next = paragraph(NoteAlignment::Right,
        {NoteItem::textRun(QStringLiteral("صفحهٔ دوم یادداشت: فهرست کتاب‌هایی که باید خواند."), face(14))});
    // The break is a flag on the paragraph that begins the new page, not an item of its own.
    next.pageBreakBefore = true;
    d.paragraphs.push_back(next);
    return d;
}

NoteDocument shortNote()
{
    NoteDocument d;
    d.paragraphs.push_back(paragraph(NoteAlignment::Right,
        {NoteItem::textRun(QStringLiteral("کتاب‌هایی که این ماه خواندم:"), face(16, true))}));
    d.paragraphs.push_back(paragraph(NoteAlignment::Right,
        {NoteItem::textRun(QStringLiteral("کتاب اول، کتاب دوم و نیمی از کتاب سوم."), face(14))}));
    return d;
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which picks its platform on construction. A value
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The count is tested first, so argv[3] is read only when it exists. Any other third argument
    // leaves this false and ends in the usage message.
    const bool brief = argc == 4 && qstrcmp(argv[3], "short") == 0;
    if (argc != 3 && !brief) {
        std::fprintf(stderr, "usage: ruvo-sample-note HOME TITLE [short]\n");
        return 2;
    }
    try {
        auto db = openLibrary(LibraryHome(QString::fromLocal8Bit(argv[1])));
        // The store works on the opened library, so db is declared first and outlives it.
        NoteStore store(*db);
        store.create(QString::fromLocal8Bit(argv[2]), writeStoredNote(brief ? shortNote() : sampleNote()));
    } catch (const RuvoError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
