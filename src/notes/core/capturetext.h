#pragma once

#include <QString>

// The text of a passage taken from a page into a note.
//
// Extraction gives one line per printed line, joined by CR LF. The line-break repair keeps a
// line end only where a sentence closes and joins the lines the page layout wrapped. In order
// (each step replaces every occurrence):
//
//    1-4  protect the line ends after ".", "؟", ":" and ".»": their CR LF becomes CR
//    5    every other CR LF becomes one space
//    6    squeezeSpaces: no leading space, no space after a space
//    7-10 the protected ends get their CR LF back (".", ":", "؟", ".»")
//
// Examples ("/" standing for CR LF):
//    "a b/c d"      -> "a b c d"        (a wrapped line)
//    "a./b"         -> "a./b"           (a sentence end stays a paragraph end)
//    "a!/b"         -> "a! b"           (an exclamation mark does not end the paragraph)
//    "a .»/b"       -> "a .»/b"
//    "a  /b"        -> "a b"            (the doubled space of the join goes)
QString repairCaptureLineBreaks(const QString &text);

// The whole capture of a selection: the extracted glyph text through the reader's normaliser
// and the code-page fold (captureFoldedText of data/textnormalizer.h), then the line-break
// repair. An empty result means there is nothing to capture.
QString captureText(const QString &extracted);

// The lines of a captured text: split at CR LF; a last line left empty by a closing line
// break is not a line of the passage, and a lone CR or LF within a line becomes a space.
QStringList captureLines(const QString &captured);
