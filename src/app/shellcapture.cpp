/*
 * Turns the text selected in a PDF view into a note. A capture request from the reader page leads
 * to capture(), which reads the selected text, hands it to the shared dialog with its page number
 * and book, and opens the saved note in the editor. Each early exit comes before the dialog is
 * touched, so a failed capture leaves it as it was.
 */
#include "app/shellcapture.h"

#include "app/messagebox.h"
#include "app/waitcursor.h"
#include "notes/core/capturetext.h"
#include "notes/noteeditorpage.h"
#include "notes/savetonotedialog.h"
#include "reader/pdf/pdfdocument.h"
#include "reader/pdfview.h"
#include "reader/readerpage.h"

ShellCapture::ShellCapture(ReaderPage *reader, SaveToNoteDialog *dialog, NoteEditorPage *editor,
                           QObject *parent)
    : QObject(parent), m_reader(reader), m_dialog(dialog), m_editor(editor)
{
    connect(m_reader, &ReaderPage::captureRequested, this, &ShellCapture::capture);
}

QString ShellCapture::noSelectionText()
{
    return QStringLiteral("متنی برای یادداشت برداری انتخاب نشده است");
}

QString ShellCapture::pageTooFullText()
{
    return QStringLiteral("متن این صفحه بیش از اندازه‌ای است که برنامه بتواند آن را بخواند؛ "
                          "یادداشت برداری از این صفحه ممکن نیست.");
}

void ShellCapture::capture(PdfView *view)
{
    if (!m_reader->pdfLoaded() || !view || !view->document())
        return;
    QWidget *over = view->window();
    const PageRect selection = view->selection();
    // Page 0 means nothing is selected; the rectangle is not looked at then.
    if (!selection.page) {
        message(over, QMessageBox::Warning, noSelectionText());
        return;
    }
    const int page = selection.page;
    QString text;
    bool tooFull = false;
    {
        // The block ends the wait cursor before a message box or the dialog opens. A page that
        // cannot be had leaves `text` empty, so the capture ends silently.
        WaitCursor wait;
        const std::unique_ptr<PdfPage> pdfPage = view->document()->page(page);
        tooFull = pdfPage && pdfPage->hasTooManyGlyphs();
        if (pdfPage && !tooFull)
            text = captureText(pdfPage->text(selection.rect));
    }
    if (tooFull) {
        message(over, QMessageBox::Information, pageTooFullText());
        return;
    }
    if (text.isEmpty())
        return;

    // The page cited is the selection's own: in the continuous view the page called current is
    // often another one.
    m_dialog->setCapture(text, page, m_reader->bookInfo());
    if (m_runDialog) {
        m_runDialog(m_dialog);
    } else {
        // Over the window the capture came from (the full-screen view lies over the shell).
        QWidget *home = m_dialog->parentWidget();
        // setParent() with one argument would reset the window flags and embed the dialog in
        // `over` as a plain child; passing the flags keeps it a window.
        m_dialog->setParent(over, m_dialog->windowFlags());
        m_dialog->exec();
        // Back to its former parent, so that it is not deleted together with `over`.
        m_dialog->setParent(home, m_dialog->windowFlags());
    }
    if (const auto saved = m_dialog->savedRowId())
        m_editor->openNote(*saved);
}

void ShellCapture::message(QWidget *over, QMessageBox::Icon icon, const QString &text)
{
    if (m_message)
        m_message(icon, text);
    else
        showMessageBox(over, icon, text);
}
