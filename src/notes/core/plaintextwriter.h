#pragma once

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

// The file's bytes: body paragraphs (markers already in place), then, when there are any,
// an empty line, a rule, and footnote k (from 0) as its marker k + 1, a space and its text.
QByteArray noteFile(const QStringList &bodyParagraphs, const QStringList &footnotes);

} // namespace plaintext
