/*
 * Filters key events for the objects it is installed on. ShortcutOverride is caught along with
 * KeyPress, and the keypad flag is ignored so the keypad's Delete counts too.
 */
#include "updates/ctrldeleteguard.h"

#include <QKeyEvent>

bool CtrlDeleteGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier)
            return true;
    }
    return QObject::eventFilter(watched, event);
}
