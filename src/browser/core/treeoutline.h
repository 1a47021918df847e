#pragma once

#include "browser/core/publicationtree.h"

#include <QString>

// The publisher's outline of the subject tree: one node per line, its caption and then its tag
// (the node number of `books`.`node`) after the last run of blanks; the indentation of a line
// nests it under the nearest line above that is indented less. Blank lines are skipped. Tags may
// be written in Persian, Arabic-Indic or ASCII digits. Example (dots stand for blanks):
//
//   حقوق 1
//   ..حقوق مدنی 11
//   ..حقوق جزا 12
//   اقتصاد 2
//
// gives two top-level nodes, the first with two children. Indentation must step back to a level
// used before; mixing tabs and blanks differently on sibling lines is an error. Errors throw
// RuvoError naming the line.
PublicationTree parseTreeOutline(const QString &outline);

// Reads the outline file (UTF-8) and writes the node file at treePath (the library home's
// data/tree.dll), replacing it in one step. Gives the tree that was written.
PublicationTree writeNodeFileFromOutline(const QString &outlinePath, const QString &treePath);
