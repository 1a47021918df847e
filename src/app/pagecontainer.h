#pragma once

#include "app/core/navigation.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;
class ShellPage;

// The shell's page container: holds every page, shows exactly one at a time, and swaps them
// either at once or with a one-second cross-fade from a picture of the old page.
class PageContainer : public QWidget
{
    Q_OBJECT
public:
    static constexpr int blendDuration = 1000; // ms

    explicit PageContainer(QWidget *parent = nullptr);

    void addPage(ShellPage *page); // hidden until switched to
    ShellPage *page(PageId id) const;
    ShellPage *currentPage() const { return m_current; }

    // Shows `page` instead of the current one. The old page is hidden, not destroyed; the
    // keyboard focus moves to the new page's active control. A switch to the current page
    // does nothing.
    void switchTo(ShellPage *page, Transition transition);
    bool isBlending() const;

Q_SIGNALS:
    void switched(ShellPage *page, Transition transition);
    void blendFinished();

private:
    class Fade;
    void finishBlend();

    QList<ShellPage *> m_pages;
    QPointer<ShellPage> m_current;
    Fade *m_fade;
    QVariantAnimation *m_blend;
};
