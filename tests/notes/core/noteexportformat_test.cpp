/*
 * Checks the choices made before a note is exported: which formats the save dialog offers, which
 * path and format follow from the chosen name and filter entry, which formats need the office
 * suite, and what file name a title gives. An entry's position in the filter list matters, because
 * the target cases pick their entry by index. Everything works on strings, and no file is written.
 */
#include "notes/core/noteexportformat.h"

#include <gtest/gtest.h>

using noteexport::Format;

namespace {

TEST(NoteExportFilters, OfficeDecidesTheList)
{
    EXPECT_EQ(noteexport::dialogFilter(noteexport::filterEntries(false)),
              QStringLiteral("Text Files (*.txt);;RTF Files (*.rtf)"));
    EXPECT_EQ(noteexport::dialogFilter(noteexport::filterEntries(true)),
              QStringLiteral("Text Files (*.txt);;RTF Files (*.rtf);;"
                             "Word 2010 Document (*.docx);;Word 2003-2007 Document (*.doc);;"
                             "OpenDocument Text (*.odt);;PDF Document (*.pdf)"));
}

struct TargetCase
{
    const char16_t *chosen;
    // Counts from 0: 0 is text, 1 RTF, and 2 to 5 are the formats offered only with the suite.
    int entry; // in the list with an office suite
    const char16_t *path;
    Format format;
};

// The entry's extension is added only when the name has none. "/n/a." with entry 1 counts as
// having none: its full stop is not doubled and the path becomes "/n/a.rtf".
const TargetCase kTargetCases[] = {
    {u"/n/یادداشت", 1, u"/n/یادداشت.rtf", Format::Rtf},
    {u"/n/a", 0, u"/n/a.txt", Format::Text},
    {u"/n/a", 2, u"/n/a.docx", Format::Docx},
    {u"/n/a", 3, u"/n/a.doc", Format::Doc},
    {u"/n/a", 4, u"/n/a.odt", Format::Odt},
    {u"/n/a", 5, u"/n/a.pdf", Format::Pdf},
    {u"/n/a.", 1, u"/n/a.rtf", Format::Rtf},
    // A typed extension wins over the chosen entry, whatever its letter case.
    {u"/n/a.TXT", 1, u"/n/a.TXT", Format::Text},
    {u"/n/a.Docx", 0, u"/n/a.Docx", Format::Docx},
    // A full stop in a folder name is no extension.
    {u"/n/v1.2/a", 1, u"/n/v1.2/a.rtf", Format::Rtf},
    // An extension that is not ours stays and is no format.
    {u"/n/a.abc", 1, u"/n/a.abc", Format::Unknown},
    {u"/n/a.rtf.bak", 1, u"/n/a.rtf.bak", Format::Unknown},
};

class ExportTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ExportTarget, FollowsTheExtensionRules)
{
    const TargetCase &c = GetParam();
    const auto entries = noteexport::filterEntries(true);
    const noteexport::Target target =
        noteexport::resolveTarget(QString::fromUtf16(c.chosen), entries.at(c.entry));
    EXPECT_EQ(target.path, QString::fromUtf16(c.path));
    EXPECT_EQ(target.format, c.format);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportTarget, ::testing::ValuesIn(kTargetCases));

TEST(NoteExportFormats, OnlyWordOpenDocumentAndPdfNeedTheOffice)
{
    const struct
    {
        Format format;
        const char *filter;
    } cases[] = {
        {Format::Text, ""},
        {Format::Rtf, ""},
        {Format::Unknown, ""},
        {Format::Docx, "docx:MS Word 2007 XML"},
        {Format::Doc, "doc:MS Word 97"},
        {Format::Odt, "odt:writer8"},
        {Format::Pdf, "pdf:writer_pdf_Export"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(noteexport::officeFilter(c.format), QLatin1String(c.filter));
        // An empty filter name stands for a format that does not need the office, so the expected
        // answer comes from the filter's first character.
        EXPECT_EQ(noteexport::needsOffice(c.format), *c.filter != 0);
    }
}

TEST(NoteExportFileName, MadeFromTheTitle)
{
    // Path separators and line breaks become spaces, and spaces at the ends go. A title of which
    // nothing usable remains, such as "  ../..  ", gets the default name.
    const struct
    {
        const char16_t *title;
        const char16_t *name;
    } cases[] = {
        {u"یادداشت های فصل ۲", u"یادداشت های فصل ۲"},
        {u"a/b\\c", u"a b c"},
        {u"  ../..  ", u"یادداشت"},
        {u"", u"یادداشت"},
        {u"خط\nدوم\t", u"خط دوم"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(noteexport::fileNameForTitle(QString::fromUtf16(c.title)),
                  QString::fromUtf16(c.name));

    // Each of these letters takes two bytes in UTF-8, 600 in all. A limit of 200 bytes leaves room
    // for at most 100 letters, and more than 90 must remain, so the cut has to come close to the
    // limit.
    const QString longTitle(300, QChar(0x0628));
    const QString cut = noteexport::fileNameForTitle(longTitle);
    EXPECT_LE(cut.toUtf8().size(), 200);
    EXPECT_GT(cut.size(), 90);
}

} // namespace
