/*
 * Feeds mouse, hover and enabled changes to the state model and plays back the steps it returns:
 * Paint and Draw show a picture at once, Fire emits a signal. The pixmaps stay here, indexed by
 * ButtonPicture, while the model is told their sizes. Handlers run in the middle of this playback
 * and may delete the button or open a modal window; the result of run reveals the first, the
 * activation counter the second.
 */
#include "widgets/statebutton.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

StateButton::StateButton(QWidget *parent) : QWidget(parent)
{
    resize(StateButtonModel::initialSize);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StateButton::setPictures(const ButtonPictures &pictures)
{
    setBitmapOver(pictures.over);
    setBitmapDown(pictures.down);
    setBitmapUp(pictures.up);
    setBitmapDisabled(pictures.disabled);
    setBitmap(pictures.normal);
}

void StateButton::setBitmap(const QPixmap &picture)
{
    setPicture(ButtonPicture::Normal, picture);
    // A null picture leaves the button at its present size.
    if (!picture.isNull())
        resize(picture.size());
}

void StateButton::setBitmapOver(const QPixmap &picture) { setPicture(ButtonPicture::Over, picture); }
void StateButton::setBitmapDown(const QPixmap &picture) { setPicture(ButtonPicture::Down, picture); }
void StateButton::setBitmapUp(const QPixmap &picture) { setPicture(ButtonPicture::Up, picture); }

void StateButton::setBitmapDisabled(const QPixmap &picture)
{
    setPicture(ButtonPicture::Disabled, picture);
    if (!isEnabled())
        resizeTo(ButtonPicture::Disabled);
}

void StateButton::setPicture(ButtonPicture which, const QPixmap &picture)
{
    m_pictures[static_cast<int>(which)] = picture;
    // A null picture is passed on as an invalid QSize, not as the 0 by 0 that the pixmap itself
    // would report.
    m_model.setPictureSize(which, picture.isNull() ? QSize() : picture.size());
    update();
}

const QPixmap &StateButton::picture(ButtonPicture which) const
{
    return m_pictures[static_cast<int>(which)];
}

void StateButton::resizeTo(ButtonPicture which)
{
    if (m_model.has(which))
        resize(m_model.pictureSize(which));
}

void StateButton::paintEvent(QPaintEvent *)
{
    // A Draw step's picture takes precedence over the model's for that one repaint.
    std::optional<ButtonPicture> which = m_drawOnce ? m_drawOnce : m_model.paintedPicture();
    m_showsNothing = !which || !m_model.has(*which);
    if (m_showsNothing)
        return; // nothing set yet: the parent shows through
    m_shown = *which;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture(*which));
}

bool StateButton::run(const ButtonSteps &steps, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers, const QPoint &pos)
{
    // Becomes null if a signal handler deletes the button. It is checked before each step touches
    // a member, and once more at the end for the last step.
    const QPointer<StateButton> alive(this);
    for (const ButtonStep &step : steps) {
        if (!alive)
            return false;
        switch (step.kind) {
        case ButtonStep::Paint:
            if (const auto which = m_model.paintedPicture())
                resizeTo(*which);
            // Painted at once, not queued: the next step may fire a handler that blocks for long,
            // and the new look must be visible by then.
            repaint();
            break;
        case ButtonStep::Draw:
            resizeTo(step.picture);
            // Holds only during the immediate repaint below; a queued update would run after the
            // reset and miss this picture.
            m_drawOnce = step.picture;
            repaint();
            m_drawOnce.reset();
            break;
        case ButtonStep::Fire:
            switch (step.event) {
            case ButtonEvent::Click: Q_EMIT clicked(); break;
            case ButtonEvent::MouseDown: Q_EMIT mouseDown(button, modifiers, pos); break;
            case ButtonEvent::MouseUp: Q_EMIT mouseUp(button, modifiers, pos); break;
            case ButtonEvent::Enter: Q_EMIT mouseEntered(); break;
            case ButtonEvent::Leave: Q_EMIT mouseLeft(); break;
            }
            break;
        }
    }
    return alive;
}

void StateButton::mousePressEvent(QMouseEvent *event)
{
    const bool left = event->button() == Qt::LeftButton;
    if (left)
        m_pressed = true;
    run(m_model.press(left), event->button(), event->modifiers(), event->position().toPoint());
}

void StateButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is a press like any other.
    mousePressEvent(event);
}

bool StateButton::pointerIsOverThis(const QPoint &pos) const
{
    if (!rect().contains(pos))
        return false;
    // Asks the window which child lies at this point, so a sibling covering the button here makes
    // the answer false.
    const QWidget *top = window();
    return top->childAt(mapTo(top, pos)) == this;
}

void StateButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool left = event->button() == Qt::LeftButton;
    const QPoint pos = event->position().toPoint();
    const bool over = pointerIsOverThis(pos);
    if (left && m_pressed) {
        m_pressed = false;
        // Taken before the click fires. If a handler opens a modal window, its closing activates
        // this window again and event() raises the count, say from 3 to 4, so the comparison below
        // sees the difference.
        const int activations = m_activations;
        // The click's steps run before those of the release. When they return false the button is
        // gone, and no member may be touched.
        if (over && !run(m_model.click()))
            return;
        if (activations != m_activations) {
            // The click opened a modal window, which has closed again: the pointer has moved
            // meanwhile without this button being told, so it is asked where it is now.
            const bool stillOver = pointerIsOverThis(mapFromGlobal(QCursor::pos()));
            if (!run(m_model.release(left, stillOver), event->button(), event->modifiers(), pos))
                return;
            if (!stillOver)
                run(m_model.leave());
            // The release has been handled above and must not run a second time below.
            return;
        }
    }
    // Reached for other buttons, for a left release without a remembered press, and after an
    // ordinary click. The position is tested afresh, as a click handler may have moved or covered
    // the button.
    run(m_model.release(left, pointerIsOverThis(pos)), event->button(), event->modifiers(), pos);
}

bool StateButton::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        ++m_activations;
        // Back from another window: a hover or pressed look left from before goes.
        if (m_shown != ButtonPicture::Normal && !pointerIsOverThis(mapFromGlobal(QCursor::pos()))) {
            // Forgets the press, so that a left release arriving later does not count as a click.
            m_pressed = false;
            run(m_model.leave());
        }
    }
    return QWidget::event(event);
}

void StateButton::enterEvent(QEnterEvent *)
{
    run(m_model.enter());
}

void StateButton::leaveEvent(QEvent *)
{
    run(m_model.leave());
}

void StateButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        // The model must know the new state before it is asked for the picture to size by.
        m_model.setEnabled(isEnabled());
        // Disabling the button during a press drops the pending click.
        if (!isEnabled())
            m_pressed = false;
        if (const auto which = m_model.paintedPicture())
            resizeTo(*which);
        update();
    }
    QWidget::changeEvent(event);
}
