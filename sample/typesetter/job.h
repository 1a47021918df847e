#pragma once

#include <QJsonObject>
#include <QString>

// The metadata of one publication, as in the library's `books` table.
struct Publication
{
    QString title;
    QString subtitle;
    int vol = 0;
    int kind = 1;
    QString size;
    int period = 1;
    QString pyear;
    int tiraj = 0;
    QString isbn;
    QString publisher;
    QString pubplace;
    QString author;

    // The title as the library shows it: a volume of a set carries " (ج N) " and its subtitle.
    QString displayTitle() const;
    // The author as a cover or title page names it: nobody when the publisher is the author,
    // since the publisher stands at the foot anyway.
    QString creditedAuthor() const { return author == publisher ? QString() : author; }
};

// Parameters of a cover of the design family: the hue of its palette and its pattern.
struct CoverDesign
{
    int hue = 200;
    QString motif; // "girih", "leaves", "waves", "arches", "sun"
};

// One piece of work for the typesetter, read from a job file written by the build script:
// {"meta": {...}, "source": "text.txt" | null, "pdf": "out.pdf" | null,
//  "cover": {"hue": 200, "motif": "girih", "out": "out.jpg"}, "furniture": true}
struct Job
{
    Publication publication;
    QString sourcePath; // empty: no document
    QString pdfPath;
    CoverDesign cover;
    QString coverPath;
    bool furniture = true; // running titles and page numbers ("furniture": false leaves them out)
};

// Throws std::runtime_error on a missing file, bad JSON or a missing field.
Job readJob(const QString &path);
