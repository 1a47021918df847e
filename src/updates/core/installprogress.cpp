/*
 * Turns the events of a run into bar positions. start() must come first, because the other calls
 * look up their row in the list it stores. Finished steps go into running sums; progress inside a
 * step is added to those sums without changing them, so repeated reports do not pile up.
 */
#include "updates/core/installprogress.h"

#include <cmath>

void InstallProgress::start(const QVector<PackageOrder> &orders)
{
    *this = InstallProgress();
    m_orders = orders;
    for (int row = 0; row < orders.size(); ++row) {
        m_bytes += qMax<qint64>(orders.at(row).filesize, 0);
        m_pages += pagesOf(row);
    }
}

qint64 InstallProgress::pagesOf(int row) const
{
    return qMax<qint64>(m_orders.at(row).pages, 1);
}

double InstallProgress::overallMaximum() const
{
    // The bytes once for downloading and once more, spread over the pages, for indexing.
    return 2.0 * double(m_bytes);
}

void InstallProgress::downloadProgress(int row, qint64 received)
{
    const qint64 share = qMax<qint64>(m_orders.at(row).filesize, 0);
    // Clamped to the listed size, so a larger download cannot push the bars past this row's share.
    received = qBound<qint64>(0, received, share);
    m_download = m_sumDown + received;
    m_overall = m_sumUpdate + double(received);
}

void InstallProgress::downloadFinished(int row)
{
    const qint64 share = qMax<qint64>(m_orders.at(row).filesize, 0);
    m_sumDown += share;
    m_sumUpdate += double(share);
    m_download = m_sumDown;
    m_overall = m_sumUpdate;
}

void InstallProgress::pageIndexed(int row, int page, int pageCount)
{
    // The PDF may have another number of pages than the list said: its share stays the list's.
    const double fraction = pageCount > 0 ? qBound(0.0, double(page) / pageCount, 1.0) : 1.0;
    const double pages = double(pagesOf(row));
    // With 200 pages listed, page 5 of a 10-page PDF gives 0.5 and moves the bar by 100.
    m_install = m_sumPage + fraction * pages;
    m_overall = m_sumUpdate + fraction * double(qMax<qint64>(m_orders.at(row).filesize, 0));
}

void InstallProgress::packageFinished(int row)
{
    const qint64 share = qMax<qint64>(m_orders.at(row).filesize, 0);
    m_sumPage += double(pagesOf(row));
    m_install = m_sumPage;
    // The share is added a second time here, after downloadFinished(), which is why the overall
    // maximum is twice the bytes.
    m_sumUpdate += double(share);
    m_overall = m_sumUpdate;
}

QString InstallProgress::sizeText() const
{
    return QString::number(m_download / 1024) + QStringLiteral(" kb از ") + QString::number(m_bytes / 1024)
        + QStringLiteral(" kb");
}

QString InstallProgress::pagesText() const
{
    // Rounded down, so 199 of 200 pages shows 99 and 100 appears only at the end.
    const qint64 percent = m_pages > 0 ? qint64(std::floor(m_install * 100.0 / double(m_pages))) : 0;
    return QLatin1Char('%') + QString::number(percent);
}

QString InstallProgress::barText(double position, double maximum)
{
    const double percent = maximum > 0 ? position * 100.0 / maximum : 0.0;
    return QString::asprintf("%.0f%%", percent);
}
