/*
 * Keeps the typed text to a short run of Persian digits: the validator limits what gets in, each
 * edit is converted, and each key release clamps the number. Enter emits a page only if pagebox
 * finds one for the text.
 */
#include "widgets/pagenumberbox.h"

#include "data/persiandigits.h"
#include "reader/core/pagebox.h"

#include <QRegularExpressionValidator>

PageNumberBox::PageNumberBox(QWidget *parent) : QLineEdit(QStringLiteral("0"), parent)
{
    // Accepts Latin, Persian and Arabic digits. At most nine fit, so the largest value, 999999999,
    // stays within a 32-bit int; an empty box is allowed while typing.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9\\x{06F0}-\\x{06F9}\\x{0660}-\\x{0669}]{0,9}")), this));
    setAlignment(Qt::AlignCenter);
    setLayoutDirection(Qt::LeftToRight);
    // Digits typed on any keyboard are shown the Persian way.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString persian = ::persianDigits(text);
        if (persian != text) {
            // setText sends the cursor to the end, which would disturb typing in the middle of a
            // number. It does not emit textEdited, so this handler is not entered again.
            const int cursor = cursorPosition();
            setText(persian);
            setCursorPosition(cursor);
        }
    });
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (const auto page = pagebox::pageToShow(text(), m_pageCount))
            Q_EMIT pageEntered(*page);
    });
}

void PageNumberBox::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    const QString clamped = ::persianDigits(pagebox::clampedText(text(), m_pageCount));
    if (clamped != text())
        setText(clamped);
}

void PageNumberBox::showPage(int page)
{
    setText(persianNumber(page));
}
