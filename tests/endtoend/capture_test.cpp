// A passage of the sample library's guide, selected on a page of the continuous view that is
// not the view's current page, captured and saved into a new note: the stored note reads back
// with the passage in reading order and a citation of the page the passage is on.
#include "app/frontpage.h"
#include "app/shellcapture.h"
#include "app/shellwindow.h"
#include "data/librarydatabase.h"
#include "data/openlibrary.h"
#include "look/readerartwork.h"
#include "notes/core/notestore.h"
#include "notes/core/notestoredform.h"
#include "notes/noteeditorpage.h"
#include "notes/notetextedit.h"
#include "notes/savetonotedialog.h"
#include "reader/pdf/pdfdocument.h"
#include "reader/pdfview.h"
#include "reader/readerpage.h"
#include "support/fixtures.h"
#include "support/placed.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr qint64 kGuide = 6; // the guide booklet of sample/library.json

// The sample library that the sample_library test builds, copied so that notes stay here.
bool copySampleHome(const QString &to)
{
    const QString from = QString::fromLocal8Bit(qgetenv("RUVO_SAMPLE_HOME"));
    if (from.isEmpty() || !QFile::exists(from + QStringLiteral("/data/data.cab")))
        return false;
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

// The order in which a reader reads a text: its words, numbers and Latin words, one space
// apart. Persian digits count as ASCII digits (the capture's code-page fold gives those). Left
// out: half-spaces and the normaliser's word mark (PDF writers differ in whether their text
// layer keeps them), and the punctuation around words, which writers place differently.
QString readingSequence(QString text)
{
    for (char16_t d = 0; d < 10; ++d)
        text.replace(QChar(0x06F0 + d), QChar(u'0' + d));
    text.remove(QRegularExpression(QStringLiteral("[\u200C\u200F«».،]")));
    return text.simplified();
}

QString sourceParagraph(const QString &start)
{
    QFile file(fixtures::sourcePath(QStringLiteral("sample/texts/guide.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(start))
            return line;
    }
    return QString();
}

// Where a word of the page stands; words come in visual order.
QRectF wordBox(const PdfPage &page, const QString &logical)
{
    QString visual = logical;
    std::reverse(visual.begin(), visual.end());
    for (const PdfWord &word : page.words()) {
        if (word.text == logical || word.text == visual)
            return word.box;
    }
    return QRectF();
}

TEST(CaptureEndToEnd, APassageOfTheContinuousViewIsSavedWithItsOwnPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(copySampleHome(dir.path())) << "the sample library (ctest -R sample_library) is missing";
    const LibraryHome home(dir.path());
    std::unique_ptr<LibraryDatabase> db = openLibrary(home);
    Library library(*db, home);
    ShellWindow shell(ShellContent{home.aboutDocument(), QString()}, library);
    shell.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
    ReaderPage *reader = shell.readerPage();
    reader->completeBuilding();
    shell.switchTo(PageId::Reader, Transition::NoFlick);
    reader->loadpdf(kGuide);
    ASSERT_TRUE(reader->pdfLoaded());
    auto *view = placed<PdfView>(reader, art::readerpage::view);
    ASSERT_TRUE(view->continuousMode());

    // The page of the paragraph with "RTF" and a date, and the box of its last two lines.
    int page = 0;
    QRectF from, to;
    for (int p = 1; p <= view->numPages() && !page; ++p) {
        const auto pdfPage = view->document()->page(p);
        from = wordBox(*pdfPage, QStringLiteral("RTF"));
        to = wordBox(*pdfPage, QStringLiteral("۱۵"));
        if (!from.isNull() && !to.isNull())
            page = p;
    }
    ASSERT_GT(page, 1);
    const QSizeF pageSize = view->document()->page(page)->size();
    const QRectF selection(QPointF(4, from.top() - 1), QPointF(pageSize.width() - 4, to.bottom() + 1));

    // Small pages, the one before at the top: the view calls that one current.
    view->setZoom(45);
    view->setCurrentPage(page - 1);
    QTest::qWait(50);
    ASSERT_EQ(view->currentPage(), page - 1);
    clickPlace(reader, art::readerpage::select);
    ASSERT_TRUE(view->enableSelect());
    const QPoint a = view->mapFromPage(page, selection.topLeft()).toPoint();
    const QPoint b = view->mapFromPage(page, selection.bottomRight()).toPoint();
    ASSERT_TRUE(view->viewport()->rect().contains(a) && view->viewport()->rect().contains(b));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, a);
    QTest::mouseMove(view->viewport(), (a + b) / 2);
    QTest::mouseMove(view->viewport(), b);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, b);
    ASSERT_TRUE(view->hasSelection());
    ASSERT_NE(view->currentPage(), page);

    shell.capture()->setDialogRunner([](SaveToNoteDialog *dialog) {
        dialog->show();
        dialog->nameEdit()->setText(QStringLiteral("برداشت از راهنما"));
        dialog->save();
    });
    clickPlace(reader, art::readerpage::copyText);

    NoteStore store(*db);
    const auto row = store.findByTitle(QStringLiteral("برداشت از راهنما"));
    ASSERT_TRUE(row.has_value());
    const NoteReadResult read = readStoredNote(store.read(*row)->note);
    ASSERT_TRUE(read.ok());
    const NoteDocument &note = read.document;

    // The passage: whole lines of the paragraph, in reading order, the Latin word and the date
    // where the sentence has them.
    QStringList lines;
    for (const NoteParagraph &p : note.paragraphs)
        lines << p.items.front().text;
    const QString passage = readingSequence(lines.join(QLatin1Char(' ')));
    const QString paragraph = readingSequence(sourceParagraph(QStringLiteral("یادداشت‌ها را می‌توانید")));
    ASSERT_FALSE(paragraph.isEmpty());
    EXPECT_TRUE(paragraph.contains(passage)) << passage.toStdString() << "\n" << paragraph.toStdString();
    EXPECT_TRUE(passage.startsWith(QStringLiteral("متن ساده و RTF بیرون ببرید تاریخ ساخت")))
        << passage.toStdString();
    EXPECT_TRUE(passage.endsWith(QStringLiteral("مانند سهشنبه 15 فروردین 1402"))) << passage.toStdString();

    // One footnote at the end, citing the page the passage is on.
    const auto footnotes = footnotesInOrder(note);
    ASSERT_EQ(footnotes.size(), 1u);
    const NoteItem &footnote = note.paragraphs.back().items.back();
    ASSERT_EQ(footnote.kind, NoteItem::Kind::Footnote);
    EXPECT_EQ(notePlainText(footnote.footnote, 1),
              QStringLiteral("[1]. نشر تاوو، راهنمای کتابخانه الکترونیک روو، نشر تاوو، اصفهان، چاپ 1، 1402ش، ص")
                  + QString::number(page));

    // The note editor, opened from the reader, shows the saved note.
    clickPlace(reader, art::readerpage::note);
    EXPECT_EQ(shell.noteEditorPage()->openRowId(), row);
    // (The editor names the face it shows the text in; the words and the footnote are the note's.)
    const NoteDocument shown = shell.noteEditorPage()->document();
    EXPECT_EQ(shown.plainText(), note.plainText());
    ASSERT_EQ(footnotesInOrder(shown).size(), 1u);
    EXPECT_EQ(shown.paragraphs.back().items.back().footnote, footnote.footnote);
}

} // namespace
