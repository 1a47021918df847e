#pragma once

#include <QByteArray>
#include <QString>

// Strict streaming base64 (RFC 4648, standard alphabet) for a package's middle layer.
// Line breaks (CR, LF) are skipped anywhere; "=" padding may only close the text; any other
// character, data after the padding, or a text that stops in the middle of a group makes the
// layer damaged. A damaged layer is an error, never a silent stop.
class Base64Decoder
{
public:
    // Decodes the next piece and appends the bytes to *out. Answers false once the text is
    // damaged (and from then on).
    bool feed(const char *text, qint64 size, QByteArray *out);
    // The text has ended: answers false when it ended in the middle of a group.
    bool finish();

    bool failed() const { return m_failed; }

private:
    quint32 m_bits = 0;
    int m_count = 0;     // characters of the current group of four
    int m_padding = 0;   // "=" seen
    bool m_failed = false;
};
