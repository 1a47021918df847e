/*
 * Adds up the ticked packages and turns positions into bar lengths and texts. forRows builds the
 * totals that updateMaximum and pagesText divide by.
 */
#include "updates/core/updateprogress.h"

UpdateProgress UpdateProgress::forRows(const std::vector<UpdateRecord> &ticked)
{
    UpdateProgress progress;
    for (const UpdateRecord &row : ticked) {
        // An unset size counts as 0 bytes.
        progress.bytes += row.fileSize.value_or(0);
        // A page count of 0 would divide by zero in the maxima and the per-page step.
        progress.pages += qMax<qint64>(row.pages.value_or(0), 1);
    }
    return progress;
}

double UpdateProgress::updateMaximum() const
{
    if (pages <= 0)
        return double(bytes);
    // Each indexed page weighs bytes / pages, so indexing adds as much as downloading: 1000 bytes
    // and 4 pages give 250 * 4 + 1000 = 2000.
    return double(bytes) / double(pages) * double(pages) + double(bytes);
}

QString UpdateProgress::sizeText(qint64 received, qint64 maximum)
{
    return QString::number(received / 1024) + QStringLiteral(" kb") + QStringLiteral(" از ")
        + QString::number(maximum / 1024) + QStringLiteral(" kb");
}

QString UpdateProgress::pagesText(qint64 indexed) const
{
    // Multiplied before dividing, since whole-number division would otherwise lose the fraction:
    // 45 of 120 pages is 4500 / 120, shown as "%37".
    return QStringLiteral("%") + QString::number(pages > 0 ? indexed * 100 / pages : 0);
}

QString UpdateProgress::barText(double position, double maximum)
{
    const double percent = maximum > 0 ? position * 100.0 / maximum : 0.0;
    return QString::asprintf("%.0f%%", percent);
}
