#pragma once

#include <QTextEdit>

// One of the note editor's two editors: right to left, page breaks drawn as a dashed rule over
// the paragraph they start, a right click drops the selection instead of opening a menu, and
// copying keeps the note's own form (footnotes, pictures) beside the plain text and picture
// forms. Pasted pictures become picture items of the note.
class NoteTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit NoteTextEdit(QWidget *parent = nullptr);

    static constexpr const char *kNoteMimeType = "application/x-ruvo-note";

Q_SIGNALS:
    void focusEntered();
    void focusLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};
