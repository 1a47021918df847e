#pragma once

#include "notes/core/notedocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The plain-text form of an exported note: UTF-16 (little-endian, with its byte-order mark),
// lines of at most 80 characters, the body first and then its footnotes as a numbered list
// under a short rule.
namespace plaintext {

constexpr int kLineWidth = 80;

// One paragraph broken into lines of at most width characters, at spaces where it can be and
// inside a word only when the word alone is longer than a line. A surrogate pair is never cut.
// An empty paragraph is one empty line.
QStringList wrapParagraph(const QString &paragraph, int width = kLineWidth);

// A footnote marker as it stands in the body text and before the footnote, "[۳]".
QString footnoteMarker(int number);

// The file's bytes: the body's paragraphs, then, when there are any, an empty line, a rule and
// the footnotes' paragraphs, each paragraph wrapped to the line width.
QByteArray noteFile(const QStringList &bodyParagraphs, const QStringList &footnoteParagraphs);

// A note as text: a footnote shows its marker in the body, and its own text, which starts with
// the same marker where its note reference stands, follows the body in number order. Pictures
// are left out.
QByteArray noteFile(const NoteDocument &document);

} // namespace plaintext
