#pragma once

#include <QString>
#include <QVector>

// One block of a sample text. The source format is line based:
//   # title         a chapter: starts a new page and names the running title of its pages
//   ## title        a section heading
//   > text          a quotation, set narrower
//   - text          an item of a list
//   ---             a page break
//   ___             ruled lines for the reader's own notes, down to the foot of the page
//   anything else   paragraph text; lines run together until an empty line
struct Block
{
    enum Kind { Chapter, Section, Paragraph, Quote, Item, PageBreak, NoteLines };
    Kind kind;
    QString text;
};

QVector<Block> parseMarkup(const QString &source);
