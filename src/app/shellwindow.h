#pragma once

#include "app/core/navigation.h"

#include <QWidget>

class AboutPublisherPage;
class DragPicture;
class FrontPage;
class HelpPage;
class HotSpot;
class Library;
class NoteEditorPage;
class PageContainer;
class ReaderPage;
class ReaderWithPanels;
class SaveToNoteDialog;
class ShellCapture;
class ShellPage;
class ShellUpdates;
class StateButton;

// What the shell needs to build its pages.
struct ShellContent
{
    QString aboutDocument; // the publisher's document file
    QString guideHtml;     // the user guide's text
};

// The program's one main window: borderless, 1024 x 728, right to left. A picture strip on top
// serves as title bar (drag, minimise, close, and a quiet spot that opens the about box); below
// it, the page container holds every page of the program.
class ShellWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr QSize windowSize{1024, 728};

    // The pages read the library through `library`, which must outlive the window.
    ShellWindow(const ShellContent &content, Library &library, QWidget *parent = nullptr);

    PageContainer *pages() const { return m_pages; }
    ReaderPage *readerPage() const { return m_reader; }
    // The reader page's side panels, made by the shell.
    ReaderWithPanels *readerPanels() const { return m_readerWithPanels; }
    NoteEditorPage *noteEditorPage() const { return m_noteEditor; }
    SaveToNoteDialog *saveToNoteDialog() const { return m_saveToNote; }
    ShellCapture *capture() const { return m_capture; }
    FrontPage *frontPage() const { return m_front; }
    AboutPublisherPage *aboutPublisherPage() const { return m_aboutPublisher; }
    HelpPage *helpPage() const { return m_help; }
    DragPicture *titleStrip() const { return m_strip; }
    StateButton *minimiseButton() const { return m_minimise; }
    StateButton *closeButton() const { return m_close; }
    HotSpot *aboutSpot() const { return m_aboutSpot; }

    void switchTo(PageId page, Transition transition);

    // The update check and its list; until it is set, the update button only switches itself off.
    void setUpdates(ShellUpdates *updates) { m_updates = updates; }

public Q_SLOTS:
    // The front page's update button: the update list of the update check, once it exists.
    void showUpdateList();
    void openAboutBox();
    // The reader page's notes button: the note editor on the current note, when there is one.
    void openNotes();

Q_SIGNALS:
    // After the first showing has put the front page up.
    void frontPageShown();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void addPage(ShellPage *page);

    DragPicture *m_strip;
    StateButton *m_minimise;
    StateButton *m_close;
    HotSpot *m_aboutSpot;
    PageContainer *m_pages;
    SaveToNoteDialog *m_saveToNote;
    ShellCapture *m_capture;
    ReaderPage *m_reader;
    ReaderWithPanels *m_readerWithPanels;
    NoteEditorPage *m_noteEditor;
    FrontPage *m_front;
    AboutPublisherPage *m_aboutPublisher;
    HelpPage *m_help;
    ShellUpdates *m_updates = nullptr;
    bool m_shownOnce = false;
};
