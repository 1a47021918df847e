/*
 * Drives the note editor page against a temporary library, with its message boxes replaced by
 * callbacks that record what was asked and told. The tests put notes in the store in their stored
 * form, open them on the page and change them through text cursors or toolbar clicks. Results are
 * read back from the widgets, from the page's document and from the stored row, so a change that
 * reaches only one of them shows up. The reply to a question has to be set before the action that
 * asks it. The list dialog is tested at the end over the same kind of store.
 */
#include "notes/noteeditorpage.h"

#include "notes/core/notestoredform.h"
#include "notes/core/notetextdocument.h"
#include "notes/noteslistdialog.h"
#include "notes/notetextedit.h"
#include "support/fixtures.h"
#include "widgets/statebutton.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

using noteart::Tool;

namespace {

// The whole text is one run in one paragraph, so tests can read its format back at
// paragraphs[0].items[0].
NoteDocument noteWith(const QString &text, int size = 12)
{
    NoteCharFormat f = defaultNoteCharFormat();
    f.pointSize = size;
    NoteDocument d;
    d.paragraphs.push_back(NoteParagraph{defaultNoteParagraphFormat(), false, {NoteItem::textRun(text, f)}});
    return d;
}

// The members are built in the order they are declared: the library first, then the store on its
// database, then the page on that store. Changing that order would hand the page a store that does
// not exist yet.
class NoteEditorPageTest : public testing::Test
{
protected:
    NoteEditorPageTest() : store(*lib.db), page(store, lib.home.notesFolder())
    {
        page.resize(1024, 698);
        NoteEditorPage::Prompts prompts;
        // The lambda holds the fixture, not a copy of the answer, so a test can change the answer
        // between two actions. Unless a test sets it, the reply is Cancel.
        prompts.ask = [this](const QString &caption, const QString &) {
            questions << caption;
            return answer;
        };
        // Caption and text are joined by a bar into one string. A message without a caption
        // therefore starts with the bar, as the one after deleting the last note does.
        prompts.tell = [this](QMessageBox::Icon, const QString &caption, const QString &text) {
            messages << caption + QLatin1Char('|') + text;
        };
        // An empty optional stands for no colour chosen, and no colour dialog opens.
        prompts.chooseColour = [](const QColor &) { return std::optional<QColor>(); };
        page.setPrompts(prompts);
    }

    qint64 addNote(const QString &title, const QByteArray &bytes)
    {
        return store.create(title, bytes, QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    }
    QString bodyText() const { return page.body()->toPlainText(); }
    // The text goes in through the cursor, without key events, and still counts as an edit of the
    // document. textCursor() returns a copy, so the page's caret moves only when that copy is set
    // back.
    void typeInBody(const QString &text)
    {
        QTextCursor c = page.body()->textCursor();
        c.movePosition(QTextCursor::End);
        c.insertText(text);
        page.body()->setTextCursor(c);
    }
    void selectAll()
    {
        // A new cursor on a document starts at position 0. Moving it to the end with the anchor
        // kept selects the whole text.
        QTextCursor c(page.body()->document());
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        page.body()->setTextCursor(c);
    }

    fixtures::TempLibrary lib;
    NoteStore store;
    NoteEditorPage page;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    QStringList questions;
    QStringList messages;
};

TEST_F(NoteEditorPageTest, CancelKeepsThePageAndTheDocument)
{
    const qint64 a = addNote(QStringLiteral("الف"), writeStoredNote(noteWith(QStringLiteral("اول"))));
    const qint64 b = addNote(QStringLiteral("ب"), writeStoredNote(noteWith(QStringLiteral("دوم"))));
    ASSERT_TRUE(page.openNote(a));
    // The unsaved edit is what makes the page ask before it leaves this note.
    typeInBody(QStringLiteral(" و بیشتر"));
    QSignalSpy navigation(&page, &ShellPage::navigationRequested);

    // Opening another note and pressing Back are two ways out of the page. Each must ask once,
    // which gives the two questions, and on Cancel neither may change the page, lose the text or
    // clear the modified mark.
    answer = QMessageBox::Cancel;
    EXPECT_FALSE(page.openNote(b));
    QTest::mouseClick(page.backButton(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(navigation.count(), 0);
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(page.openRowId(), a);
    EXPECT_EQ(bodyText(), QStringLiteral("اول و بیشتر"));
    EXPECT_TRUE(page.body()->document()->isModified());
    EXPECT_EQ(page.titleLabel()->text(), QStringLiteral("الف"));

    // Yes saves into the open note's own row before the other one opens.
    answer = QMessageBox::Yes;
    EXPECT_TRUE(page.openNote(b));
    // Reading both rows shows where the save went. Had the page switched notes before saving, the
    // edited text would be in the second row.
    EXPECT_EQ(readStoredNote(store.read(a)->note).document.plainText(), QStringLiteral("اول و بیشتر"));
    EXPECT_EQ(readStoredNote(store.read(b)->note).document.plainText(), QStringLiteral("دوم"));
    EXPECT_EQ(bodyText(), QStringLiteral("دوم"));
}

TEST_F(NoteEditorPageTest, AnUnreadableNoteIsNeverOverwritten)
{
    // The space after \x02 matters: a hex escape takes in every hex digit that follows, so an "a"
    // right behind it would become part of the byte.
    const QByteArray foreign("-8\x01\x02 another editor's bytes");
    const qint64 bad = addNote(QStringLiteral("کهنه"), foreign);
    const qint64 good = addNote(QStringLiteral("نو"), writeStoredNote(noteWith(QStringLiteral("متن"))));
    // Opening succeeds even though the bytes cannot be read. The page tells the error once and
    // shows an empty body.
    ASSERT_TRUE(page.openNote(bad));
    EXPECT_EQ(messages, QStringList{QStringLiteral("خطا|این یادداشت خوانده نشد: متن ذخیره‌شدهٔ آن آسیب دیده است.")});
    EXPECT_TRUE(bodyText().isEmpty());

    typeInBody(QStringLiteral("تازه"));
    // Typing into the empty body does not make the note savable. If it did, the save would replace
    // bytes that the page could not show.
    EXPECT_FALSE(page.save());
    EXPECT_EQ(messages.last(), QStringLiteral("بروز خطا!|امکان ذخیره یادداشت میسر نمی باشد."));
    EXPECT_EQ(store.read(bad)->note, foreign);

    // No drops the typed text. With the default Cancel the page would stay on the unreadable note
    // and the next open would fail.
    answer = QMessageBox::No;
    ASSERT_TRUE(page.openNote(good));
    typeInBody(QStringLiteral("!"));
    // The refusal to save goes with the unreadable note: once a readable one is open, saving works
    // again, and the foreign bytes are still untouched.
    EXPECT_TRUE(page.save());
    EXPECT_EQ(readStoredNote(store.read(good)->note).document.plainText(), QStringLiteral("متن!"));
    EXPECT_EQ(store.read(bad)->note, foreign);
}

TEST_F(NoteEditorPageTest, DeletingTheOnlyNoteReturnsToTheReader)
{
    const qint64 a = addNote(QStringLiteral("تنها"), writeStoredNote(noteWith(QStringLiteral("x"))));
    ASSERT_TRUE(page.openNote(a));
    QSignalSpy navigation(&page, &ShellPage::navigationRequested);
    // No must leave the row in place, and the exact message list further down shows that it told
    // nothing either.
    answer = QMessageBox::No;
    page.deleteNote();
    EXPECT_EQ(store.count(), 1);
    answer = QMessageBox::Yes;
    page.deleteNote();
    EXPECT_EQ(store.count(), 0);
    EXPECT_EQ(messages, QStringList{QStringLiteral("|یادداشتی برای نمایش وجود ندارد!")});
    // Exactly one navigation for two delete attempts: the refused one sends none, and the one that
    // empties the store sends Back after its message.
    ASSERT_EQ(navigation.count(), 1);
    EXPECT_EQ(navigation[0][0].value<NavControl>(), NavControl::Back);
}

TEST_F(NoteEditorPageTest, DeletingOpensTheNextNote)
{
    const qint64 a = addNote(QStringLiteral("a"), writeStoredNote(noteWith(QStringLiteral("1"))));
    // The row id is not kept, because the test recognises this note by its text and title once the
    // first is gone.
    addNote(QStringLiteral("b"), writeStoredNote(noteWith(QStringLiteral("2"))));
    ASSERT_TRUE(page.openNote(a));
    answer = QMessageBox::Yes;
    page.deleteNote();
    EXPECT_EQ(bodyText(), QStringLiteral("2"));
    EXPECT_EQ(page.titleLabel()->text(), QStringLiteral("b"));
}

TEST_F(NoteEditorPageTest, SizeStepsAndASizeOutsideTheList)
{
    const qint64 a = addNote(QStringLiteral("a"), writeStoredNote(noteWith(QStringLiteral("متن"), 72)));
    ASSERT_TRUE(page.openNote(a));
    selectAll();
    // 72 is the top size, so Larger leaves it as it is. The selection survives the click, and
    // Smaller then takes the same text down one point to 71.
    QTest::mouseClick(page.tool(Tool::Larger), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(page.document().paragraphs[0].items[0].format.pointSize, 72);
    QTest::mouseClick(page.tool(Tool::Smaller), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(page.document().paragraphs[0].items[0].format.pointSize, 71);

    // The size change left the note modified, so opening the next one asks first. No lets it open
    // without saving.
    answer = QMessageBox::No;
    const qint64 b = addNote(QStringLiteral("b"), writeStoredNote(noteWith(QStringLiteral("متن"), 13)));
    ASSERT_TRUE(page.openNote(b));
    selectAll();
    EXPECT_EQ(page.sizeLabel()->text(), QStringLiteral("13"));
    // 13 is not an entry of the size list. The label still shows the true size, while the list has
    // neither a current nor a selected row, rather than the nearest size.
    EXPECT_EQ(page.sizeList()->currentItem(), nullptr);
    EXPECT_TRUE(page.sizeList()->selectedItems().isEmpty());
}

TEST_F(NoteEditorPageTest, ToolbarFollowsTheCaretWithoutApplyingAnything)
{
    // Each of the two words has four letters, so positions 0 to 4 cover the plain run at size 12
    // and 4 to 8 the bold one at 14. Position 6 below is inside the bold word and position 1
    // inside the plain one.
    NoteDocument d = noteWith(QStringLiteral("نازک"));
    NoteCharFormat bold = defaultNoteCharFormat();
    bold.bold = true;
    bold.pointSize = 14;
    d.paragraphs[0].items.push_back(NoteItem::textRun(QStringLiteral("درشت"), bold));
    const qint64 a = addNote(QStringLiteral("a"), writeStoredNote(d));
    ASSERT_TRUE(page.openNote(a));
    QTextCursor c(page.body()->document());
    c.setPosition(6);
    page.body()->setTextCursor(c);
    EXPECT_TRUE(page.isToggleDown(Tool::Bold));
    EXPECT_EQ(page.sizeLabel()->text(), QStringLiteral("14"));
    EXPECT_TRUE(page.isToggleDown(Tool::AlignRight));
    c.setPosition(1);
    page.body()->setTextCursor(c);
    EXPECT_FALSE(page.isToggleDown(Tool::Bold));
    // Setting the toolbar from the caret must not act like pressing its buttons, or merely moving
    // the caret would change the note.
    EXPECT_FALSE(page.body()->document()->isModified());

    // Bold through the toolbar, then bold again on the bold text: no new format.
    c.setPosition(0);
    c.setPosition(4, QTextCursor::KeepAnchor);
    page.body()->setTextCursor(c);
    QTest::mouseClick(page.tool(Tool::Bold), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(page.document().paragraphs[0].items[0].format.bold);
    // Equal formats share one entry in the document's collection. The count is taken once the bold
    // form of this text exists, so switching bold off and on again must find both formats there
    // and add none.
    const auto formats = page.body()->document()->allFormats().size();
    page.body()->setTextCursor(c);
    QTest::mouseClick(page.tool(Tool::Bold), Qt::LeftButton, {}, QPoint(5, 5)); // off
    QTest::mouseClick(page.tool(Tool::Bold), Qt::LeftButton, {}, QPoint(5, 5)); // on again
    EXPECT_EQ(page.body()->document()->allFormats().size(), formats);
}

TEST_F(NoteEditorPageTest, AFootnoteEditedThenLeftIsInTheBody)
{
    const qint64 a = addNote(QStringLiteral("a"), writeStoredNote(noteWith(QStringLiteral("متن اصلی"))));
    ASSERT_TRUE(page.openNote(a));
    EXPECT_FALSE(page.footnoteEditor()->isEnabled());
    EXPECT_EQ(page.footnoteEditor()->toPlainText(), NoteEditorPage::footnotePlaceholder());

    QTextCursor c(page.body()->document());
    // Position 3 is right after the first word, which has three letters.
    c.setPosition(3);
    page.body()->setTextCursor(c);
    QTest::mouseClick(page.tool(Tool::Footnote), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(page.footnoteEditor()->isEnabled());
    QTextCursor f = page.footnoteEditor()->textCursor();
    f.movePosition(QTextCursor::End);
    // The text is added at the end of what the footnote editor already holds, so the number in
    // front of it stays.
    f.insertText(QStringLiteral("منبع"));
    page.footnoteEditor()->setTextCursor(f);

    // The caret moves elsewhere in the body.
    c.setPosition(page.body()->document()->characterCount() - 1);
    // The character count includes the closing paragraph separator, so one less is the last valid
    // caret position. Moving the caret away from the footnote mark is what ends the edit and
    // disables the editor.
    page.body()->setTextCursor(c);
    EXPECT_FALSE(page.footnoteEditor()->isEnabled());
    EXPECT_TRUE(page.body()->document()->isModified());
    // The note is read from the page without a save, so the footnote text must already be part of
    // the body's document by now.
    const NoteDocument note = page.document();
    const auto places = footnotesInOrder(note);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(notePlainText(note.paragraphs[0].items[size_t(places[0].item)].footnote, 1),
              QStringLiteral("[1]. منبع"));
}

TEST_F(NoteEditorPageTest, FootnoteInsertIsOffWhileTheFootnoteEditorHasTheFocus)
{
    const qint64 a = addNote(QStringLiteral("a"), writeStoredNote(noteWith(QStringLiteral("متن"))));
    ASSERT_TRUE(page.openNote(a));
    page.show();
    // A widget has the focus only in the active window, so without showing and activating the page
    // the focus checks below would fail.
    QApplication::setActiveWindow(&page);
    QTextCursor c(page.body()->document());
    c.setPosition(1);
    page.body()->setTextCursor(c);
    QTest::mouseClick(page.tool(Tool::Footnote), Qt::LeftButton, {}, QPoint(5, 5));
    // Inserting a footnote moves the focus into its editor. The button goes off there and comes
    // back as soon as the body has the focus.
    ASSERT_TRUE(page.footnoteEditor()->hasFocus());
    EXPECT_FALSE(page.tool(Tool::Footnote)->isEnabled());
    page.body()->setFocus();
    EXPECT_TRUE(page.tool(Tool::Footnote)->isEnabled());
}

TEST(NoteEditorPageFolder, AFolderThatCannotBeMadeDoesNotStopThePage)
{
    fixtures::TempLibrary lib;
    // A plain file stands where the parent folder would have to be, so file/Note cannot be
    // created. The page is still built and reports the folder as unusable.
    QFile blocker(lib.dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    NoteEditorPage page(lib.facade->notes(), lib.dir.filePath(QStringLiteral("file/Note")));
    EXPECT_FALSE(page.notesFolderUsable());
    NoteEditorPage usable(lib.facade->notes(), lib.home.notesFolder());
    EXPECT_TRUE(usable.notesFolderUsable());
    EXPECT_TRUE(QDir(lib.home.notesFolder()).exists());
}

TEST(NotesListDialog, NewestFirstTheOpenNoteMarkedAndChosenByTitle)
{
    fixtures::TempLibrary lib;
    NoteStore store(*lib.db);
    // The notes are created at 8:00, 8:01 and 8:02, and the oldest is saved again at 8:10. Ordered
    // by last change it comes first, then the second twin, then the first twin in row 2.
    const QDateTime day(QDate(2024, 3, 20), QTime(8, 0));
    const qint64 old = store.create(QStringLiteral("قدیمی"), {}, day);
    const qint64 twinA = store.create(QStringLiteral("همنام"), {}, day.addSecs(60));
    store.create(QStringLiteral("همنام"), {}, day.addSecs(120));
    store.save(old, QByteArray("x"), day.addSecs(600));

    NotesListDialog dialog(store, twinA);
    QTableWidget *t = dialog.table();
    ASSERT_EQ(t->rowCount(), 3);
    EXPECT_EQ(t->item(0, 0)->text(), QStringLiteral("قدیمی"));
    EXPECT_EQ(t->item(0, 4)->text(), QStringLiteral("۰۸:۱۰:۰۰"));
    EXPECT_EQ(t->horizontalHeaderItem(3)->text(), QStringLiteral("تاریخ آخرین تغییر"));
    // Both twins have the same title, so the open note can be marked in the right row only by its
    // row id.
    EXPECT_EQ(t->currentRow(), 2);

    // The note is removed behind the dialog's back, while its row is still in the table.
    store.remove(old);
    dialog.chooseRow(0); // gone meanwhile: the list stays open
    EXPECT_FALSE(dialog.chosenTitle().has_value());
    dialog.chooseRow(1);
    EXPECT_EQ(dialog.chosenTitle(), QStringLiteral("همنام"));
    // The dialog hands back a title, not a row. For a shared title the lookup gives the note
    // created first.
    EXPECT_EQ(store.findByTitle(QStringLiteral("همنام")), twinA);
}

} // namespace
