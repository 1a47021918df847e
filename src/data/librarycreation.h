#pragma once

#include "data/libraryhome.h"

#include <functional>

// Makes a new, empty library in a home folder, whole or not at all. Everything is built in a
// private temporary folder beside the home (settings 0600 from their first byte, folders 0700)
// and then put in place: by one rename when the home is missing or empty, otherwise the
// database first and the settings file last, so that a library is never announced by its
// settings before its database is complete. A creation killed at any moment leaves no library
// (a later creation succeeds) or a whole one; the only trace is a private folder named
// ".NAME.creating-XXXXXX" beside the home.
//
// Throws RuvoError (Persian) when the home already holds a library or a piece of one, or when
// a step fails; a failure that is reported leaves nothing behind. `afterStep`, for tests, is
// called after each step that changes the disk with the step's number, from 1. `moreSettings`
// may add values to the new settings file (given its path) before anything is put in place.
void createLibraryHome(const LibraryHome &home, const std::function<void(int step)> &afterStep = {},
                       const std::function<void(const QString &settingsFile)> &moreSettings = {});

// Whether the home holds part of a library but not all of it (settings without a database, a
// database without settings, or an empty database file), and what to tell the user then.
// Empty when the home holds a whole library or none at all.
QString halfMadeLibraryMessage(const LibraryHome &home);
