/*
 * Runs a box built on the stack and returns only once it is closed; events are still handled
 * meanwhile.
 */
#include "app/messagebox.h"

#include "app/core/startupsequence.h"

#include <QPushButton>

void showMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                    const QString &caption)
{
    QMessageBox box(icon, caption.isEmpty() ? applicationTitle() : caption, text, QMessageBox::Ok,
                    parent);
    box.setLayoutDirection(Qt::RightToLeft);
    // The button exists because Ok was passed to the constructor.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("تأیید"));
    box.exec();
}
