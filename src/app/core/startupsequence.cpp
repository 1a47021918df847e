/*
 * Drives start-up through the functions in `steps`, from the engine check to the building of the
 * windows, and turns each early end into an outcome. A step that throws RuvoError is caught here;
 * other exceptions pass through to the caller.
 */
#include "app/core/startupsequence.h"

#include "data/ruvoerror.h"

bool isSupportedVersion(const VersionRow &row)
{
    // The text is compared, not a number, so "1.0" or "01" is refused.
    return row.ver == QLatin1String("1");
}

QString applicationTitle()
{
    return QStringLiteral("کتابخانه الکترونیکی نشر تاوو");
}

StartupMessage engineMissingMessage()
{
    return {StartupMessage::Error,
            QStringLiteral("متاسفانه فایل‌های مربوط یافت نشد برنامه را دوباره نصب کنید"),
            QStringLiteral("خطا در بازیابی فایل‌های برنامه")};
}

StartupOutcome runStartupSequence(const StartupSteps &steps)
{
    if (!steps.pdfEngineUsable()) {
        steps.showMessage(engineMissingMessage());
        return StartupOutcome::EngineMissing;
    }

    // An unset `libraryPresent` skips this check, because calling an empty std::function would
    // throw. `firstStartMessage` must be set whenever `libraryPresent` can return false.
    if (steps.libraryPresent && !steps.libraryPresent()) {
        steps.showMessage(steps.firstStartMessage());
        return StartupOutcome::NoLibrary;
    }

    try {
        steps.openDatabase();
    } catch (const RuvoError &error) {
        steps.showMessage({StartupMessage::Error, error.text(), applicationTitle()});
        return StartupOutcome::DatabaseFailed;
    }

    std::optional<VersionRow> row;
    try {
        row = steps.readVersion();
    } catch (const RuvoError &) {
        return StartupOutcome::WrongVersion;
    }
    // The row is tested first, as an empty optional must not be dereferenced. Past this point
    // `row` holds a value, which buildWindows relies on.
    if (!row || !isSupportedVersion(*row))
        return StartupOutcome::WrongVersion;

    try {
        steps.buildWindows(row->dbver);
    } catch (const RuvoError &error) {
        steps.showMessage({StartupMessage::Error, error.text(), applicationTitle()});
        return StartupOutcome::PagesFailed;
    }
    return StartupOutcome::Run;
}
