#pragma once

#include <QString>

// Character rules for the text of a typed query.

// Removes code units up to U+0020 (spaces, tabs, line breaks, other controls) from both ends;
// other white space, such as U+00A0, stays.
QString trimControls(const QString &text);
