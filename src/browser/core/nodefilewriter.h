#pragma once

#include "browser/core/publicationtree.h"

#include <QByteArray>
#include <QString>

// Writes the top-level nodes as a node file (data/tree.dll) that readNodeFile() and the tree
// control read: an invisible root record, then every node with its caption, tag, hint and
// children, no cells and no style records. Trees deeper than nodefile::kMaxDepth are refused
// with RuvoError, since no reader would take them.
QByteArray encodeNodeFile(const PublicationTree &tree);

// Writes the file in one step: the old file stays as it was when anything fails (RuvoError).
// The folder is made when missing.
void writeNodeFileAt(const QString &path, const PublicationTree &tree);
