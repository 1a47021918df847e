#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <list>

struct zip;

// Reads one ZIP archive file (entries may carry the traditional PKWARE encryption) without
// trusting what it says about itself: the entry count and every entry's size are checked
// against the caller's caps before a byte is extracted, and an entry that yields more or fewer
// bytes than it declares, or fails its checksum, is an error. Errors are thrown as RuvoError.
class ZipReader
{
public:
    explicit ZipReader(const QString &path, qint64 maxEntries);
    ~ZipReader();
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    qint64 entryCount() const;
    // The declared uncompressed size of a named entry; -1 when there is no such entry.
    qint64 entrySize(const QString &name) const;

    // Streams the entry's bytes to `sink` in pieces. Throws when the entry is missing, larger
    // than maxBytes, the password is wrong, or the data is damaged.
    using Sink = std::function<void(const char *bytes, qint64 size)>;
    void extract(const QString &name, const QByteArray &password, qint64 maxBytes, const Sink &sink);
    QByteArray extract(const QString &name, const QByteArray &password, qint64 maxBytes);

private:
    zip *m_archive = nullptr;
    QString m_path;
};

// Writes a new ZIP archive whose entries are deflated and protected with the traditional PKWARE
// encryption. Entries are read from their files when the archive is closed, never held whole.
class ZipWriter
{
public:
    explicit ZipWriter(const QString &path);
    ~ZipWriter(); // discards an archive that was not closed
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    void addFile(const QString &name, const QString &sourceFile, const QByteArray &password);
    void addBytes(const QString &name, const QByteArray &bytes, const QByteArray &password);
    void close();

private:
    void encrypt(qint64 index, const QByteArray &password);
    zip *m_archive = nullptr;
    QString m_path;
    std::list<QByteArray> m_buffers; // libzip reads them at close()
};
