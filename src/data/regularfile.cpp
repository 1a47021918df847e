/*
 * Opens the file once and does everything on that descriptor: type check, size check, then the
 * read. Each failure throws through one helper, and the descriptor is closed on every way out.
 */
#include "data/regularfile.h"

#include "data/ruvoerror.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Owns the descriptor. Copying is deleted because a second copy would close the same number again.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

QByteArray readRegularFile(const QString &path, qint64 maxBytes, const QString &what)
{
    auto fail = [&](const QString &why) {
        return RuvoError(QStringLiteral("%1 خوانده نشد: %2 (%3)").arg(what, why, isolatedPath(path)));
    };
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    const Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        throw fail(QStringLiteral("پرونده باز نشد"));
    struct stat info {};
    // Asks the open descriptor, not the path, so the answer holds for the file read below even if
    // the path is replaced.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        throw fail(QStringLiteral("پرونده‌ی معمولی نیست"));
    // Comes before the allocation, so maxBytes also bounds the memory taken.
    if (info.st_size > maxBytes)
        throw fail(QStringLiteral("پرونده بزرگ‌تر از اندازه‌ی پذیرفتنی است"));

    // The size read is the size found; a file that grows meanwhile is read no further.
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qint64 done = 0;
    while (done < info.st_size) {
        // A read may return less than asked: after 60 of 100 bytes the next asks for 40.
        const ssize_t n = ::read(fd.get(), bytes.data() + done, size_t(info.st_size - done));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file shrank after fstat().
        if (n <= 0)
            throw fail(QStringLiteral("خواندن پرونده ناتمام ماند"));
        done += n;
    }
    return bytes;
}
