#include "data/codepage1256.h"

namespace cp1256 {
namespace {

struct EncodePair
{
    char16_t unit;
    unsigned char byte;
};

#include "data/cp1256table.inc"

// The sorted pairs are spread into a direct table at compile time, so that encoding a code
// unit is one load.
constexpr std::array<unsigned char, 65536> buildEncodeTable()
{
    std::array<unsigned char, 65536> table{};
    for (unsigned char &byte : table)
        byte = '?';
    for (const EncodePair &pair : kEncodePairs)
        table[pair.unit] = pair.byte;
    return table;
}

constexpr std::array<unsigned char, 65536> kEncodeTable = buildEncodeTable();

} // namespace

namespace detail {
const std::array<unsigned char, 65536> encodeTable = kEncodeTable;
const std::array<char16_t, 256> decodeTable = kDecodeTable;
} // namespace detail

} // namespace cp1256
