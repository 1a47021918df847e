#pragma once

#include <QString>

// The large document of the reader benchmark, written with Qt's PDF writer.
namespace benchpdfs {

// A document of full-page pictures that do not compress, until the file reaches `megabytes`.
bool writePictureBook(const QString &path, int megabytes);

} // namespace benchpdfs
