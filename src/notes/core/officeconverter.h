#pragma once

#include "notes/core/noteexportformat.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Makes Word, OpenDocument and PDF files from the program's RTF with LibreOffice, run headless
// as a child process. The program is started with an argument list (no shell), in a private
// temporary folder that holds the RTF and the output; the target is written only when the
// converter ended normally with status 0 and left a non-empty output, and then in one step, so
// a failed, cancelled or killed conversion leaves no file behind and an existing target as it
// was.
class OfficeConverter
{
public:
    // The office suite's program: $RUVO_OFFICE when set, else soffice or libreoffice on the
    // PATH, else LibreOffice's usual place. Empty when none is found.
    static QString findProgram();

    // profileFolder is the suite's user profile used for conversions, kept apart from the
    // reader's own so that a running LibreOffice neither takes the job nor is disturbed; empty
    // means one under the program's cache folder.
    explicit OfficeConverter(QString program, QString profileFolder = QString());

    enum class Status { Done, NoOffice, Failed, Cancelled, WriteFailed };
    struct Result
    {
        Status status = Status::Failed;
        QString detail; // the converter's own words or the reason, for the message's second line
    };

    // Called about every 100 ms while the converter runs; returning false cancels it. Left
    // empty, the conversion runs to its end or to the time limit.
    using KeepWaiting = std::function<bool()>;

    Result convert(const QByteArray &rtf, const QString &targetPath, noteexport::Format format,
                   const KeepWaiting &keepWaiting = {}) const;

    // The longest a conversion may take before it is stopped: a base time, and more for each
    // whole megabyte of RTF, since the converter's time grows with the note (a note of 500
    // pages is 10 MB of RTF and takes LibreOffice minutes on a busy machine).
    void setTimeLimit(int baseMilliseconds, int perMegabyteMilliseconds = 0)
    {
        m_timeLimit = baseMilliseconds;
        m_timePerMegabyte = perMegabyteMilliseconds;
    }

private:
    QString m_program;
    QString m_profileFolder;
    qint64 m_timeLimit = 10 * 60 * 1000;
    qint64 m_timePerMegabyte = 3 * 60 * 1000;
};
