#pragma once

#include <QSize>
#include <QVector>
#include <array>
#include <optional>

// The behaviour of the program's picture button, kept apart from the widget so that every row
// of its state table can be driven without a screen. The model knows only the sizes of the five
// pictures (a picture is empty when its width is 0), which picture is current, and whether the
// button is enabled; each input returns the steps the widget carries out in order.

enum class ButtonPicture { Normal, Over, Down, Up, Disabled };
enum class ButtonEvent { MouseDown, MouseUp, Click, Enter, Leave };

struct ButtonStep
{
    enum Kind {
        Fire,  // emit `event`
        Paint, // resize to paintedPicture() and draw it now
        Draw,  // resize to `picture` and draw it now, leaving the current picture as it is
    };
    Kind kind;
    ButtonEvent event = ButtonEvent::Click;
    ButtonPicture picture = ButtonPicture::Normal;

    static ButtonStep fire(ButtonEvent e) { return {Fire, e, ButtonPicture::Normal}; }
    static ButtonStep paint() { return {Paint, ButtonEvent::Click, ButtonPicture::Normal}; }
    static ButtonStep draw(ButtonPicture p) { return {Draw, ButtonEvent::Click, p}; }
    bool operator==(const ButtonStep &o) const;
};
using ButtonSteps = QVector<ButtonStep>;

class StateButtonModel
{
public:
    static constexpr QSize initialSize{50, 50};

    // Setting the normal picture also makes it the current one; the widget resizes to it.
    void setPictureSize(ButtonPicture picture, const QSize &size);
    QSize pictureSize(ButtonPicture picture) const;
    bool has(ButtonPicture picture) const;

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // The picture shown now.
    ButtonPicture current() const { return m_current; }

    // What painting draws now: the disabled picture while disabled (when there is one), else
    // the current picture, which becomes the normal one when still empty. Nothing while no
    // picture applies.
    std::optional<ButtonPicture> paintedPicture();

    ButtonSteps enter();
    ButtonSteps leave();
    ButtonSteps press(bool leftButton);
    ButtonSteps click();
    // `overThisButton`: the control under the pointer at the release is this button.
    ButtonSteps release(bool leftButton, bool overThisButton);

private:
    ButtonSteps become(ButtonPicture picture);

    std::array<QSize, 5> m_sizes{};
    ButtonPicture m_current = ButtonPicture::Normal;
    bool m_hasCurrent = false;
    bool m_enabled = true;
};
