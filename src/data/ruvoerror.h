#pragma once

#include <QString>
#include <stdexcept>

// The one exception type of the program. Its text is what the user reads (Persian), so it is
// kept as a QString; what() gives the same text in UTF-8 for logs and test output.
class RuvoError : public std::runtime_error
{
public:
    explicit RuvoError(const QString &text)
        : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};
