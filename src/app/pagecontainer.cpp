/*
 * Swaps pages by hiding one and showing the next, and for a blend covers them with an overlay of
 * two still pictures. The new page is already current and in place beneath the overlay while the
 * animation runs. The animation only lowers the old picture's share from 1 to 0, and its end hides
 * the overlay.
 */
#include "app/pagecontainer.h"

#include "widgets/shellpage.h"

#include <QPainter>
#include <QVariantAnimation>

// Lies over the pages during a blend: the new page's picture, with the old page's picture
// fading out on top of it.
class PageContainer::Fade : public QWidget
{
public:
    explicit Fade(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
    QPixmap from;
    QPixmap to;
    qreal oldShare = 1.0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawPixmap(0, 0, to);
        // At an `oldShare` of 0.25 the old picture adds a quarter and the new one shows through
        // with three quarters.
        p.setOpacity(oldShare);
        p.drawPixmap(0, 0, from);
    }
};

PageContainer::PageContainer(QWidget *parent)
    : QWidget(parent), m_fade(new Fade(this)), m_blend(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_blend->setStartValue(1.0);
    m_blend->setEndValue(0.0);
    m_blend->setDuration(blendDuration);
    connect(m_blend, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_fade->oldShare = value.toReal();
        m_fade->update();
    });
    connect(m_blend, &QVariantAnimation::finished, this, &PageContainer::finishBlend);
}

void PageContainer::addPage(ShellPage *page)
{
    page->setParent(this);
    page->move(0, 0);
    page->hide();
    m_pages << page;
    // A newly parented page lands on top of its siblings, so the overlay is lifted again.
    m_fade->raise();
}

ShellPage *PageContainer::page(PageId id) const
{
    for (ShellPage *page : m_pages) {
        if (page->pageId() == id)
            return page;
    }
    return nullptr;
}

bool PageContainer::isBlending() const
{
    return m_blend->state() == QAbstractAnimation::Running;
}

void PageContainer::switchTo(ShellPage *page, Transition transition)
{
    if (!page || page == m_current)
        return;
    if (isBlending()) {
        // Stopping before the end does not emit finished(), so the clean-up is called by hand. It
        // must come before grab(), or the half-faded overlay would be in the picture.
        m_blend->stop();
        finishBlend();
    }

    QPixmap start;
    if (transition == Transition::Blend && m_current)
        start = grab();

    // Holds back painting until the overlay is in place, so that the new page does not flash up
    // before the fade.
    setUpdatesEnabled(false);
    if (m_current)
        m_current->hide();
    m_current = page;
    page->setGeometry(rect());
    page->show();
    QWidget *focus = page->focusWidget();
    (focus ? focus : page)->setFocus(Qt::OtherFocusReason);

    // `start` stays null for NoFlick and for the first page, which has nothing to fade from.
    if (!start.isNull()) {
        m_fade->from = start;
        // Taken after setGeometry(), so the picture has the page's final size.
        m_fade->to = page->grab();
        m_fade->oldShare = 1.0;
        m_fade->setGeometry(rect());
        m_fade->show();
        m_fade->raise();
    }
    setUpdatesEnabled(true);

    Q_EMIT switched(page, transition);
    if (!start.isNull())
        m_blend->start();
}

void PageContainer::finishBlend()
{
    m_fade->hide();
    // Frees both pictures, each as large as the container.
    m_fade->from = QPixmap();
    m_fade->to = QPixmap();
    Q_EMIT blendFinished();
}
