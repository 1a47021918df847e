/*
 * Tests the way from a selection in the reader to a saved note: the copy button, ShellCapture, the
 * dialog and the note editor. The Capture fixture builds these objects on a temporary library and
 * replaces both the message boxes and the running of the dialog with callbacks that record what
 * they get. A test opens a PDF, drags over a page, presses the button and then reads the records.
 * The page and the full-screen view are both tried as sources.
 */
#include "app/shellcapture.h"

#include "browser/core/nodefilewriter.h"
#include "data/bookrecord.h"
#include "notes/core/notestore.h"
#include "notes/noteeditorpage.h"
#include "look/readerartwork.h"
#include "notes/savetonotedialog.h"
#include "reader/fullscreenview.h"
#include "reader/pdfview.h"
#include "reader/readerpage.h"
#include "support/fixtures.h"
#include "support/placed.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Capture : ::testing::Test
{
    // Members are built in the order of their declaration, and the ones below use the library, so
    // it has to stay first.
    fixtures::TempLibrary library;
    ReaderPage *reader;
    NoteEditorPage editor{library.facade->notes(), library.home.notesFolder()};
    SaveToNoteDialog dialog{*library.facade};
    ShellCapture capture;
    std::vector<std::pair<QMessageBox::Icon, QString>> messages;
    std::vector<QString> shown; // what the dialog was given
    int lastPage = 0;

    // The comma expression writes the tree file before the reader page is made, since the page
    // expects to find it.
    Capture()
        : reader((writeNodeFileAt(library.home.treeFile(), {}),
                  new ReaderPage(*library.facade))),
          capture(reader, &dialog, &editor)
    {
        reader->resize(1024, 698);
        capture.setMessageSink([this](QMessageBox::Icon icon, const QString &text) {
            messages.emplace_back(icon, text);
        });
        // Stands in for running the dialog, so a test neither blocks nor needs somebody to close
        // it.
        capture.setDialogRunner([this](SaveToNoteDialog *d) {
            shown.push_back(d->note());
            lastPage = d->page();
        });
    }
    // This body runs before the members are destroyed, so the reader goes while the library it
    // uses still exists.
    ~Capture() override { delete reader; }

    PdfView *view() const { return placed<PdfView>(reader, art::readerpage::view); }

    // ASSERT macros need a function that returns void. A failure here leaves only this function,
    // and the test itself goes on.
    void open(const QByteArray &pdf)
    {
        BookRecord book;
        book.title = QStringLiteral("باغ");
        book.pyear = QStringLiteral("1402");
        reader->loadpdf(insertBook(*library.db, book, pdf, QByteArray()));
        ASSERT_TRUE(reader->pdfLoaded());
        reader->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(reader));
    }
    // A drag over the whole of `page` in select mode.
    void selectPage(PdfView *view, int page)
    {
        view->setEnableSelect(true);
        // The page is brought into view before its points are mapped, because the mapping depends
        // on the scroll position.
        view->setCurrentPage(page);
        const QSizeF size = view->layout().pageSize(page);
        // The drag starts one unit inside the corner and ends 120 units down at the far side,
        // which takes in the text at the top of the page.
        const QPoint a = view->mapFromPage(page, QPointF(1, 1)).toPoint();
        const QPoint b = view->mapFromPage(page, QPointF(size.width() - 1, 120)).toPoint();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, a);
        QTest::mouseMove(view->viewport(), b);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, b);
        ASSERT_TRUE(view->hasSelection());
    }
};

TEST_F(Capture, NothingWithoutAPublicationAndAWarningWithoutASelection)
{
    // With no publication open the button stays silent; the warning is meant for an open one
    // without a selection.
    clickPlace(reader, art::readerpage::copyText);
    EXPECT_TRUE(messages.empty());

    open(fixtures::makePdf({QStringLiteral("کتاب اول در باغ")}));
    clickPlace(reader, art::readerpage::copyText);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], std::pair(QMessageBox::Warning, QStringLiteral("متنی برای یادداشت برداری انتخاب نشده است")));
    EXPECT_TRUE(shown.empty());
}

TEST_F(Capture, BothButtonsHandTheTextAndTheSelectionsPageToTheDialog)
{
    open(fixtures::makePdf({QStringLiteral("صفحه نخست"), QStringLiteral("کتاب دوم در باغ")}));
    // Page 2 is used because a page number that was never passed on, or always 1, would not pass.
    selectPage(view(), 2);
    clickPlace(reader, art::readerpage::copyText);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], QStringLiteral("کتاب دوم در باغ"));
    EXPECT_EQ(lastPage, 2);

    auto *full = reader->findChild<FullScreenView *>();
    // The full-screen view takes its book from the page's view, so that one has to be loaded
    // first.
    full->prepare({view(), reader->titleText(), QString()}, QSize(1024, 768));
    full->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(full));
    // Another page than before, so values left from the first capture would be noticed.
    selectPage(full->view(), 1);
    Q_EMIT full->copyTextButton()->clicked();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], QStringLiteral("صفحه نخست"));
    EXPECT_EQ(lastPage, 1);
    full->hide();
    EXPECT_TRUE(messages.empty());
}

TEST_F(Capture, APageTooFullToReadIsToldAndASelectionWithoutTextEndsQuietly)
{
    // The first page carries the 100000 words and the second has no text.
    open(fixtures::makeWordyPdf(100000, QString()));
    selectPage(view(), 1);
    clickPlace(reader, art::readerpage::copyText);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].second, ShellCapture::pageTooFullText());

    selectPage(view(), 2); // an empty page
    clickPlace(reader, art::readerpage::copyText);
    // The count stays at the one message from the full page, so the empty selection added none.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(shown.empty());
}

TEST_F(Capture, TheEditorHoldsTheSavedNote)
{
    NoteStore store(*library.db);
    const qint64 other = store.create(QStringLiteral("دیگر"), QByteArray());
    // Another note is open at first, so the check at the end proves that the editor really changed
    // over.
    ASSERT_TRUE(editor.openNote(other));
    open(fixtures::makePdf({QStringLiteral("کتاب اول")}));
    selectPage(view(), 1);
    // This runner fills in a name and saves as a user would, in place of only recording.
    capture.setDialogRunner([](SaveToNoteDialog *d) {
        d->show();
        d->nameEdit()->setText(QStringLiteral("تازه"));
        d->save();
    });
    clickPlace(reader, art::readerpage::copyText);
    const auto saved = store.findByTitle(QStringLiteral("تازه"));
    ASSERT_TRUE(saved.has_value());
    // Saving alone has to bring the new note into the editor; nothing here opens it.
    EXPECT_EQ(editor.openRowId(), saved);
    // The saved note is also the newest, so this must leave the same one open.
    EXPECT_TRUE(editor.openNewest());
    EXPECT_EQ(editor.openRowId(), saved);
}

} // namespace
