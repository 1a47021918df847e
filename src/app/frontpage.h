#pragma once

#include "widgets/shellpage.h"

class PictureLabel;
class StateButton;

// The front page: one picture with the four buttons that lead to the library, the page about
// the publisher, the help page and the update list.
class FrontPage : public ShellPage
{
    Q_OBJECT
public:
    explicit FrontPage(QWidget *parent = nullptr);

    StateButton *libraryButton() const { return m_library; }
    StateButton *aboutButton() const { return m_about; }
    StateButton *guideButton() const { return m_guide; }
    // Disabled at start; enabled by the update check once new publications are on offer.
    StateButton *updateButton() const { return m_update; }

Q_SIGNALS:
    void updateRequested();
    // Once, while the page's picture is painted the first time.
    void firstPainted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_painted = false;
    PictureLabel *m_background;
    StateButton *m_library;
    StateButton *m_about;
    StateButton *m_guide;
    StateButton *m_update;
};
