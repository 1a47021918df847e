#pragma once

#include "reader/core/openbookinfo.h"

#include <QDialog>
#include <QMessageBox>

#include <functional>
#include <optional>

class DragPicture;
class Library;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class StateButton;

// The save-to-note dialog: a captured passage goes into a new note, at the end of an existing
// one or in place of its content, with a footnote citing the publication and page. A borderless
// 350 x 150 window on its own picture, dragged by it; made once and shown modally for each
// capture.
class SaveToNoteDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SaveToNoteDialog(Library &library, QWidget *parent = nullptr);

    // The hand-over before each showing: the captured text (captureText()), the page it was
    // taken from and the publication it was taken from.
    void setCapture(const QString &note, int page, const OpenBookInfo &book);
    QString note() const { return m_note; }
    int page() const { return m_page; }
    QString citation() const;

    // The note the last showing saved into; none when it was closed without saving.
    std::optional<qint64> savedRowId() const { return m_saved; }

    // The height of the list of notes for `names` names: at most three rows show at once.
    static int listHeight(int names);
    static constexpr int listItemHeight = 14;

    // The messages: an unreadable note, a failed save.
    static QString unreadableNoteText(const QString &name);
    static QString saveFailedText();

    // Message boxes go through here; tests replace it to read them without a modal box.
    using MessageSink = std::function<void(QMessageBox::Icon icon, const QString &text)>;
    void setMessageSink(MessageSink sink) { m_message = std::move(sink); }

    // Saves as the save button does; false when the dialog stays open.
    bool save();
    void toggleNameList();
    void takeListedName();

    QLineEdit *nameEdit() const { return m_name; }
    QListWidget *nameList() const { return m_list; }
    StateButton *listButton() const { return m_listButton; }
    QRadioButton *appendButton() const { return m_append; }
    QRadioButton *replaceButton() const { return m_replace; }
    QCheckBox *newPageBox() const { return m_newPage; }
    StateButton *saveButton() const { return m_save; }
    StateButton *cancelButton() const { return m_cancel; }
    StateButton *closeButton() const { return m_close; }
    DragPicture *picture() const { return m_picture; }

Q_SIGNALS:
    void noteSaved(qint64 rowId);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillNames();
    void message(QMessageBox::Icon icon, const QString &text);

    Library &m_library;
    QString m_note;
    int m_page = 0;
    OpenBookInfo m_book;
    std::optional<qint64> m_saved;
    MessageSink m_message;

    DragPicture *m_picture;
    StateButton *m_close;
    QLineEdit *m_name;
    StateButton *m_listButton;
    QListWidget *m_list;
    QRadioButton *m_append;
    QRadioButton *m_replace;
    QCheckBox *m_newPage;
    StateButton *m_save;
    StateButton *m_cancel;
};
