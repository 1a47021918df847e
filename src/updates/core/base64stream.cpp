/*
 * Decodes base64 text that arrives in pieces of any length. feed() gathers six bits per character
 * and emits three bytes for a full group of four, keeping an unfinished group in the members for
 * the next call. finish() must follow the last piece, since only it notices a group left open.
 */
#include "updates/core/base64stream.h"

namespace {

int sextet(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

bool Base64Decoder::feed(const char *text, qint64 size, QByteArray *out)
{
    if (m_failed)
        return false;
    for (qint64 i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n')
            continue;
        if (c == '=') {
            // Padding completes a group of which two or three characters are there.
            if (m_count + m_padding < 2 || m_count + m_padding >= 4) {
                m_failed = true;
                return false;
            }
            ++m_padding;
            if (m_count + m_padding == 4) {
                // Two "=" leave 12 bits, one byte and 4 spare bits; one "=" leaves 18 bits, two
                // bytes and 2 spare. "TQ==" gives 19 and 16, so 0x4D0 >> 4 is 0x4D, "M".
                if (m_padding == 2)
                    out->append(char(m_bits >> 4));
                else
                    out->append(char(m_bits >> 10)).append(char(m_bits >> 2));
                m_count = 4; // the group is closed; nothing may follow
            }
            continue;
        }
        const int value = sextet(c);
        if (value < 0 || m_padding > 0) {
            m_failed = true;
            return false;
        }
        m_bits = (m_bits << 6) | quint32(value);
        if (++m_count == 4) {
            out->append(char(m_bits >> 16)).append(char(m_bits >> 8)).append(char(m_bits));
            m_bits = 0;
            m_count = 0;
        }
    }
    return true;
}

bool Base64Decoder::finish()
{
    if (m_failed)
        return false;
    const bool whole = (m_padding == 0 && m_count == 0) || (m_padding > 0 && m_count == 4);
    if (!whole)
        m_failed = true;
    return whole;
}
