#pragma once

#include <QList>
#include <QString>

// The formats a note is exported to, the entries of the save dialog's filter list and the rules
// that turn the name the reader chose into a target file and a format.
namespace noteexport {

enum class Format { Unknown, Text, Rtf, Docx, Doc, Odt, Pdf };

struct FilterEntry
{
    QString name;   // as the save dialog shows it, "RTF Files"
    QString suffix; // without the dot, "rtf"
    Format format = Format::Unknown;
};

// Text and RTF always; with an office suite also the Word formats (.docx before .doc), then
// OpenDocument text and PDF. The entries are in the order the dialog lists them.
QList<FilterEntry> filterEntries(bool officeFound);

// The filter list in the form of Qt's file dialogs: "Text Files (*.txt);;RTF Files (*.rtf)".
QString dialogFilter(const QList<FilterEntry> &entries);
// The dialog text of one entry, "RTF Files (*.rtf)", to find which entry was chosen.
QString dialogFilterEntry(const FilterEntry &entry);

// The format of a file name's extension, letter case ignored; Unknown for anything else.
Format formatOfPath(const QString &path);

// The target of an export: a name without an extension gets the chosen entry's extension; a
// name with one keeps it and its format (Unknown when the extension is not one of ours).
struct Target
{
    QString path;
    Format format = Format::Unknown;
};
Target resolveTarget(const QString &chosenPath, const FilterEntry &chosenEntry);

// Whether the format is made by the office suite from the program's RTF.
bool needsOffice(Format format);

// The office suite's output filter for a format made by it ("docx:MS Word 2007 XML"); empty for
// the others.
QString officeFilter(Format format);
// The extension the office suite gives its output for a format.
QString officeSuffix(Format format);

// A file name made from a note's title: characters a file name cannot hold ("/", control
// characters) become spaces, surrounding spaces and leading dots go, a long title is cut to a
// length file systems take, and an empty result becomes "یادداشت".
QString fileNameForTitle(const QString &title);

} // namespace noteexport
