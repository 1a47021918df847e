#pragma once

#include "browser/core/publicationlistquery.h"
#include "browser/core/publicationtree.h"

#include <QString>
#include <QVector>
#include <array>

class LibraryDatabase;

// The four kind lists, by kindIndex().
using PublicationLists = std::array<QVector<PublicationEntry>, 4>;

// What the library browser shows, read once when the reader page is made: the four kind lists
// and the subject tree. Reading is kept apart from building the browser's views, so that
// start-up learns at once whether the library can be listed while the views can wait until the
// front page is up.
struct BrowserContents
{
    PublicationLists lists;
    PublicationTree tree;
    QString treeError; // why the tree file could not be read (Persian), or empty
};

// The text of the error box shown, and the program ended, when a list cannot be filled.
QString listQueryFailedText();

// Reads the four lists; throws RuvoError with listQueryFailedText() when one cannot be read.
PublicationLists readPublicationLists(LibraryDatabase &db);

// Reads the lists (throws RuvoError with listQueryFailedText() when one cannot be read) and the
// tree file at `treeFile` (a missing or damaged file leaves the tree empty and says why in
// treeError).
BrowserContents readBrowserContents(LibraryDatabase &db, const QString &treeFile);
