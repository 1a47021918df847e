#pragma once

#include <QString>
#include <stdexcept>

// The one exception type of the program. Its text is what the user reads (Persian), so it is
// kept as a QString; what() gives the same text in UTF-8 for logs and test output.
// A file path inside a Persian sentence, kept whole and left to right: without the isolation
// marks the bidirectional algorithm shows "/tmp/home/ruvo.ini" as "tmp/home/ruvo.ini/".
inline QString isolatedPath(const QString &path)
{
    return QChar(0x2066) + path + QChar(0x2069);
}

class RuvoError : public std::runtime_error
{
public:
    explicit RuvoError(const QString &text)
        : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};
