/*
 * Fades an area from its old look to its new one by painting a grabbed picture over the live
 * widget with falling opacity. The caller runs prepare(), changes the area, then runs play(),
 * which moves the picture into a cover that the animation repaints until finish() hides it. The
 * cover is a child of the area and is reused by later fades.
 */
#include "widgets/blendtransition.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QWidget>

// The old picture over the area, drawn at the fade's opacity; the mouse passes through it.
class BlendTransition::Cover : public QWidget
{
public:
    explicit Cover(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Without a background of its own, the cover lets the changed area show through as the
        // picture fades.
        setAttribute(Qt::WA_NoSystemBackground);
    }
    QPixmap picture;
    qreal opacity = 1.0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setOpacity(opacity);
        p.drawPixmap(0, 0, picture);
    }
};

BlendTransition::BlendTransition(QWidget *area, int durationMs, QObject *parent)
    : QObject(parent), m_area(area), m_fade(new QVariantAnimation(this))
{
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
    m_fade->setDuration(durationMs);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        if (m_cover) {
            m_cover->opacity = value.toReal();
            m_cover->update();
        }
    });
    connect(m_fade, &QVariantAnimation::finished, this, &BlendTransition::finish);
}

void BlendTransition::prepare()
{
    // Stopping an animation early does not emit its finished signal, so finish() is called by
    // hand. It also hides the cover before the grab below, keeping the old picture out of the new
    // one.
    if (isRunning()) {
        m_fade->stop();
        finish();
    }
    // A hidden area leaves a null picture, which turns the next play() into a no-op.
    m_before = m_area->isVisible() ? m_area->grab() : QPixmap();
}

void BlendTransition::play()
{
    if (m_before.isNull())
        return;
    if (!m_cover)
        m_cover = new Cover(m_area);
    // Taking the picture out of m_before makes each prepare() good for one play().
    m_cover->picture = std::exchange(m_before, QPixmap());
    m_cover->opacity = 1.0;
    m_cover->setGeometry(m_area->rect());
    m_cover->raise();
    m_cover->show();
    m_fade->start();
}

bool BlendTransition::isRunning() const
{
    return m_fade->state() == QAbstractAnimation::Running;
}

void BlendTransition::finish()
{
    if (m_cover) {
        m_cover->hide();
        // Frees the picture's memory while the cover waits for the next fade.
        m_cover->picture = QPixmap();
    }
    Q_EMIT finished();
}
