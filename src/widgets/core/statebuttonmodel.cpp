/*
 * Turns pointer and click inputs into ordered steps, changing the state at once and leaving the
 * drawing to the caller. enter(), leave() and press() change the current picture through become(),
 * whereas release() only asks for a passing draw. A missing picture drops or replaces the drawing
 * step but never the event.
 */
#include "widgets/core/statebuttonmodel.h"

// Only the field that the kind uses is compared, so two Paint steps are equal whatever their event
// and picture hold.
bool ButtonStep::operator==(const ButtonStep &o) const
{
    if (kind != o.kind)
        return false;
    if (kind == Fire)
        return event == o.event;
    if (kind == Draw)
        return picture == o.picture;
    return true;
}

void StateButtonModel::setPictureSize(ButtonPicture picture, const QSize &size)
{
    m_sizes[static_cast<int>(picture)] = size;
    if (picture == ButtonPicture::Normal) {
        m_current = ButtonPicture::Normal;
        // An empty normal picture clears the flag, so nothing counts as current until a later
        // input or a usable normal picture sets it.
        m_hasCurrent = has(ButtonPicture::Normal);
    }
}

QSize StateButtonModel::pictureSize(ButtonPicture picture) const
{
    return m_sizes[static_cast<int>(picture)];
}

bool StateButtonModel::has(ButtonPicture picture) const
{
    // The width alone decides, and a default QSize has width -1, so pictures never set count as
    // missing.
    return pictureSize(picture).width() > 0;
}

std::optional<ButtonPicture> StateButtonModel::paintedPicture()
{
    if (!m_hasCurrent && has(ButtonPicture::Normal)) {
        m_current = ButtonPicture::Normal;
        m_hasCurrent = true;
    }
    // m_current is left alone here, so enabling the button again brings back the picture it had
    // before.
    if (!m_enabled && has(ButtonPicture::Disabled))
        return ButtonPicture::Disabled;
    if (m_hasCurrent)
        return m_current;
    return std::nullopt;
}

ButtonSteps StateButtonModel::become(ButtonPicture picture)
{
    m_current = picture;
    m_hasCurrent = true;
    // The step names no picture: the widget asks paintedPicture() when it carries the step out.
    return {ButtonStep::paint()};
}

ButtonSteps StateButtonModel::enter()
{
    ButtonSteps steps;
    if (m_enabled && has(ButtonPicture::Over))
        steps = become(ButtonPicture::Over);
    // The event is fired even when the button is disabled or has no hover picture.
    steps << ButtonStep::fire(ButtonEvent::Enter);
    return steps;
}

ButtonSteps StateButtonModel::leave()
{
    ButtonSteps steps;
    if (m_enabled && has(ButtonPicture::Normal))
        steps = become(ButtonPicture::Normal);
    steps << ButtonStep::fire(ButtonEvent::Leave);
    return steps;
}

ButtonSteps StateButtonModel::press(bool leftButton)
{
    if (!leftButton || !m_enabled)
        return {};
    // The event comes before the picture here, the reverse of enter() and leave().
    ButtonSteps steps{ButtonStep::fire(ButtonEvent::MouseDown)};
    if (has(ButtonPicture::Down))
        steps << become(ButtonPicture::Down);
    return steps;
}

ButtonSteps StateButtonModel::click()
{
    // The repaint uses the current picture. After a press that set Down and a release that drew
    // Up, this step paints Down again, because release() left m_current unchanged.
    ButtonSteps steps{ButtonStep::paint()};
    if (m_enabled)
        steps << ButtonStep::fire(ButtonEvent::Click);
    return steps;
}

ButtonSteps StateButtonModel::release(bool leftButton, bool overThisButton)
{
    if (!leftButton || !m_enabled)
        return {};
    ButtonSteps steps{ButtonStep::fire(ButtonEvent::MouseUp)};
    // Without a released picture the hover picture stands in for it, under the same rule:
    // shown while the pointer is still over the button, the normal picture otherwise.
    const ButtonPicture released = has(ButtonPicture::Up) ? ButtonPicture::Up : ButtonPicture::Over;
    // With neither Up nor Over available, the normal picture is drawn even with the pointer on the
    // button. With no normal picture either, only the event remains.
    if (overThisButton && has(released))
        steps << ButtonStep::draw(released);
    else if (has(ButtonPicture::Normal))
        steps << ButtonStep::draw(ButtonPicture::Normal);
    return steps;
}
