#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A history of typed texts (the find box's Data/cmbxf.dll, the search box's Data/cmbxs.dll):
// UTF-16 little-endian text with the byte order mark, one entry per line ended by CR LF, newest
// entry first, no entry twice, no limit on the number of entries.
class HistoryFile
{
public:
    explicit HistoryFile(QString path);

    // The entries, newest first. A missing or unreadable file is an empty history.
    QStringList load() const;

    // Stores text as the newest entry, dropping an equal older one. The whole file is replaced
    // in one step; when that fails the old file stays as it was and RuvoError is thrown.
    void add(const QString &text) const;

    const QString &path() const { return m_path; }

private:
    QString m_path;
};

// The file's lines. Without the byte order mark FF FE the bytes are not a history: empty.
// Lines may end with CR LF, LF or CR; an odd last byte is ignored.
QStringList decodeHistory(const QByteArray &bytes);

QByteArray encodeHistory(const QStringList &entries);

// The add rule: the first entry equal to text (exact comparison) is removed and text becomes
// entry 0. An empty text is stored like any other. Line breaks inside text become spaces, so
// that one entry stays one line.
void putFirstInHistory(QStringList &entries, const QString &text);
