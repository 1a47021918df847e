/*
 * Gathers the lists from the database and the tree from its file, treating failures differently:
 * an unreadable list throws, while a tree error is kept as text beside the finished lists.
 */
#include "browser/core/browsercontents.h"

#include "browser/core/nodefilereader.h"
#include "data/ruvoerror.h"

QString listQueryFailedText()
{
    return QStringLiteral("Sorry, Your Language is not FARSI. Please change your Language to FARSI.");
}

PublicationLists readPublicationLists(LibraryDatabase &db)
{
    PublicationLists lists;
    try {
        for (const PublicationKind kind : allPublicationKinds)
            lists[size_t(kindIndex(kind))] = readPublicationList(db, kind);
    } catch (const RuvoError &) {
        // The caught error's own text is dropped, so callers get the same message whichever list
        // failed.
        throw RuvoError(listQueryFailedText());
    }
    return lists;
}

BrowserContents readBrowserContents(LibraryDatabase &db, const QString &treeFile)
{
    BrowserContents contents;
    contents.lists = readPublicationLists(db);
    try {
        contents.tree = readNodeFileAt(treeFile);
    } catch (const RuvoError &error) {
        contents.treeError = error.text();
    }
    return contents;
}
