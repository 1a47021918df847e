#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// The program's message boxes: Persian, right to left, Persian buttons, and the program's
// title as caption unless one is given. Every box of the program is made here.

// Makes the box with one OK button ("تأیید") without showing it.
QMessageBox *makeMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                            const QString &caption = QString());

// Shows the box and returns when the reader has closed it.
void showMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                    const QString &caption = QString());

// Shows the box over `parent` and returns at once; the box deletes itself when closed. For
// messages that arrive while other work goes on (a search that failed on its worker).
void openMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                    const QString &caption = QString());

// A question with the buttons "بله", "خیر" and "انصراف" (Cancel also by Escape); returns the
// button chosen.
QMessageBox::StandardButton askYesNoCancel(QWidget *parent, const QString &question,
                                           const QString &caption = QString());
