#pragma once

#include <QString>

// The settings keep short secrets as hexadecimal digits, two per character, applied twice.
//   decodeHexText("414243") == "ABC"; an odd last digit is ignored; a pair that is not
//   hexadecimal gives the character with code 0.
QString decodeHexText(const QString &text);
// The inverse for characters below 256: encodeHexText("ABC") == "414243".
QString encodeHexText(const QString &text);
