/*
 * Builds a note document from captured lines and joins it to an existing note. `captureDocument()`
 * makes the passage with its citation footnote, and `appendCapture()` copies its paragraphs behind
 * the note's own. Both return new values and leave their arguments unchanged.
 */
#include "notes/core/capturedocument.h"

NoteCharFormat captureCharFormat()
{
    NoteCharFormat format = defaultNoteCharFormat();
    format.family = QStringLiteral("Tahoma");
    format.pointSize = 9;
    return format;
}

NoteParagraphFormat captureParagraphFormat()
{
    return defaultNoteParagraphFormat();
}

NoteDocument captureDocument(const QStringList &lines, const QString &citation)
{
    NoteDocument document;
    const NoteCharFormat text = captureCharFormat();
    for (const QString &line : lines) {
        NoteParagraph paragraph{captureParagraphFormat(), false, {}};
        // An empty line gets no text run, since a paragraph without items is how the document
        // model shows an empty line.
        if (!line.isEmpty())
            paragraph.items.push_back(NoteItem::textRun(line, text));
        document.paragraphs.push_back(std::move(paragraph));
    }
    // With no lines at all, one empty paragraph is still needed to carry the footnote; `back()`
    // below requires it.
    if (document.paragraphs.empty())
        document.paragraphs.push_back(NoteParagraph{captureParagraphFormat(), false, {}});

    NoteCharFormat marker = text;
    marker.superscript = true;
    // The reference inside the footnote uses the plain text format, so only the marker in the body
    // is raised.
    NoteParagraph footnoteText{captureParagraphFormat(), false,
                               {NoteItem::noteReference(text),
                                NoteItem::textRun(QStringLiteral(". ") + citation, text)}};
    document.paragraphs.back().items.push_back(NoteItem::newFootnote(marker, {footnoteText}));
    return document;
}

NoteDocument appendCapture(const NoteDocument &note, const NoteDocument &capture, bool newPage)
{
    if (note.isEmpty()) {
        NoteDocument joined = capture;
        joined.layout = note.layout;
        return joined;
    }
    NoteDocument joined = note;
    // Taken before the insert: the old paragraph count is the index of the capture's first
    // paragraph. A note of 3 paragraphs gives 3.
    const size_t first = joined.paragraphs.size();
    joined.paragraphs.insert(joined.paragraphs.end(), capture.paragraphs.begin(),
                             capture.paragraphs.end());
    if (newPage && !capture.isEmpty())
        joined.paragraphs[first].pageBreakBefore = true;
    return joined;
}
