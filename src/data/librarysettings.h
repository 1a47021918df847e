#pragma once

#include <QString>

// The installation's settings: one file beside the library (LibraryHome::settingsFile()),
// written by the publisher tool. It holds what the program must know but must not carry in
// its source: the database key, kept as 40 hexadecimal digits that give the 10-character key
// after two passes of decodeHexText(). The file is readable by its owner only.
class LibrarySettings
{
public:
    explicit LibrarySettings(const QString &file);

    // The decoded database key. Throws RuvoError when the file or the value is missing.
    QString databaseKey() const;
    QString databaseKeyText() const; // the 40-digit form as stored

    // Any other value of the settings file (empty when missing).
    QString value(const QString &name) const;

    // Writes a new settings file with the given key (10 characters) and values.
    static void write(const QString &file, const QString &databaseKey);
    static void setValue(const QString &file, const QString &name, const QString &value);

    // A new random key of 10 letters and digits.
    static QString newKey();

private:
    QString m_file;
};
