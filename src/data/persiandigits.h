#pragma once

#include <QString>

// Digits as the reader sees and types them. Numbers shown beside Persian text are written with
// Persian digits; numbers typed may come in Persian (U+06F0..U+06F9), Arabic-Indic
// (U+0660..U+0669) or ASCII digits and are read alike.

// "ج 12، 1402" -> "ج ۱۲، ۱۴۰۲"; every other character stays.
QString persianDigits(const QString &text);

// A number as shown: persianDigits(QString::number(n)).
QString persianNumber(qint64 number);

// Persian and Arabic-Indic digits to ASCII; every other character stays.
QString latinDigits(const QString &text);
