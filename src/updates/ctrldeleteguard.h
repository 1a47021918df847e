#pragma once

#include <QObject>

// Swallows Delete pressed with exactly Ctrl, the grid's delete-row chord, so it never acts on
// the update list; Ctrl+Shift+Delete and the rest pass.
class CtrlDeleteGuard : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
