/*
 * Replaces whole files through a temporary one that is renamed over the target only after all
 * bytes were written. The first writer leaves this to QSaveFile; the private one uses POSIX calls
 * to create folders, write, sync, close and rename, in that order. A failed step makes the result
 * false.
 */
#include "data/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

namespace {

bool makePrivateFolders(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).absolutePath();
    if (parent != folder && !makePrivateFolders(parent))
        return false;
    // EEXIST counts as success, since another process may make the folder between the check and
    // this call.
    return ::mkdir(QFile::encodeName(folder).constData(), 0700) == 0 || errno == EEXIST;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A write may take only part: after 4096 of 10000 bytes, the next call starts at offset
        // 4096 with 5904 left.
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

bool writePrivateFileAtomically(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    if (!makePrivateFolders(info.absolutePath()))
        return false;
    // mkstemp makes the file with mode 0600.
    QByteArray name = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                                        + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // Short-circuiting keeps rename from running after a failed write, sync or close.
    if (!written || !closed
        || ::rename(name.constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0) {
        ::unlink(name.constData());
        return false;
    }
    return true;
}
