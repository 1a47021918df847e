#pragma once

#include <QString>

// Brings glyph text from PDF text extraction (presentation forms, ligatures, private-use
// diacritics, reversed digit runs, missing word spaces) to the one form that the full-text
// index, the hit highlighting and the notes share. Every operation is a pure function over
// UTF-16 code units (no surrogate handling); empty input always gives empty output.
//
// The pipelines at the end are the only orders in which the operations are combined; callers
// should use them rather than chaining the operations themselves.

// Joining-form class of a code unit, as the word-boundary rule of normalizePdfText reads it:
//   0  isolated form of a dual-joining letter (ends a word), e.g. U+FEE9, U+0647
//   1  isolated form of a right-joining letter, e.g. U+0627, U+FE8D, U+FEFB
//   2  final form (ends a word), e.g. U+FEEA, U+FDF2
//   4  initial form (starts a word), e.g. U+FEEB
//   5  anything else: medial forms, base letters, Latin, spaces, U+0000
// There is no class 3.
int joinClass(char16_t unit);

enum class NormalizerVariant {
    Reader, // selection capture and highlighting: a space after CR or LF is dropped as well
    Index,  // page indexing: only a space after a space is dropped, and no word mark between
            // two base letters (a PDF that maps glyphs to base letters shows no glyph forms)
};

// The character normaliser. In one pass it
//  - drops a leading space and a space after a space (Reader: also after CR or LF);
//  - swaps the mirrored pairs « », ( ), { }, [ ] where they are the glyphs' shapes rather than
//    the characters typed: when swapped they pair up better, or, as well either way, the text
//    holds presentation forms (a writer that maps glyphs by their shape);
//  - inserts U+200F (the word mark) where the glyph forms show a word boundary: before an
//    isolated dual-joining form that follows a final form, and before an isolated
//    right-joining or initial form that follows an isolated dual-joining or final form;
//  - turns every run of ASCII digits, Arabic-Indic digits and '/' into Arabic-Indic digits in
//    reversed order ("12/5" gives "٥/٢١"); Persian digits U+06F0..U+06F9 become Arabic-Indic
//    digits in place;
//  - makes every yeh form U+06CC and Arabic kaf U+06A9;
//  - expands the lam-alef ligatures, the Allah ligature U+FDF2 and the diacritic presentation
//    forms (also the fonts' private-use ones) into base characters;
//  - maps U+066D to '*', U+FBA5 and U+06C0 to U+0629;
//  - drops U+202A..U+202C, U+0670 and the stray code points U+F037, U+F039, U+4C4C, U+430A.
QString normalizePdfText(const QString &text, NormalizerVariant variant);

// Round trip through Windows code page 1256 with best fit: each code unit goes to its byte
// (presentation forms to their base letters, U+06CC to 0xED, no mapping to '?') and the byte
// comes back by the code page, except 0xED, which comes back as U+06CC.
// Example: U+FE8E (alef, final form) gives U+0627; U+06CC stays; U+4E00 gives '?'.
QString foldAnsi(const QString &text);

// Leaves out a space at the start and every space that follows a space. Nothing else changes.
QString squeezeSpaces(const QString &text);

// The same code units in reverse order.
QString reverseText(const QString &text);

// Page indexing: the whole text extracted from one page, ready for the full-text table.
// Latin words hyphenated at a line end are joined, then the Index variant, the search fold of
// searchform.h (not the code-page fold: it loses the ezafe, ligatures and half-spaces), every
// CR LF becomes one space, spaces are squeezed and half-space words are laid out as
// searchIndexForm() describes. An empty result means that the page is not stored.
QString indexPageText(const QString &extracted);

// Capture for a note: the selected text, Reader variant, folded. The caller applies its own
// line-break rules afterwards; an empty result means that there is nothing to capture.
QString captureFoldedText(const QString &selected);

// Highlighting: one word of the page's word list as the extractor gives it (code units in
// visual order), reversed, Reader variant, through the search fold with its half-spaces
// left out; comparable with what the index holds and with the searched words.
QString highlightWordText(const QString &wordText);
