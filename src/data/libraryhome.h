#pragma once

#include <QString>

// The library home: one folder that holds the publisher's files (data/), the reader's own
// files (Data/ with the history files, Note/ with exported notes) and the installation's
// settings file. RUVO_HOME names it; otherwise it is the per-user data folder
// (~/.local/share/ruvo on Linux).
class LibraryHome
{
public:
    explicit LibraryHome(const QString &root);
    static LibraryHome fromEnvironment();
    static QString defaultRoot();

    QString root() const { return m_root; }
    QString publisherFolder() const;   // data (the publisher's files)
    QString databaseFile() const;      // data/data.cab
    QString treeFile() const;          // data/tree.dll
    QString aboutDocument() const;     // data/data3.cab
    QString settingsFile() const;      // ruvo.ini
    QString dataFolder() const;        // Data (history files)
    QString findHistoryFile() const;   // Data/cmbxf.dll
    QString searchHistoryFile() const; // Data/cmbxs.dll
    QString notesFolder() const;       // Note

private:
    QString m_root;
};
