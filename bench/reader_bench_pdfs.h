#pragma once

#include <QString>

// Test documents for the reader benchmark, written with Qt's PDF writer.
namespace benchpdfs {

// A book of Persian text pages (A5, one column, about 30 lines a page).
bool writeBook(const QString &path, int pages);

// A document of full-page pictures that do not compress, until the file reaches `megabytes`.
bool writePictureBook(const QString &path, int megabytes);

} // namespace benchpdfs
