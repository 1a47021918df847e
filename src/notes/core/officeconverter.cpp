/*
 * Runs a whole conversion as one blocking call: it checks the request, writes the RTF to a
 * temporary folder, starts the suite, polls it until it ends, and then checks the output and
 * copies it to the target. Each step that fails returns at once with a Status and a reason. The
 * converter keeps only its program, profile folder and time limits between calls.
 */
#include "notes/core/officeconverter.h"

#include "data/atomicfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Our own output is read back whole before it is written to the target; anything larger than
// this is not a note.
constexpr qint64 largestOutput = qint64(1) << 30;

// Despite its name it keeps the last 400 characters, not whole lines.
QString lastLines(const QByteArray &output)
{
    QString text = QString::fromLocal8Bit(output).trimmed();
    if (text.size() > 400)
        text = text.right(400);
    return text;
}

} // namespace

QString OfficeConverter::findProgram()
{
    // A chosen program that is not executable gives an empty result instead of falling back to the
    // search, so a wrong setting shows up rather than starting another installation.
    const QString chosen = qEnvironmentVariable("RUVO_OFFICE");
    if (!chosen.isEmpty())
        return QFileInfo(chosen).isExecutable() ? chosen : QString();
    for (const char *name : {"soffice", "libreoffice"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    const QString usual = QStringLiteral("/usr/lib/libreoffice/program/soffice");
    return QFileInfo(usual).isExecutable() ? usual : QString();
}

OfficeConverter::OfficeConverter(QString program, QString profileFolder)
    : m_program(std::move(program)), m_profileFolder(std::move(profileFolder))
{
    if (m_profileFolder.isEmpty())
        m_profileFolder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
            + QStringLiteral("/ruvo/office-profile");
}

OfficeConverter::Result OfficeConverter::convert(const QByteArray &rtf, const QString &targetPath,
                                                 noteexport::Format format,
                                                 const KeepWaiting &keepWaiting) const
{
    // Formats the suite does not handle have no filter and are turned away before any folder or
    // process is made.
    const QString filter = noteexport::officeFilter(format);
    if (filter.isEmpty())
        return {Status::Failed, QStringLiteral("not an office format")};
    if (m_program.isEmpty() || !QFileInfo(m_program).isExecutable())
        return {Status::NoOffice, m_program};

    QTemporaryDir work; // made readable by its owner only
    if (!work.isValid())
        return {Status::Failed, work.errorString()};
    // The base name matters: the suite names its output after the input, and note.rtf is why the
    // result is looked for as note plus the format's suffix.
    const QString input = work.filePath(QStringLiteral("note.rtf"));
    const QString outFolder = work.filePath(QStringLiteral("out"));
    if (!writeFileAtomically(input, rtf) || !QDir().mkpath(outFolder))
        return {Status::Failed, QStringLiteral("cannot write the temporary RTF")};
    QDir().mkpath(m_profileFolder);

    QProcess office;
    // Error and normal output arrive as one stream, so readAll collects both for the failure
    // message.
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.setWorkingDirectory(work.path());
    office.start(m_program,
                 {QStringLiteral("-env:UserInstallation=")
                      + QUrl::fromLocalFile(m_profileFolder).toString(QUrl::FullyEncoded),
                  QStringLiteral("--headless"), QStringLiteral("--norestore"),
                  QStringLiteral("--nolockcheck"), QStringLiteral("--convert-to"), filter,
                  QStringLiteral("--outdir"), outFolder, input});
    if (!office.waitForStarted(30000))
        return {Status::NoOffice, office.errorString()};

    // The shift counts whole megabytes. With the default limits, 10 MB of RTF gives 10 + 10 * 3 =
    // 40 minutes, and anything under 1 MB gets the base 10 minutes.
    const qint64 timeLimit = m_timeLimit + m_timePerMegabyte * (rtf.size() >> 20);
    QElapsedTimer clock;
    clock.start();
    QByteArray output;
    while (!office.waitForFinished(100)) {
        output += office.readAll();
        // Asked once per 100 ms round. When cancelling and the time limit coincide, the result is
        // Cancelled.
        const bool cancelled = keepWaiting && !keepWaiting();
        if (cancelled || clock.elapsed() > timeLimit) {
            office.kill();
            // Gives the killed process time to end before the temporary folder, declared earlier
            // and so destroyed later, is removed.
            office.waitForFinished(5000);
            if (cancelled)
                return {Status::Cancelled, QString()};
            return {Status::Failed, QStringLiteral("the converter took too long")};
        }
    }
    output += office.readAll();
    if (office.exitStatus() != QProcess::NormalExit || office.exitCode() != 0) {
        return {Status::Failed, QStringLiteral("exit %1: %2")
                                    .arg(office.exitCode())
                                    .arg(lastLines(output))};
    }

    QFile made(outFolder + QStringLiteral("/note.") + noteexport::officeSuffix(format));
    // Exit status 0 alone is not taken as success; the file must exist and hold something.
    if (!made.exists() || made.size() == 0)
        return {Status::Failed, QStringLiteral("no output: ") + lastLines(output)};
    if (made.size() > largestOutput || !made.open(QIODevice::ReadOnly))
        return {Status::Failed, QStringLiteral("cannot read the output")};
    const QByteArray bytes = made.readAll();
    // A read cut short by an error returns fewer bytes, and this keeps a truncated document from
    // replacing the target.
    if (bytes.size() != made.size())
        return {Status::Failed, QStringLiteral("cannot read the output")};
    if (!writeFileAtomically(targetPath, bytes))
        return {Status::WriteFailed, targetPath};
    return {Status::Done, QString()};
}
