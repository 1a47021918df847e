#pragma once

#include "browser/core/browsercontents.h"
#include "browser/core/publicationlistquery.h"
#include "data/libraryhome.h"
#include "data/libraryversion.h"
#include "notes/core/capturesaving.h"
#include "notes/core/notestore.h"
#include "reader/core/bookinformation.h"
#include "reader/core/publicationopening.h"
#include "search/core/searchsession.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>

class FullTextSearch;
class HitPageText;
class LibraryDatabase;

// The one library as the pages see it: every question a page asks of the database is answered
// here, so that no widget holds the connection or any SQL. It adds no rules of its own: each
// call is the window-free function of its subsystem on the shell's connection, with that
// function's errors (RuvoError, in Persian). Used on the window's thread only; work that runs
// on a worker opens a connection of its own (searchConnection()).
class Library
{
public:
    // Both must outlive the library; the shell owns the connection.
    Library(LibraryDatabase &db, const LibraryHome &home);
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;

    const LibraryHome &home() const { return m_home; }

    // Start-up: the version row.
    std::optional<VersionRow> version() const;

    // The library browser: the four lists and the subject tree at once; the lists again after
    // an installation; which publication each tree node opens.
    BrowserContents browserContents() const;
    PublicationLists publicationLists() const;
    QVector<NodedPublication> nodedPublications() const;

    // The reader page: a publication to read, and what its information dialog shows (the
    // stored cover with it).
    PublicationOpening openPublication(qint64 key) const;
    std::optional<BookInformation> bookInformation(qint64 key) const;

    // Notes: the notes table, and a captured passage saved into it.
    NoteStore &notes() { return m_notes; }
    CaptureSaveResult saveCapture(const CaptureToSave &capture,
                                  const QDateTime &now = QDateTime::currentDateTime());

    // The search: the worker's own connection (same file, same key), opened on the worker;
    // the context of the hits of one match expression, read on this connection (throws
    // RuvoError when the expression cannot be run); the hit pages' own text.
    SearchSession::OpenConnection searchConnection() const;
    std::unique_ptr<FullTextSearch> hitContexts(const QString &matchExpression) const;
    std::unique_ptr<HitPageText> hitPageText() const;

    // Updates: the update numbers already installed.
    QSet<QString> installedUpdateNumbers() const;

private:
    LibraryDatabase &m_db;
    const LibraryHome m_home;
    NoteStore m_notes;
};
