#include "browser/core/browsercontents.h"

#include "browser/core/nodefilereader.h"
#include "data/ruvoerror.h"

QString listQueryFailedText()
{
    return QStringLiteral("Sorry, Your Language is not FARSI. Please change your Language to FARSI.");
}

BrowserContents readBrowserContents(LibraryDatabase &db, const QString &treeFile)
{
    BrowserContents contents;
    try {
        for (int kind = 1; kind <= 4; ++kind)
            contents.lists[kind - 1] = readPublicationList(db, kind);
    } catch (const RuvoError &) {
        throw RuvoError(listQueryFailedText());
    }
    try {
        contents.tree = readNodeFileAt(treeFile);
    } catch (const RuvoError &error) {
        contents.treeError = error.text();
    }
    return contents;
}
