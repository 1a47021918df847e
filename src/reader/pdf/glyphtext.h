#pragma once

#include <QString>

// Rules that bring the engine's text to the form the page-text normaliser is made for.
namespace glyphtext {

// Whether c belongs to a digit run as the normaliser counts them: ASCII digits, Arabic-Indic
// digits and the solidus. (Extended Persian digits are not part of a run.)
bool isDigitRunChar(char16_t c);

// Reverses every digit run in place: logical "سال 1402/5/12" becomes "سال 21/5/2041". Text
// extractors that read right-to-left lines in visual order deliver numbers this way, and the
// normaliser turns them back.
void reverseDigitRuns(QString &text);

// The Arabic kaf's presentation forms (U+FED9..U+FEDC) become the base letter U+0643, which the
// normaliser turns into the Persian keheh. Without this the code-page fold would reduce them
// to the Arabic kaf, which a Persian keyboard never types.
void baseArabicKaf(QString &text);

// The engine wraps a left-to-right run inside a right-to-left line in U+202A … U+202C and puts
// the word space that follows the run at the run's start: "سال \u202A 1402\u202Cبا". The
// normaliser drops the two controls, which would glue the number to the next word; the space is
// moved back behind the run: "سال \u202A1402\u202C با".
void moveEmbeddedSpaces(QString &text);

// A run that the engine wrapped in U+202A … U+202C without any left-to-right letter is a number
// with the punctuation beside it, which the engine took for one left-to-right run and gave in
// visual order: the line end «… ۱۴۰۲».» comes as "\u202A.«۱۴۰۲\u202C". Such a run is put into
// reading order: its pieces (each number whole, with the separators between its digits, and
// every other character alone) in reverse order, "\u202A۱۴۰۲«.\u202C". Runs with a Latin
// letter are left as they are. Run it after moveEmbeddedSpaces and before reverseDigitRuns.
void orderNumberRuns(QString &text);

} // namespace glyphtext
