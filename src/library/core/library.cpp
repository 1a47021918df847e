/*
 * Forwards each call to a free function or a new reader object together with the connection, and
 * keeps no results between calls.
 */
#include "library/core/library.h"

#include "data/librarydatabase.h"
#include "data/librarysettings.h"
#include "search/core/fulltextsearch.h"
#include "search/core/pagecontext.h"
#include "updates/core/installedupdates.h"

Library::Library(LibraryDatabase &db, const LibraryHome &home) : m_db(db), m_home(home), m_notes(db)
{
}

std::optional<VersionRow> Library::version() const
{
    return readVersionRow(m_db);
}

BrowserContents Library::browserContents() const
{
    return readBrowserContents(m_db, m_home.treeFile());
}

PublicationLists Library::publicationLists() const
{
    return readPublicationLists(m_db);
}

QVector<NodedPublication> Library::nodedPublications() const
{
    return readNodedPublications(m_db);
}

PublicationOpening Library::openPublication(qint64 key) const
{
    // The leading :: is needed: without it the name finds this member, which takes no connection,
    // and the call does not compile.
    return ::openPublication(m_db, key);
}

std::optional<BookInformation> Library::bookInformation(qint64 key) const
{
    return readBookInformation(m_db, key);
}

CaptureSaveResult Library::saveCapture(const CaptureToSave &capture, const QDateTime &now)
{
    return ::saveCapture(m_db, capture, now);
}

SearchSession::OpenConnection Library::searchConnection() const
{
    // Both paths are copied into the function, so it uses neither the library nor its connection
    // when it runs on the worker. The key is read at each call, not when the function is made.
    return [file = m_home.databaseFile(), settings = m_home.settingsFile()] {
        return LibraryDatabase::open(file, LibrarySettings(settings).databaseKey());
    };
}

std::unique_ptr<FullTextSearch> Library::hitContexts(const QString &matchExpression) const
{
    return std::make_unique<FullTextSearch>(m_db, matchExpression);
}

std::unique_ptr<HitPageText> Library::hitPageText() const
{
    return std::make_unique<HitPageText>(m_db);
}

QSet<QString> Library::installedUpdateNumbers() const
{
    return ::installedUpdateNumbers(m_db);
}
