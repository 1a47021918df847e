#pragma once

#include <QString>
#include <QStringList>

// One word token of the query language brought to the index's form (data/searchform.h), so
// that a word is found however the reader types it: with Arabic or Persian letters, vocalised
// or not, with or without its half-spaces, with Persian digits.
//
// Double quotes only group (a quoted phrase is the phrase); a trailing "*" asks for a prefix.

// The word as the match expression writes it:
//   کتاب                    کتاب
//   "درختان میوه"           "درختان میوه"
//   كتابي                   کتابی
//   contr*                  "contr*"
//   می‌دانیم                 (میدانیم OR "می دانیم")
// The second form of a half-space word finds it in an index that holds its pieces apart, as
// older libraries do. A word that folds to nothing is passed as typed.
QString matchTerm(const QString &typedWord);

// The words of a typed word token to mark on a page: its pieces in the index's form, joined
// across half-spaces, without quotes and "*".
QStringList markedWords(const QString &typedWord);
