#pragma once

#include <QByteArray>
#include <QString>

// Reads an outside file whole, but only a regular file (a device such as /dev/zero, a FIFO or a
// folder is refused without waiting on it) of at most maxBytes. `what` names the file in the
// Persian message of the RuvoError thrown otherwise.
QByteArray readRegularFile(const QString &path, qint64 maxBytes, const QString &what);
