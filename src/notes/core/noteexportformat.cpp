/*
 * Decides which file formats a note can be exported to, and which path and format a choice in the
 * save dialog means. `filterEntries()` is the single table of names and suffixes: the dialog's
 * filter text is built from it and `formatOfPath()` searches it. `resolveTarget()` completes the
 * chosen path first and then takes the format from the finished path. The office filter strings
 * also decide which formats need the office program.
 */
#include "notes/core/noteexportformat.h"

#include <QFileInfo>

namespace noteexport {

QList<FilterEntry> filterEntries(bool officeFound)
{
    QList<FilterEntry> entries{
        {QStringLiteral("Text Files"), QStringLiteral("txt"), Format::Text},
        {QStringLiteral("RTF Files"), QStringLiteral("rtf"), Format::Rtf},
    };
    // Text and RTF are offered in any case; the other four depend on the office program being
    // found.
    if (officeFound) {
        entries.append({QStringLiteral("Word 2010 Document"), QStringLiteral("docx"), Format::Docx});
        entries.append(
            {QStringLiteral("Word 2003-2007 Document"), QStringLiteral("doc"), Format::Doc});
        entries.append({QStringLiteral("OpenDocument Text"), QStringLiteral("odt"), Format::Odt});
        entries.append({QStringLiteral("PDF Document"), QStringLiteral("pdf"), Format::Pdf});
    }
    return entries;
}

QString dialogFilterEntry(const FilterEntry &entry)
{
    // Gives for example "Text Files (*.txt)".
    return entry.name + QStringLiteral(" (*.") + entry.suffix + QLatin1Char(')');
}

QString dialogFilter(const QList<FilterEntry> &entries)
{
    QStringList parts;
    for (const FilterEntry &entry : entries)
        parts.append(dialogFilterEntry(entry));
    // Qt's file dialogs expect ";;" between filters.
    return parts.join(QStringLiteral(";;"));
}

Format formatOfPath(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Searches the full table even when no office program is present, so a typed ".docx" is
    // recognised as Docx; whether it can be written is a separate question, answered with
    // `needsOffice()`.
    for (const FilterEntry &entry : filterEntries(true)) {
        if (entry.suffix == suffix)
            return entry.format;
    }
    return Format::Unknown;
}

// A typed suffix wins over the chosen entry. With the RTF entry, "note" and "note." both become
// "note.rtf", "note.txt" stays a text export, and "note.v2" keeps its name and gives Unknown.
Target resolveTarget(const QString &chosenPath, const FilterEntry &chosenEntry)
{
    Target target{chosenPath, Format::Unknown};
    if (QFileInfo(chosenPath).suffix().isEmpty()) {
        if (!target.path.endsWith(QLatin1Char('.')))
            target.path += QLatin1Char('.');
        target.path += chosenEntry.suffix;
    }
    target.format = formatOfPath(target.path);
    return target;
}

bool needsOffice(Format format)
{
    // A format without an office filter string, Unknown included, counts as not needing the office
    // program.
    return !officeFilter(format).isEmpty();
}

QString officeFilter(Format format)
{
    switch (format) {
    case Format::Docx:
        return QStringLiteral("docx:MS Word 2007 XML");
    case Format::Doc:
        return QStringLiteral("doc:MS Word 97");
    case Format::Odt:
        return QStringLiteral("odt:writer8");
    case Format::Pdf:
        return QStringLiteral("pdf:writer_pdf_Export");
    default:
        return QString();
    }
}

QString officeSuffix(Format format)
{
    // The part before the colon is the suffix: "docx:MS Word 2007 XML" gives "docx". An empty
    // filter gives an empty suffix.
    return officeFilter(format).section(QLatin1Char(':'), 0, 0);
}

QString fileNameForTitle(const QString &title)
{
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        const bool forbidden = c == QLatin1Char('/') || c == QLatin1Char('\\')
            || c.category() == QChar::Other_Control;
        name.append(forbidden ? QChar(QLatin1Char(' ')) : c);
    }
    // Collapses the spaces left by replaced characters and trims the ends, so "a / b" becomes "a
    // b".
    name = name.simplified();
    // "." and ".." name folders, and a leading dot hides the file.
    while (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    // A name is at most 255 bytes; leave room for the extension and the writer's temporary
    // suffix. Persian letters take two bytes each in UTF-8.
    while (name.toUtf8().size() > 200)
        name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
    // Shortening may have cut just after a space, so the end is trimmed again.
    name = name.trimmed();
    // A title such as "..." has nothing left by now and takes the fallback name.
    return name.isEmpty() ? QStringLiteral("یادداشت") : name;
}

} // namespace noteexport
