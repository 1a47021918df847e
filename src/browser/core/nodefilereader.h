#pragma once

#include "browser/core/publicationtree.h"

#include <QByteArray>
#include <QString>

// Reads the tree control's node file (data/tree.dll) into the top-level nodes of the publication
// tree. Only captions, tags, hints and nesting are kept; extra columns (cells) are skipped.
// Nothing in the file is trusted: counts are checked against the bytes left, nesting is limited
// to nodefile::kMaxDepth, and records with style or picture data or with an unknown layout
// version are refused. Every failure throws RuvoError with a Persian text for the error box.
PublicationTree readNodeFile(const QByteArray &bytes);

// The same, reading the file at path; a missing or unreadable file throws RuvoError too.
PublicationTree readNodeFileAt(const QString &path);
