/*
 * Turns a note into one file on disk and supplies the Persian text shown for the result. The
 * target's format picks the path: plain text and RTF are generated and written here, while the
 * remaining formats go through the office converter, fed with the same RTF. Whatever happens comes
 * back as an Outcome, from which the caller picks a message.
 */
#include "notes/core/noteexportjob.h"

#include "data/atomicfile.h"
#include "notes/core/notertfwriter.h"
#include "notes/core/plaintextwriter.h"

namespace noteexport {

ExportResult exportNote(const NoteDocument &note, const Target &target,
                        const QString &officeProgram,
                        const OfficeConverter::KeepWaiting &keepWaiting)
{
    switch (target.format) {
    case Format::Unknown:
        return {Outcome::UnknownFormat, target.path};
    case Format::Text:
        if (!writeFileAtomically(target.path, plaintext::noteFile(note)))
            return {Outcome::WriteFailed, target.path};
        return {Outcome::Done, QString()};
    case Format::Rtf:
        if (!writeFileAtomically(target.path, notertf::write(note)))
            return {Outcome::WriteFailed, target.path};
        return {Outcome::Done, QString()};
    default:
        break;
    }
    // Docx, Doc, Odt and Pdf arrive here; the converter gets the target path itself, so its own
    // write failure is reported apart from a failed conversion.
    const OfficeConverter converter(officeProgram);
    const auto result = converter.convert(notertf::write(note), target.path, target.format,
                                          keepWaiting);
    switch (result.status) {
    case OfficeConverter::Status::Done:
        return {Outcome::Done, QString()};
    case OfficeConverter::Status::NoOffice:
        return {Outcome::NoOffice, result.detail};
    case OfficeConverter::Status::Cancelled:
        return {Outcome::Cancelled, QString()};
    case OfficeConverter::Status::WriteFailed:
        return {Outcome::WriteFailed, result.detail};
    case OfficeConverter::Status::Failed:
        break;
    }
    return {Outcome::Failed, result.detail};
}

QString successMessage()
{
    return QStringLiteral("تبدیل یادداشت با موفقیت انجام شد.");
}

// Done and Cancelled would fall into the default branch and read as a failure, so the caller must
// sort them out before asking for a message.
QString failureMessage(Outcome outcome)
{
    const QString failed = QStringLiteral("متأسفانه تبدیل یادداشت با خطا مواجه شد.");
    switch (outcome) {
    case Outcome::UnknownFormat:
        return failed + QLatin1Char('\n')
            + QStringLiteral("پسوند نام پرونده شناخته نیست؛ یکی از پسوندهای فهرست را به کار "
                             "ببرید.");
    case Outcome::NoOffice:
        return QStringLiteral("متأسفانه نرم‌افزار LibreOffice یافت نشد.");
    case Outcome::WriteFailed:
        return failed + QLatin1Char('\n')
            + QStringLiteral("پرونده نوشته نشد: پوشه فقط‌خواندنی است یا جا در دیسک نیست.");
    default:
        return failed;
    }
}

} // namespace noteexport
