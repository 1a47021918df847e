/*
 * Tests the print preview window, largely by printing to a PDF file and reading its text back with
 * the pdftotext program, which must be installed. Every paragraph carries a numbered tag, so the
 * first tag on a printed page tells which page of the full printout it is. The other tests work
 * the range boxes, zoom, page buttons and mouse wheel directly. Where a modal box is expected, a
 * timer queued beforehand answers it.
 */
#include "notes/noteprintpreview.h"

#include "data/persiandigits.h"
#include "notes/core/richnote.h"

#include "widgets/statebutton.h"
#include "widgets/zoomlist.h"

#include <QApplication>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Paragraphs tagged P1, P2, ... in Latin letters, findable in the printed file.
NoteDocument taggedNote(int paragraphs)
{
    // Tags count from 1, and a count of 0 gives a note without paragraphs.
    NoteDocument note;
    for (int i = 1; i <= paragraphs; ++i) {
        note.paragraphs.push_back(richnote::paragraph(
            QStringLiteral("بند P%1 از یادداشتی که برای چاپ چند برگ می‌شود و سرصفحه دارد.")
                .arg(i)));
    }
    return note;
}

// The dash makes pdftotext write to its standard output, with a form feed after each page.
QStringList pdfPages(const QString &path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(60000));
    // A PDF may give Persian letters back as their joined presentation forms. Compatibility
    // normalisation folds these into the plain letters, without which a search for a Persian word
    // could miss.
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput())
                            .normalized(QString::NormalizationForm_KC)
                            .split(QLatin1Char('\f'));
    // Three pages end in three form feeds and split into four parts, the last one empty. Only that
    // one is dropped, so a blank page in the middle still counts.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The first paragraph tag on a printed page.
int firstTag(const QString &page)
{
    // Gives the number of the first tag in the order the text was extracted, or -1 for a page
    // without one.
    const auto match = QRegularExpression(QStringLiteral("P(\\d+)")).match(page);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The folder is declared first and so destroyed last, after the window and the printer that writes
// into it.
struct Preview
{
    QTemporaryDir dir;
    NotePrintPreview window;
    QPrinter printer{QPrinter::HighResolution};

    explicit Preview(const NoteDocument &note) : window(note, QStringLiteral("یادداشت آزمون"))
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        // Paper and margins are set outright, so the printout does not depend on the default
        // printer of the machine.
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    }
    // setText sends no editingFinished, so the tidying that follows a finished edit does not run
    // and printTo meets the range as it was written.
    void setRange(const QString &first, const QString &last)
    {
        window.firstPageBox()->setText(first);
        window.lastPageBox()->setText(last);
    }
    QStringList print()
    {
        // An ASSERT cannot be used in a function that returns a value, so a failed print is
        // recorded here and the reading goes on.
        EXPECT_TRUE(window.printTo(&printer));
        return pdfPages(printer.outputFileName());
    }
};

TEST(NotePrintPreview, PrintsThePagesItShowsWithTheHeaderOnEach)
{
    Preview preview(taggedNote(120));
    const int count = preview.window.pageCount();
    ASSERT_GT(count, 2);
    // The window's own count and that of the Qt preview widget inside it must agree, since the
    // boxes and the label are filled from the count.
    EXPECT_EQ(preview.window.preview()->pageCount(), count);
    EXPECT_EQ(preview.window.firstPageBox()->text(), persianNumber(1));
    EXPECT_EQ(preview.window.lastPageBox()->text(), persianNumber(count));
    EXPECT_EQ(preview.window.pageCountLabel()->text(),
              QStringLiteral("از ") + persianDigits(QString::number(count)));

    // The range boxes are untouched and span the whole note, so the file must hold as many pages
    // as the preview shows.
    const QStringList pages = preview.print();
    ASSERT_EQ(pages.size(), count);
    for (const QString &page : pages)
        EXPECT_TRUE(page.contains(QStringLiteral("نیلوند"))) << "a page without the header";
    EXPECT_EQ(preview.printer.docName(), QStringLiteral("یادداشت آزمون"));
}

TEST(NotePrintPreview, TheRangeBoxesRules)
{
    // One full printout serves as the yardstick: each case below compares its first page with a
    // page of this one.
    Preview whole(taggedNote(120));
    const QStringList all = whole.print();
    const int count = int(all.size());
    ASSERT_GE(count, 3);

    const struct
    {
        const char *first;
        const char *last;
        int fromPage; // 1-based, of the whole printout
        int pages;
    } cases[] = {
        {"2", "3", 2, 2},
        {"3", "2", 2, 1},  // a last page below the first prints the last alone
        {"0", "2", 1, 2},  // a first page of 0 is page 1
        {"", "1", 1, 1},
        {"2", "9999", 2, count - 1}, // beyond the document: to its end
        {"۲", "۳", 2, 2},            // typed in Persian digits
    };
    // Each case gets a new window, so no range is left over from the one before.
    for (const auto &c : cases) {
        Preview preview(taggedNote(120));
        preview.setRange(QString::fromUtf8(c.first), QString::fromUtf8(c.last));
        const QStringList pages = preview.print();
        ASSERT_EQ(int(pages.size()), c.pages) << c.first << ".." << c.last;
        // For "3" to "2" one page comes out, and its first tag must equal that of all.at(1), the
        // second page. With five pages in all, "2" to "9999" would give pages 2 to 5, which is
        // four.
        EXPECT_EQ(firstTag(pages.first()), firstTag(all.at(c.fromPage - 1)))
            << c.first << ".." << c.last;
    }
}

TEST(NotePrintPreview, ABoxLeftAboveThePageCountShowsThePageCount)
{
    Preview preview(taggedNote(3));
    ASSERT_EQ(preview.window.pageCount(), 1);
    preview.window.lastPageBox()->setText(QStringLiteral("12"));
    // Setting the text in code does not count as finishing an edit, so the signal is sent by hand.
    // The 12 then drops to the page count, 1.
    Q_EMIT preview.window.lastPageBox()->editingFinished();
    EXPECT_EQ(preview.window.lastPageBox()->text(), persianNumber(1));
    EXPECT_EQ(preview.window.lastPageBox()->maxLength(), 4);
}

TEST(NotePrintPreview, ZoomAndPageTurning)
{
    Preview preview(taggedNote(120));
    // The percent sign stands before the number in these entries, and "%25" becomes a factor of
    // 0.25.
    preview.window.applyZoom(QStringLiteral("%25"));
    EXPECT_DOUBLE_EQ(preview.window.preview()->zoomFactor(), 0.25);
    EXPECT_EQ(preview.window.zoomLabel()->text(), QStringLiteral("%25"));
    EXPECT_EQ(NotePrintPreview::zoomEntries().size(), 10);

    const int count = preview.window.pageCount();
    preview.window.button(QStringLiteral("آخرین صفحه"))->clicked();
    EXPECT_EQ(preview.window.currentPage(), count);
    preview.window.button(QStringLiteral("صفحه قبل"))->clicked();
    EXPECT_EQ(preview.window.currentPage(), count - 1);
    preview.window.button(QStringLiteral("اولین صفحه"))->clicked();
    // Already on the first page, the previous button must stay at 1 rather than go to 0.
    preview.window.button(QStringLiteral("صفحه قبل"))->clicked();
    EXPECT_EQ(preview.window.currentPage(), 1);
    preview.window.button(QStringLiteral("صفحه بعد"))->clicked();
    EXPECT_EQ(preview.window.currentPage(), 2);
}

TEST(NotePrintPreview, TheZoomListChoosesOnEnterAndOnLosingTheFocus)
{
    Preview preview(taggedNote(40));
    preview.window.show();
    ZoomList *list = preview.window.zoomList();
    const struct
    {
        int key; // 0: the focus goes elsewhere
        const char *entry;
        double zoom;
    } cases[] = {{Qt::Key_Return, "%50", 0.5}, {Qt::Key_Enter, "%150", 1.5}, {0, "%75", 0.75}};
    for (const auto &c : cases) {
        preview.window.button(QStringLiteral("بزرگ‌نمایی"))->clicked();
        ASSERT_TRUE(list->isVisible());
        // This only moves the selection. The zoom is taken when the key or the loss of focus
        // arrives.
        list->setCurrentRow(int(NotePrintPreview::zoomEntries().indexOf(QString::fromUtf8(c.entry))));
        if (c.key) {
            QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
            QApplication::sendEvent(list, &press);
        } else {
            // The events go straight to the list, so the result does not hang on which window the
            // desktop has active.
            QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
            QApplication::sendEvent(list, &out);
        }
        EXPECT_FALSE(list->isVisible()) << c.entry;
        EXPECT_DOUBLE_EQ(preview.window.preview()->zoomFactor(), c.zoom) << c.entry;
        EXPECT_EQ(preview.window.zoomLabel()->text(), QString::fromUtf8(c.entry));
    }
    // Escape closes the list and leaves the zoom as it was.
    preview.window.button(QStringLiteral("بزرگ‌نمایی"))->clicked();
    // Another row is selected first, so Escape has a choice to drop. The 0.75 is left from the
    // last case of the loop.
    list->setCurrentRow(2);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(list, &escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_DOUBLE_EQ(preview.window.preview()->zoomFactor(), 0.75);
}

TEST(NotePrintPreview, AWheelNotchMovesThePagesTwentyPixels)
{
    Preview preview(taggedNote(120));
    preview.window.show();
    preview.window.applyZoom(QStringLiteral("%100"));
    QScrollBar *bar = preview.window.pagesView()->verticalScrollBar();
    // Starting at 100 with a range above 200 leaves room both ways, so no step is cut short at an
    // end of the bar.
    ASSERT_GT(bar->maximum(), 200);
    bar->setValue(100);
    QWidget *viewport = preview.window.pagesView()->viewport();
    auto turn = [&](int notches) {
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        // Qt reports one wheel notch as 120, negative when turned towards the user. One such notch
        // takes the bar from 100 to 120, then two the other way take it down by 40 to 80.
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    };
    turn(-1);
    EXPECT_EQ(bar->value(), 120);
    turn(2);
    EXPECT_EQ(bar->value(), 80);
}

TEST(NotePrintPreview, APrinterThatFailsIsToldInPersian)
{
    Preview preview(taggedNote(3));
    // A printer whose file cannot be made: the folder it names is a file.
    QFile blocker(preview.dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    preview.printer.setOutputFileName(blocker.fileName() + QStringLiteral("/printed.pdf"));
    QString shown;
    // printTo waits in a modal box when it fails. The timer is queued before the call, fires while
    // the box is open, keeps its text and presses OK, without which the test would hang.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_FALSE(preview.window.printTo(&preview.printer));
    // Only the start is compared, which leaves room for details of the failure after it.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("چاپ یادداشت انجام نشد."))) << shown.toStdString();
}

} // namespace
