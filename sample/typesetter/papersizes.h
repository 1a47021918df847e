#pragma once

#include <QSizeF>
#include <QString>

// Trim size in millimetres of a paper-size name as the publisher writes it ("رقعی", "وزیری").
// Throws std::runtime_error for a name it does not know.
QSizeF paperSizeMm(const QString &name);
