/*
 * Checks exported RTF twice over: as bytes, and by what LibreOffice makes of it. For the second,
 * the office converts the file to flat OpenDocument text, readFlatOdt collects its body, footnotes
 * and header, and expectTheWholeNote compares them with the sample note. A DOCX produced by
 * OfficeConverter from the same RTF goes through the same reading, so both formats answer to one
 * expectation. Without an installed LibreOffice the office test is skipped and only the byte
 * checks run.
 */
#include "notes/core/notertfwriter.h"
#include "notes/core/officeconverter.h"

#include "notes/core/richnote.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

TEST(NoteRtf, SevenBitCorrectedAndComplete)
{
    const QByteArray rtf = notertf::write(richnote::everyProperty());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\fbidis\\ansi\\"));
    EXPECT_TRUE(rtf.endsWith('}'));
    // The cast matters where char is signed: a byte such as 0xD8 would be negative there and pass
    // as smaller than 0x80.
    for (const char c : rtf)
        ASSERT_TRUE(uchar(c) < 0x80) << "not 7-bit";
    EXPECT_EQ(rtf.count("{\\footnote"), 3);
    EXPECT_EQ(rtf.count("\\chftn"), 6); // the marker in the body and the number in the note
    // Together with the next check this fixes the order of the control words: direction first,
    // then alignment and indent.
    EXPECT_FALSE(rtf.contains("\\qr\\ri0\\rtlpar"));
    EXPECT_TRUE(rtf.contains("\\rtlpar\\qr\\ri0"));
    // A plain count that does not tell group braces from escaped ones, so the sample's text must
    // not bring in braces in unequal numbers.
    EXPECT_EQ(rtf.count('{'), rtf.count('}'));
}

TEST(NoteRtf, AnEmptyNoteIsStillADocument)
{
    // Even without paragraphs the output has to carry the RTF opening and the page header group.
    const QByteArray rtf = notertf::write(NoteDocument());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\fbidis\\ansi\\"));
    EXPECT_TRUE(rtf.contains("{\\header"));
}

// What LibreOffice read from a file: the body's paragraphs, the footnotes' texts, the header.
struct OfficeReading
{
    QStringList body;
    QStringList footnotes;
    QString header;
};

// Reads a flat OpenDocument text (.fodt) the way a reader would see it.
OfficeReading readFlatOdt(const QByteArray &xml)
{
    OfficeReading reading;
    QXmlStreamReader reader(xml);
    // The counters are above zero while the reader is inside the element concerned. They decide
    // where character data goes, since text arrives as separate events that do not name their
    // parent.
    int inHeader = 0;
    int inNoteBody = 0;
    int inBody = 0;
    int inCitation = 0; // or in a picture's bytes
    QString paragraph;
    QString note;
    while (!reader.atEnd()) {
        reader.readNext();
        const QStringView name = reader.qualifiedName();
        // A paragraph inside a footnote must not clear the body paragraph around it, which is
        // still being collected. Thus "a", a footnote "n" and "b" give the body "a*b" and the
        // footnote "n".
        if (reader.isStartElement()) {
            if (name == QLatin1String("style:header"))
                ++inHeader;
            else if (name == QLatin1String("office:text"))
                ++inBody;
            else if (name == QLatin1String("text:note-body"))
                ++inNoteBody, note.clear();
            else if (name == QLatin1String("office:binary-data"))
                ++inCitation; // a picture's bytes are no text either
            else if (name == QLatin1String("text:note-citation"))
                ++inCitation, paragraph += QLatin1Char('*'); // the body's marker
            else if (name == QLatin1String("text:p") && !inNoteBody)
                paragraph.clear();
        } else if (reader.isEndElement()) {
            // A finished paragraph is kept only within office:text and outside footnotes, which
            // leaves out the header's paragraphs. A footnote is stored when its body closes, its
            // paragraphs run together without a separator.
            if (name == QLatin1String("style:header"))
                --inHeader;
            else if (name == QLatin1String("office:text"))
                --inBody;
            else if (name == QLatin1String("text:note-body"))
                --inNoteBody, reading.footnotes.append(note.trimmed());
            else if (name == QLatin1String("text:note-citation")
                     || name == QLatin1String("office:binary-data"))
                --inCitation;
            else if (name == QLatin1String("text:p") && !inNoteBody && inBody)
                reading.body.append(paragraph.trimmed());
        } else if (reader.isCharacters()) {
            // The order of the checks matters: the citation's number is dropped because the star
            // already stands for it, and footnote text must be caught before the body test, as a
            // footnote lies inside the body.
            const QString text = reader.text().toString();
            if (inCitation)
                continue;
            if (inHeader)
                reading.header += text;
            else if (inNoteBody)
                note += text;
            else if (inBody)
                paragraph += text;
        }
    }
    // Malformed or cut-off XML also ends the loop, so without this check a partial reading would
    // pass for a complete one.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    reading.header = reading.header.trimmed();
    return reading;
}

// Gives each test a temporary folder with its own office profile, and skips the test when no
// office program is found.
class NoteRtfInOffice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so the helpers below can count on a
        // program path.
        m_office = OfficeConverter::findProgram();
        if (m_office.isEmpty())
            GTEST_SKIP() << "LibreOffice is not installed (libreoffice-writer-nogui): the office "
                            "reading of exported notes is not checked";
    }

    // Lets LibreOffice open a file and save it as flat OpenDocument text.
    QByteArray asFlatOdt(const QString &path)
    {
        QProcess office;
        // Error output is merged in so that the failure message below shows whatever the office
        // reported.
        office.setProcessChannelMode(QProcess::MergedChannels);
        // A profile of its own keeps the conversion apart from the user's settings and from an
        // office that is already running.
        office.start(m_office, {QStringLiteral("-env:UserInstallation=")
                                    + QUrl::fromLocalFile(profile()).toString(),
                                QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                QStringLiteral("fodt"), QStringLiteral("--outdir"),
                                m_dir.filePath(QStringLiteral("fodt")), path});
        EXPECT_TRUE(office.waitForFinished(300000)) << "LibreOffice did not finish";
        EXPECT_EQ(office.exitCode(), 0) << office.readAll().toStdString();
        // The office names its output after the input, so note.rtf becomes fodt/note.fodt. Inputs
        // need different base names, or a failed conversion could go unnoticed behind an earlier
        // result.
        QFile out(m_dir.filePath(QStringLiteral("fodt/")) + QFileInfo(path).completeBaseName()
                  + QStringLiteral(".fodt"));
        EXPECT_TRUE(out.open(QIODevice::ReadOnly)) << out.fileName().toStdString();
        return out.readAll();
    }

    // Used both by asFlatOdt and by the converter under test, which run one after the other.
    QString profile() const { return m_dir.filePath(QStringLiteral("profile")); }

    // Joining with a bar checks number, order and content in one comparison, and std::string lets
    // a failure print readable UTF-8. The stars are the ones readFlatOdt puts where a footnote is
    // cited.
    void expectTheWholeNote(const OfficeReading &reading)
    {
        EXPECT_EQ(reading.header.toStdString(), notertf::pageHeaderLine().toStdString());
        // Real footnotes: the office numbers them itself, in front of their own text.
        EXPECT_EQ(reading.footnotes.join(QLatin1Char('|')).toStdString(),
                  QStringLiteral(". پانوشت یکم کتاب سبز|. پانوشت دوم|. پانوشت سوم").toStdString());
        // Logical order, every paragraph, the markers where the footnotes stand.
        EXPECT_EQ(reading.body.join(QLatin1Char('|')).toStdString(),
                  QStringLiteral("دانش در گفتار نخست* و سپس متن|بند میانه پررنگ|"
                                 "Latin text on the left*|بند هم‌تراز با فاصله دو برابر|"
                                 "برگ تازه پس از شکست صفحه*")
                      .toStdString());
    }

    QTemporaryDir m_dir;
    QString m_office;
};

TEST_F(NoteRtfInOffice, RtfAndDocxKeepFootnotesHeaderAndText)
{
    const QString rtfPath = m_dir.filePath(QStringLiteral("note.rtf"));
    QFile rtf(rtfPath);
    ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
    rtf.write(notertf::write(richnote::everyProperty()));
    // Closing flushes the file; the office, a separate process, could otherwise read it
    // incomplete.
    rtf.close();

    const QByteArray fromRtf = asFlatOdt(rtfPath);
    expectTheWholeNote(readFlatOdt(fromRtf));
    EXPECT_TRUE(fromRtf.contains("<draw:image")) << "the picture is lost";

    // The base name differs from note.rtf, so this reading cannot pick up the earlier fodt file.
    const QString docxPath = m_dir.filePath(QStringLiteral("word.docx"));
    OfficeConverter converter(m_office, profile());
    const auto result = converter.convert(notertf::write(richnote::everyProperty()), docxPath,
                                          noteexport::Format::Docx);
    ASSERT_EQ(result.status, OfficeConverter::Status::Done) << result.detail.toStdString();
    const QByteArray fromDocx = asFlatOdt(docxPath);
    expectTheWholeNote(readFlatOdt(fromDocx));
    EXPECT_TRUE(fromDocx.contains("<draw:image")) << "the picture is lost";
}

} // namespace
