/*
 * Presses the editor's Print button on an open two-page note and looks at the modal preview that
 * appears. The preview is read and closed from a timer callback, and the values it leaves behind
 * are checked after the click returns.
 */
#include "notes/noteeditorpage.h"

#include "notes/core/notestore.h"
#include "notes/core/notestoredform.h"
#include "notes/core/richnote.h"
#include "notes/noteprintpreview.h"
#include "support/fixtures.h"
#include "widgets/statebutton.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(NoteEditorPrint, ThePrintButtonPreviewsTheOpenNoteUnderItsTitle)
{
    fixtures::TempLibrary lib;
    NoteStore store(*lib.db);
    const qint64 row = store.create(QStringLiteral("یادداشت چاپی"),
                                    writeStoredNote(richnote::everyProperty()),
                                    QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    NoteEditorPage page(store, lib.home.notesFolder());
    ASSERT_TRUE(page.openNote(row));

    QString title;
    int pages = 0;
    // The click does not return while the preview is open, so the timer has to be queued first. It
    // then fires inside the preview's own event loop.
    QTimer::singleShot(0, [&] {
        auto *preview = qobject_cast<NotePrintPreview *>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        title = preview->windowTitle();
        pages = preview->pageCount();
        preview->close();
    });
    Q_EMIT page.tool(noteart::Tool::Print)->clicked();
    EXPECT_EQ(title, QStringLiteral("یادداشت چاپی"));
    EXPECT_EQ(pages, 2); // the page break starts a second page
}

} // namespace
