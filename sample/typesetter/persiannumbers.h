#pragma once

#include <QString>

// Replaces the ASCII digits of a text by Persian (extended Arabic-Indic) digits.
QString persianDigits(const QString &text);
QString persianNumber(long long value);
// "اول", "دوم", ... for volume numbers on title pages and covers; past twenty, "۲۱ام" style.
QString persianOrdinal(int value);
