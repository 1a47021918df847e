#pragma once

class LibraryDatabase;

// Lays the tables of a new library (the program itself never creates or alters a table; the
// publisher tool and tests do) and its version row: dbver "1", ver "1".
void createLibrarySchema(LibraryDatabase &db);
