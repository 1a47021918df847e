#pragma once

#include "notes/core/notedocument.h"
#include "notes/core/noteformatting.h"
#include "notes/core/notestore.h"
#include "notes/noteeditorart.h"
#include "widgets/shellpage.h"

#include <QColor>
#include <QMessageBox>
#include <QTextCursor>

#include <functional>
#include <map>
#include <optional>

class QLabel;
class QListWidget;
class QSplitter;
class NoteTextEdit;
class StateButton;

// The page on which the reader's notes are edited: the body editor, under it the footnote
// editor for the footnote the caret stands on, and a tool bar of formatting commands. The page
// keeps the row id of the note it opened and saves into that row only.
class NoteEditorPage : public ShellPage
{
    Q_OBJECT
public:
    // The page's questions and messages, replaceable for tests. Defaults show the program's
    // dialogs.
    struct Prompts
    {
        // A question with Yes, No and Cancel.
        std::function<QMessageBox::StandardButton(const QString &caption, const QString &text)> ask;
        std::function<void(QMessageBox::Icon icon, const QString &caption, const QString &text)> tell;
        // The colour dialog starting at `start`; nothing on Cancel.
        std::function<std::optional<QColor>(const QColor &start)> chooseColour;
        // The notes list; the chosen note's title, nothing when none was chosen.
        std::function<std::optional<QString>(std::optional<qint64> openNote)> chooseNote;
    };

    // notesFolder is where exports go; it is made when missing (a message when that fails).
    NoteEditorPage(NoteStore &notes, const QString &notesFolder, QWidget *parent = nullptr);
    ~NoteEditorPage() override;

    void setPrompts(const Prompts &prompts);

    bool hasNotes() const;
    // Opens the note of rowId after the unsaved-changes question; false when the reader
    // cancelled or there is no such note.
    bool openNote(qint64 rowId);
    // The note most recently changed, as the reader page's notes button opens it.
    bool openNewest();
    bool save();
    void deleteNote();
    // The unsaved-changes question: true to go on (saved, or not to be saved).
    bool confirmLeaving();

    std::optional<qint64> openRowId() const { return m_rowId; }
    bool notesFolderUsable() const { return m_notesFolderUsable; }
    QString notesFolder() const { return m_notesFolder; }

    // The open note as it stands in the editor (export and print read it), and parts for tests.
    NoteTextEdit *body() const { return m_body; }
    NoteTextEdit *footnoteEditor() const { return m_footnote; }
    StateButton *tool(noteart::Tool tool) const;
    StateButton *backButton() const { return m_back; }
    QLabel *fontLabel() const { return m_fontLabel; }
    QLabel *sizeLabel() const { return m_sizeLabel; }
    QLabel *titleLabel() const { return m_title; }
    QListWidget *fontList() const { return m_fontList; }
    QListWidget *sizeList() const { return m_sizeList; }
    bool isToggleDown(noteart::Tool tool) const;
    NoteDocument document() const;

    static QString footnotePlaceholder();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildTools();
    void buildEditors();
    void buildLists();
    void loadDocument(const NoteDocument &note);
    void resetDocument();

    void toggle(noteart::Tool tool);
    void setToggle(noteart::Tool tool, bool down);
    void alignBy(noteart::Tool tool);
    void textConversion(TextConversion conversion);
    void textConversionWith(TextConversion conversion, const TextConversionValues &values);
    void paragraphConversion(ParagraphConversion conversion, const QColor &background = QColor());
    void chooseTextColour();
    void chooseTextBackground();
    void chooseParagraphBackground();
    void insertPageBreak();
    void removePageBreak();
    void insertFootnote();
    void enableFootnoteButton(bool enabled);
    void fontChosen();
    void sizeChosen();
    void hideLists();

    void bodyCaretMoved();
    void activateFootnote(int position);
    void commitFootnote();
    void deactivateFootnote(bool force = false);
    bool footnoteIsActive() const;
    void syncToolbar();

    NoteTextEdit *activeEditor() const { return m_activeEditor; }
    QString displayFamily(const QString &family) const;
    void focusActiveEditor();
    void leave();

    NoteStore &m_store;
    Prompts m_prompts;
    QString m_notesFolder;
    bool m_notesFolderUsable = false;

    std::optional<qint64> m_rowId;  // the open note's own row
    // The open note could not be read: its stored bytes must not be overwritten.
    bool m_unreadable = false;

    NoteTextEdit *m_body = nullptr;
    NoteTextEdit *m_footnote = nullptr;
    NoteTextEdit *m_activeEditor = nullptr;
    QSplitter *m_splitter = nullptr;
    QTextCursor m_activeFootnote; // selects the footnote's object character in the body

    QPixmap m_ground;
    std::map<noteart::Tool, StateButton *> m_tools;
    std::map<noteart::Tool, bool> m_toggles;
    StateButton *m_back = nullptr;
    QLabel *m_fontLabel = nullptr;
    QLabel *m_sizeLabel = nullptr;
    QLabel *m_title = nullptr;
    QListWidget *m_fontList = nullptr;
    QListWidget *m_sizeList = nullptr;

    // The toolbar's own state, as its commands read it.
    QString m_fontName;
    int m_fontSize = 12;
    bool m_ignoreChanges = false;
};
