/*
 * Lays four picture buttons over one background picture and turns their clicks into signals. Three
 * clicks become navigation requests, while the update button has a signal of its own because it
 * leads to no page in the navigation table. An event filter on the background reports the first
 * paint once.
 */
#include "app/frontpage.h"

#include "look/artwork.h"
#include "widgets/picturelabel.h"
#include "widgets/statebutton.h"

#include <QEvent>

// The background is created first, and siblings stack in order of creation, so the buttons lie
// above it. Members are initialised in the order of their declaration in the class, so
// m_background must stay declared before the buttons.
FrontPage::FrontPage(QWidget *parent)
    : ShellPage(PageId::Front, parent),
      m_background(new PictureLabel(this)),
      m_library(new StateButton(this)),
      m_about(new StateButton(this)),
      m_guide(new StateButton(this)),
      m_update(new StateButton(this))
{
    const art::FrontPageArt art = art::frontPage();
    m_background->setPicture(art.background);
    m_background->installEventFilter(this); // the picture covers the page, which gets no paint

    struct Button
    {
        StateButton *button;
        // A reference into the local `art`, so these entries are usable only inside the
        // constructor.
        const ButtonPictures &pictures;
        QRect place;
        QString hint;
    };
    const Button buttons[] = {
        {m_library, art.library, art::front::library, QStringLiteral("ورود به نمایه آثار")},
        {m_about, art.aboutPublisher, art::front::aboutPublisher,
         QStringLiteral("درباره نشر تاوو بیشتر بدانیم")},
        {m_guide, art.guide, art::front::guide, QStringLiteral("راهنمای استفاده از برنامه")},
        {m_update, art.update, art::front::update,
         QStringLiteral("بروزرسانی نرم افزار با آثار منتشره جدید")},
    };
    for (const Button &b : buttons) {
        b.button->setPictures(b.pictures);
        // Only the corner of the place is used here; its width and height are not applied.
        b.button->move(b.place.topLeft());
        b.button->setToolTip(b.hint);
    }
    m_update->setEnabled(false);

    connect(m_library, &StateButton::clicked, this,
            [this] { Q_EMIT navigationRequested(NavControl::Library); });
    connect(m_about, &StateButton::clicked, this,
            [this] { Q_EMIT navigationRequested(NavControl::AboutPublisher); });
    connect(m_guide, &StateButton::clicked, this,
            [this] { Q_EMIT navigationRequested(NavControl::Guide); });
    connect(m_update, &StateButton::clicked, this, &FrontPage::updateRequested);
}

// The filter runs before the label handles the event, so firstPainted() is emitted just before the
// picture is drawn. Passing the event on to the base class lets the drawing go ahead.
bool FrontPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_background && event->type() == QEvent::Paint && !m_painted) {
        // Set before the signal, so that a paint caused by a connected slot cannot emit it again.
        m_painted = true;
        Q_EMIT firstPainted();
    }
    return ShellPage::eventFilter(watched, event);
}
