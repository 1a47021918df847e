#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// The program's message box: Persian, right to left, one OK button ("تأیید"), modal. The
// caption is the program's title unless one is given.
void showMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                    const QString &caption = QString());
