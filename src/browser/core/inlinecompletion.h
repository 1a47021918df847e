#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Completion of a text box from its history list while the reader types (the find box and the
// search box each own one). A key press arms it; on each change of the text the first history
// entry that begins with the text fills the box, with the completed rest selected. A change made
// by Backspace does not complete, so the reader can shorten the text. Choosing an entry from the
// drop-down disarms it until the next key.
class InlineCompletion
{
public:
    struct Result
    {
        QString text;
        int selectionStart = 0;
        int selectionLength = 0;
    };

    // Every key press in the box, with its Qt key code.
    void keyPressed(int key);
    // An entry was chosen from the drop-down list.
    void entryChosen();

    // Every change of the box's text; `entries` is the drop-down list, newest first. Gives the
    // completed text and its selection, or nothing when the text stays as typed.
    std::optional<Result> textChanged(const QString &text, const QStringList &entries);

private:
    int m_lastKey = 0;
    bool m_armed = false;
};

// Height in pixels of the history drop-down holding `entryCount` entries: at most five rows of
// 23 pixels, plus the frame.
int historyDropDownHeight(int entryCount);
