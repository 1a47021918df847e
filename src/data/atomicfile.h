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
