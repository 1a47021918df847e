#pragma once

#include <QString>
#include <QStringList>

// The one form in which words are indexed, searched and compared for marking. Page text (after
// the page-text normaliser) and typed queries go through the same letter fold, so a word
// matches however it was printed or typed:
//
//  - ligatures and presentation forms become their letters: U+FEFB gives «لا», U+FB01 "fi";
//  - Arabic yeh and kaf become the Persian letters; ezafe heh (U+06C0, or heh with U+0654)
//    becomes heh; a hamza or madda that follows its carrier is composed with it (و + U+0654
//    gives ؤ, the precomposed letter);
//  - harakat, tanwin, shadda, sukun, superscript alef, Quranic marks and tatweel are dropped;
//  - Persian and Arabic-Indic digits become ASCII digits;
//  - where Arabic letters meet Latin letters or digits a space is put between them, so
//    «نکند2» and «برعکسAMS» are two words each;
//  - the half-space U+200C and the word mark U+200F (a boundary seen in the glyph forms) stay,
//    for the callers below to read.
QString foldSearchLetters(const QString &text);

// A word whose pieces are joined by half-spaces or word marks, e.g. «می‌دانیم».
struct SearchWord
{
    QString joined;    // the pieces without the half-spaces: «میدانیم»
    QStringList parts; // the pieces, when there is more than one: «می», «دانیم»
};

// Splits one folded word (no spaces) at its half-spaces and word marks.
SearchWord searchWord(const QString &foldedWord);

// The indexed form of a page's text, already through the page-text normaliser with its line
// breaks made spaces. Words written with half-spaces are stored joined («کتاب‌ها» as
// «کتابها»), so that they are found typed either way and a phrase finds them in place; their
// pieces are added once each at the end of the page text, so that the stem alone («کتاب»)
// finds the page too. A word mark stands between words that a PDF without space glyphs runs
// together, and may also stand for a half-space: such words keep their pieces in place (for
// phrases) and the joined word goes to the end.
QString searchIndexForm(const QString &normalizedText);

// Joins a Latin word broken at a line end ("typeset-\r\nting" gives "typesetting"): a hyphen
// between a Latin letter and a line break followed by a lower-case Latin letter.
QString joinHyphenatedLines(const QString &text);
