#pragma once

#include <QString>

// The reader's choice whether the update dialog opens by itself when packages are on offer:
// a per-user setting (not the installation's), value AutoUpdate under the key SOFTWARE/Ruvo 1.0,
// stored as 1 or 0.
class AutoUpdateSetting
{
public:
    // The per-user settings file: ruvo/ruvo.conf in the user's configuration folder.
    static QString defaultFile();

    explicit AutoUpdateSetting(QString file = defaultFile());

    // The stored choice (any number but 0 is yes); when there is none, or it is not a number,
    // `current` is stored in its place and returned.
    bool read(bool current) const;
    void write(bool value) const;

private:
    QString m_file;
};
