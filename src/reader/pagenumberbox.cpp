/*
 * A line edit for page numbers that turns Persian and Arabic-Indic digits into ASCII while the
 * user types. Releasing a key clamps the text and Return emits pageEntered, both measured against
 * m_pageCount.
 */
#include "reader/pagenumberbox.h"

#include "reader/core/pagebox.h"

#include <QRegularExpressionValidator>

namespace {

// Persian and Arabic-Indic digits, as a Persian keyboard types them, become ASCII digits.
QString asciiDigits(QString text)
{
    for (QChar &c : text) {
        if (c >= QChar(0x06F0) && c <= QChar(0x06F9))
            c = QChar(u'0' + (c.unicode() - 0x06F0));
        else if (c >= QChar(0x0660) && c <= QChar(0x0669))
            c = QChar(u'0' + (c.unicode() - 0x0660));
    }
    return text;
}

} // namespace

PageNumberBox::PageNumberBox(QWidget *parent) : QLineEdit(QStringLiteral("0"), parent)
{
    // Nine digits at most, so the largest entry, 999999999, still fits a 32-bit int.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9\\x{06F0}-\\x{06F9}\\x{0660}-\\x{0669}]{0,9}")), this));
    setAlignment(Qt::AlignCenter);
    setLayoutDirection(Qt::LeftToRight);
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString ascii = asciiDigits(text);
        if (ascii != text) {
            const int cursor = cursorPosition();
            // setText() does not emit textEdited, so this cannot recurse, but it moves the cursor
            // to the end; hence the saved position.
            setText(ascii);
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
    const QString clamped = pagebox::clampedText(text(), m_pageCount);
    if (clamped != text())
        setText(clamped);
}
