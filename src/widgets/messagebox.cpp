/*
 * Builds message boxes that share the caption rule, the right-to-left layout and the Persian
 * button texts. The two OK variants go through makeMessageBox and differ in whether the caller
 * waits; the question builds its own box because it has to hand back an answer.
 */
#include "widgets/messagebox.h"

#include "app/core/startupsequence.h"

#include <QPushButton>

namespace {

QString captionOrTitle(const QString &caption)
{
    return caption.isEmpty() ? applicationTitle() : caption;
}

} // namespace

QMessageBox *makeMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                            const QString &caption)
{
    auto *box = new QMessageBox(icon, captionOrTitle(caption), text, QMessageBox::Ok, parent);
    box->setLayoutDirection(Qt::RightToLeft);
    // Changing the text keeps the button's role and its standard value.
    box->button(QMessageBox::Ok)->setText(QStringLiteral("تأیید"));
    return box;
}

void showMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                    const QString &caption)
{
    QMessageBox *box = makeMessageBox(parent, icon, text, caption);
    // The box is deleted as exec returns, so the pointer must not be used after that.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->exec();
}

void openMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                    const QString &caption)
{
    QMessageBox *box = makeMessageBox(parent, icon, text, caption);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Blocks only the parent's window and its ancestors, not the whole program.
    box->setWindowModality(Qt::WindowModal);
    box->open();
}

QMessageBox::StandardButton askYesNoCancel(QWidget *parent, const QString &question,
                                           const QString &caption)
{
    // Lives on the stack, as exec waits for the answer and nothing needs the box later.
    QMessageBox box(QMessageBox::Question, captionOrTitle(caption), question,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setLayoutDirection(Qt::RightToLeft);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("بله"));
    box.button(QMessageBox::No)->setText(QStringLiteral("خیر"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("انصراف"));
    box.setEscapeButton(QMessageBox::Cancel);
    return QMessageBox::StandardButton(box.exec());
}
