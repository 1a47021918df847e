#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>

class QVariantAnimation;
class QWidget;

// A short cross-fade over one area of a page: prepare() takes a picture of the area before a
// change, play() lays that picture over the changed area and lets it fade out. Playing without
// a prepared picture does nothing; preparing again during a fade ends the running one first.
class BlendTransition : public QObject
{
    Q_OBJECT
public:
    BlendTransition(QWidget *area, int durationMs, QObject *parent = nullptr);

    void prepare();
    void play();
    bool isRunning() const;

Q_SIGNALS:
    void finished();

private:
    class Cover;
    void finish();

    QWidget *m_area;
    QPixmap m_before;
    QPointer<Cover> m_cover;
    QVariantAnimation *m_fade;
};
