#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A history of typed texts (the find box's Data/cmbxf.dll, the search box's Data/cmbxs.dll):
// UTF-16 little-endian text with the byte order mark, one entry per line ended by CR LF, newest
// entry first, no entry twice, no limit on the number of entries. A file without the mark that
// is valid UTF-8 (a history edited or copied by hand) is read as well, and written back in the
// file's own form. The file is private to its owner (0600, its folder 0700).
class HistoryFile
{
public:
    explicit HistoryFile(QString path);

    // The entries, newest first. A missing or unreadable file is an empty history.
    QStringList load() const;

    // Stores text as the newest entry, dropping an equal older one. The whole file is replaced
    // in one step; when that fails the old file stays as it was and RuvoError is thrown.
    // A file that exists but cannot be read as a history is never written over: it is renamed
    // aside first (to PATH.unreadable, or PATH.unreadable-2 and so on) and a new history
    // begins; the answer then tells the user where it went (Persian), once. Otherwise empty.
    QString add(const QString &text) const;

    const QString &path() const { return m_path; }

private:
    QString m_path;
};

// The file's lines: UTF-16 little-endian after the byte order mark FF FE (an odd last byte is
// ignored), or else UTF-8 (with or without its mark EF BB BF). Lines may end with CR LF, LF or
// CR. Bytes that are neither are no history: nothing, and *readable (when given) is false.
QStringList decodeHistory(const QByteArray &bytes, bool *readable = nullptr);

QByteArray encodeHistory(const QStringList &entries);
// The same entries as UTF-8 without a mark, for a history that came in that form.
QByteArray encodeUtf8History(const QStringList &entries);

// The add rule: the first entry equal to text (exact comparison) is removed and text becomes
// entry 0. An empty text is stored like any other. Line breaks inside text become spaces, so
// that one entry stays one line.
void putFirstInHistory(QStringList &entries, const QString &text);
