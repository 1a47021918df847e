/*
 * Wraps libzip for reading and writing archives, turning its failures into RuvoError. ZipReader
 * checks limits first and then streams entries to a sink. ZipWriter only registers entries; libzip
 * reads their sources and writes the archive in close, so source files must remain in place until
 * then.
 */
#include "updates/core/ziparchive.h"

#include "data/ruvoerror.h"

#include <QFile>
#include <zip.h>

namespace {

QString archiveError(zip_t *archive)
{
    return QString::fromUtf8(zip_strerror(archive));
}

[[noreturn]] void fail(const QString &text)
{
    throw RuvoError(text);
}

} // namespace

ZipReader::ZipReader(const QString &path, qint64 maxEntries) : m_path(path)
{
    int error = 0;
    // ZIP_CHECKCONS makes libzip refuse an archive whose directory and entry headers disagree.
    m_archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!m_archive) {
        zip_error_t description;
        zip_error_init_with_code(&description, error);
        // Copied into a QString before zip_error_fini releases the error's own text.
        const QString text = QString::fromUtf8(zip_error_strerror(&description));
        zip_error_fini(&description);
        fail(QStringLiteral("بایگانی ZIP خوانا نیست (%1).").arg(text));
    }
    if (entryCount() > maxEntries) {
        // A constructor that throws never gets its destructor run, so the archive must be
        // discarded here.
        zip_discard(m_archive);
        m_archive = nullptr;
        fail(QStringLiteral("بایگانی ZIP بیش از %1 پرونده دارد.").arg(maxEntries));
    }
}

ZipReader::~ZipReader()
{
    if (m_archive)
        zip_discard(m_archive);
}

qint64 ZipReader::entryCount() const
{
    return qint64(zip_get_num_entries(m_archive, 0));
}

qint64 ZipReader::entrySize(const QString &name) const
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size field means something only when its valid bit is set. An empty entry gives 0, which
    // keeps it apart from the -1 of a missing one.
    if (zip_stat(m_archive, name.toUtf8().constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return -1;
    return qint64(stat.size);
}

// The sink receives pieces before the end of the entry has been verified, so a caller must throw
// away what it has collected when this throws.
void ZipReader::extract(const QString &name, const QByteArray &password, qint64 maxBytes, const Sink &sink)
{
    const QByteArray entryName = name.toUtf8();
    const qint64 declared = entrySize(name);
    if (declared < 0)
        fail(QStringLiteral("پرونده‌ی «%1» در بایگانی نیست.").arg(name));
    if (declared > maxBytes)
        fail(QStringLiteral("پرونده‌ی «%1» بزرگ‌تر از اندازه‌ی پذیرفتنی است.").arg(name));

    zip_file_t *file = zip_fopen_encrypted(m_archive, entryName.constData(), 0,
                                           password.isEmpty() ? nullptr : password.constData());
    if (!file)
        fail(QStringLiteral("پرونده‌ی «%1» باز نشد (%2).").arg(name, archiveError(m_archive)));

    // Each piece is at most 65536 bytes, so memory use does not grow with the entry.
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    try {
        for (;;) {
            const zip_int64_t count = zip_fread(file, buffer.data(), zip_uint64_t(buffer.size()));
            if (count < 0)
                fail(QStringLiteral("پرونده‌ی «%1» آسیب دیده است (%2).")
                         .arg(name, QString::fromUtf8(zip_file_strerror(file))));
            if (count == 0)
                break;
            // Counted and compared before the sink is called, so the sink never gets more than the
            // declared number of bytes.
            total += count;
            // An entry that lies about its size is cut off at the lie, not followed.
            if (total > declared)
                fail(QStringLiteral("پرونده‌ی «%1» بزرگ‌تر از اندازه‌ی گفته‌شده است.").arg(name));
            sink(buffer.constData(), count);
        }
        if (total != declared)
            fail(QStringLiteral("پرونده‌ی «%1» کوتاه‌تر از اندازه‌ی گفته‌شده است.").arg(name));
    } catch (...) {
        // Reached for errors thrown by the sink as well as by the checks above; the entry is
        // closed before the error goes on.
        zip_fclose(file);
        throw;
    }
    // Kept outside the try block, so a failure here does not close the same entry twice.
    if (zip_fclose(file) != 0)
        fail(QStringLiteral("پرونده‌ی «%1» آسیب دیده است.").arg(name));
}

QByteArray ZipReader::extract(const QString &name, const QByteArray &password, qint64 maxBytes)
{
    QByteArray bytes;
    extract(name, password, maxBytes, [&bytes](const char *data, qint64 size) { bytes.append(data, size); });
    return bytes;
}

ZipWriter::ZipWriter(const QString &path) : m_path(path)
{
    int error = 0;
    // An existing file's contents are ignored, and the new archive is written only at zip_close.
    m_archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!m_archive)
        fail(QStringLiteral("بایگانی ZIP ساخته نشد: %1").arg(isolatedPath(path)));
}

ZipWriter::~ZipWriter()
{
    if (m_archive)
        zip_discard(m_archive);
}

// Both add methods pass their index here unchecked, so this is where a failed add becomes an
// error. An empty password leaves the entry unencrypted.
void ZipWriter::encrypt(qint64 index, const QByteArray &password)
{
    if (index < 0)
        fail(QStringLiteral("پرونده به بایگانی ZIP افزوده نشد (%1).").arg(archiveError(m_archive)));
    if (!password.isEmpty()
        && zip_file_set_encryption(m_archive, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, password.constData()) != 0)
        fail(QStringLiteral("رمزگذاری بایگانی ZIP نشد (%1).").arg(archiveError(m_archive)));
}

void ZipWriter::addFile(const QString &name, const QString &sourceFile, const QByteArray &password)
{
    // Offset 0 and length -1 take the whole file.
    zip_source_t *source = zip_source_file(m_archive, QFile::encodeName(sourceFile).constData(), 0, -1);
    if (!source)
        fail(QStringLiteral("پرونده خوانده نشد: %1").arg(isolatedPath(sourceFile)));
    const zip_int64_t index = zip_file_add(m_archive, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE);
    // The archive owns the source only after a successful add; after a failed one it must be freed
    // here.
    if (index < 0)
        zip_source_free(source);
    encrypt(index, password);
}

void ZipWriter::addBytes(const QString &name, const QByteArray &bytes, const QByteArray &password)
{
    // libzip keeps a pointer to these bytes until close. A std::list never moves its elements when
    // it grows, and the final 0 below tells libzip not to free the buffer.
    m_buffers.push_back(bytes);
    zip_source_t *source = zip_source_buffer(m_archive, m_buffers.back().constData(),
                                             zip_uint64_t(m_buffers.back().size()), 0);
    if (!source)
        fail(QStringLiteral("پرونده به بایگانی ZIP افزوده نشد (%1).").arg(archiveError(m_archive)));
    const zip_int64_t index = zip_file_add(m_archive, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE);
    if (index < 0)
        zip_source_free(source);
    encrypt(index, password);
}

void ZipWriter::close()
{
    // On failure the handle stays set: the message needs it, and the destructor discards it.
    if (zip_close(m_archive) != 0)
        fail(QStringLiteral("بایگانی ZIP نوشته نشد: %1 (%2)").arg(isolatedPath(m_path), archiveError(m_archive)));
    // zip_close has freed the handle, so the destructor must not touch it; nothing can be added
    // after this.
    m_archive = nullptr;
}
