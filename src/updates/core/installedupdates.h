#pragma once

#include <QSet>
#include <QString>

class LibraryDatabase;

// The update numbers recorded in the `updates` table: the packages already installed, which
// the update list leaves out. Numbers stored as integers count by their decimal text.
QSet<QString> installedUpdateNumbers(LibraryDatabase &db);
