#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

// Prints the monotonic clock (ns) once `watched` or a widget inside it has been painted the
// first time, then ends the program. The time is taken when the event loop comes round after
// the paint, that is after the painted picture has been handed to the window system.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *watched) : QObject(watched), m_watched(watched)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_seen || !object->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(object);
        if (widget == m_watched || m_watched->isAncestorOf(widget)) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("painted %lld\n",
                            static_cast<long long>(
                                std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    QWidget *m_watched;
    bool m_seen = false;
};
