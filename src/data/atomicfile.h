#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path with bytes in one step, making its folder when missing. On false the
// old file (if any) is untouched and no temporary file is left behind.
//
// QSaveFile alone is not enough: Qt 6.4 buffers writes, and a failure while flushing that buffer
// (disk full, file size limit) is not seen by commit(), which then renames the cut-off file over
// the old one. The buffer is therefore flushed and checked before committing.
bool writeFileAtomically(const QString &path, const QByteArray &bytes);

// The same for a file only its owner may read (a key, a history): the temporary file is made
// with mode 0600 from its first moment, so the bytes are never readable by others, not even
// for an instant or after a crash; the replaced file ends 0600 as well. A missing folder is
// made private (0700).
bool writePrivateFileAtomically(const QString &path, const QByteArray &bytes);
