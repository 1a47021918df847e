/*
 * Remembers the last key between a press and the text change it causes, and uses it to decide
 * whether the history may complete the text.
 */
#include "browser/core/inlinecompletion.h"

#include <Qt>
#include <utility>

void InlineCompletion::keyPressed(int key)
{
    m_lastKey = key;
    m_armed = true;
}

void InlineCompletion::entryChosen()
{
    m_armed = false;
}

std::optional<InlineCompletion::Result>
InlineCompletion::textChanged(const QString &text, const QStringList &entries)
{
    if (entries.isEmpty() || !m_armed)
        return std::nullopt;
    // Taken out once, so a Backspace holds back one change only.
    const int key = std::exchange(m_lastKey, 0);
    if (key == Qt::Key_Backspace || text.isEmpty())
        return std::nullopt;
    for (const QString &entry : entries) {
        if (entry.startsWith(text)) {
            // Typing "ab" with the entry "abcd" gives start 2 and length 2.
            return Result{entry, int(text.size()), int(entry.size() - text.size())};
        }
    }
    return std::nullopt;
}

int historyDropDownHeight(int entryCount)
{
    constexpr int kRowHeight = 23;
    constexpr int kFrame = 2;
    // Three entries give 3 * 23 + 2 = 71; five or more give 117.
    return qMin(entryCount, 5) * kRowHeight + kFrame;
}
