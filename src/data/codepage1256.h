#pragma once

#include <array>

// Windows code page 1256 (Arabic) with the platform's best-fit behaviour, as the Windows
// conversion functions apply it by default. The tables are generated into cp1256table.inc by
// tools/gen-cp1256-table.py; nothing is read at run time.
namespace cp1256 {

namespace detail {
extern const std::array<unsigned char, 65536> encodeTable;
extern const std::array<char16_t, 256> decodeTable;
} // namespace detail

// The byte for a UTF-16 code unit: the code page's own byte, else its best-fit byte (for
// example presentation forms to the base letter, U+06CC to 0xED), else '?'.
inline unsigned char encode(char16_t unit) { return detail::encodeTable[unit]; }

// The code unit that the code page gives a byte. Every byte has one.
inline char16_t decode(unsigned char byte) { return detail::decodeTable[byte]; }

} // namespace cp1256
