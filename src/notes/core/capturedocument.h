#pragma once

#include "notes/core/notedocument.h"

#include <QString>
#include <QStringList>

// The note document made from a captured passage, and its place in an existing note.

// The capture's text style ("Normal text": Tahoma 9, right to left; the editor shows Tahoma in
// the face the look maps it to) and paragraph style (right-aligned, right to left).
NoteCharFormat captureCharFormat();
NoteParagraphFormat captureParagraphFormat();

// One paragraph per line, all in the capture styles; at the end of the last paragraph one
// footnote whose marker is its automatic number (raised) and whose own text is the number,
// ". " and the citation.
NoteDocument captureDocument(const QStringList &lines, const QString &citation);

// `note` with `capture` added at its end. When `newPage` is asked, `note` had items and the
// capture adds some, the capture starts on a new page. The note keeps its own layout; a note
// without items takes the capture's paragraphs alone (no empty line before them). Footnote
// numbers follow from the order, so they continue across the join.
NoteDocument appendCapture(const NoteDocument &note, const NoteDocument &capture, bool newPage);
