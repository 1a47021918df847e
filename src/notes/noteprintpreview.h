#pragma once

#include "notes/core/notedocument.h"

#include <QDialog>
#include <QPrinter>

class DragPicture;
class PageNumberBox;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QPrintPreviewWidget;
class StateButton;
class ZoomList;

// The print preview of a note: a borderless window on its own paper, dragged by its
// background, that shows the note's printed pages (header line, body, footnotes at the foot
// of their page), turns and zooms them, and prints a range of them through the printer dialog.
class NotePrintPreview : public QDialog
{
    Q_OBJECT
public:
    NotePrintPreview(const NoteDocument &note, const QString &title, QWidget *parent = nullptr);
    ~NotePrintPreview() override;

    // Shows the preview of a note modally, centred on the screen, and destroys it on closing.
    static void open(const NoteDocument &note, const QString &title, QWidget *parent);

    // The zoom list's entries: fit width, fit page, then percentages.
    static QStringList zoomEntries();

    // Prints the pages the range boxes name on a printer already set up (the printer dialog's
    // choice, or a file in tests). A failure is told in a message box; answers success.
    bool printTo(QPrinter *printer);

    int pageCount() const;
    int currentPage() const;
    QPrintPreviewWidget *preview() const { return m_preview; }
    QLineEdit *firstPageBox() const { return m_first; }
    QLineEdit *lastPageBox() const { return m_last; }
    QLabel *zoomLabel() const { return m_zoomLabel; }
    QLabel *pageCountLabel() const { return m_count; }
    PageNumberBox *pageBox() const { return m_pageBox; }
    ZoomList *zoomList() const { return m_zoomList; }
    StateButton *button(const QString &hint) const;

    // Applies the zoom that a text of the zoom label names: "عرض", "صفحه" or "%N".
    void applyZoom(const QString &text);

    // The view that shows the pages, inside the preview.
    QGraphicsView *pagesView() const { return m_pagesView; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintPages(QPrinter *printer);
    void goTo(int page);
    void showCurrentPage();
    void keepBoxWithin(QLineEdit *box);
    void printWithDialog();

    NoteDocument m_note;
    QString m_title;
    QPrinter m_printer;
    DragPicture *m_background;
    QPrintPreviewWidget *m_preview;
    QGraphicsView *m_pagesView = nullptr;
    PageNumberBox *m_pageBox;
    QLabel *m_count;
    QLabel *m_zoomLabel;
    ZoomList *m_zoomList;
    QLineEdit *m_first;
    QLineEdit *m_last;
    QList<StateButton *> m_buttons;
    int m_pageCount = 0;
    bool m_shownOnce = false;
};
