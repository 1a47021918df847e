#pragma once

#include <QString>

// Character rules for the text of a typed query.

// The index holds numbers as the page-text normaliser leaves them after the code-page fold:
// ASCII digits. A Persian keyboard types Persian digits (U+06F0..U+06F9), some layouts
// Arabic-Indic ones (U+0660..U+0669), so a typed number would never match. This brings those
// digits to ASCII; every other character, letters included, stays as typed. Applied to the
// query before it becomes a match expression, and to the words taken from it for marking.
QString foldTypedDigits(const QString &text);

// Removes code units up to U+0020 (spaces, tabs, line breaks, other controls) from both ends;
// other white space, such as U+00A0, stays.
QString trimControls(const QString &text);
