#pragma once

#include <QMessageBox>
#include <QObject>

#include <functional>

class NoteEditorPage;
class PdfView;
class ReaderPage;
class SaveToNoteDialog;

// Taking the selected text of a page into a note: the capture buttons of the reader page and of
// the full-screen view. The selection's text is read through the PDF engine, normalised,
// folded and its line breaks repaired (captureText()), then handed with the selection's page to
// the save-to-note dialog. After a save the note editor holds the saved note, so that it is the
// note shown when the editor is next opened.
class ShellCapture : public QObject
{
    Q_OBJECT
public:
    ShellCapture(ReaderPage *reader, SaveToNoteDialog *dialog, NoteEditorPage *editor,
                 QObject *parent = nullptr);

    // The capture of `view`'s selection. Nothing without an open publication; a warning without
    // a selection; nothing more when the selection holds no text.
    void capture(PdfView *view);

    static QString noSelectionText();
    static QString pageTooFullText();

    // Message boxes go through here; tests replace it to read them without a modal box.
    using MessageSink = std::function<void(QMessageBox::Icon icon, const QString &text)>;
    void setMessageSink(MessageSink sink) { m_message = std::move(sink); }
    // Shows the dialog; tests replace it to work the dialog without a modal loop.
    using DialogRunner = std::function<void(SaveToNoteDialog *dialog)>;
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

private:
    void message(QWidget *over, QMessageBox::Icon icon, const QString &text);

    ReaderPage *m_reader;
    SaveToNoteDialog *m_dialog;
    NoteEditorPage *m_editor;
    MessageSink m_message;
    DialogRunner m_runDialog;
};
