#pragma once

#include "updates/core/packageorder.h"

#include <QString>
#include <QVector>

// The update dialog's three bars and two labels during a run, window-free. Downloading fills
// the first half of the overall bar and indexing the second, each package by its share
// (its listed size, its listed pages). Totals are 64-bit: packages past 2 GB add up right.
class InstallProgress
{
public:
    // A new run over the ticked rows. A row listed with 0 pages counts as one page.
    void start(const QVector<PackageOrder> &orders);

    void downloadProgress(int row, qint64 received);
    void downloadFinished(int row);
    void pageIndexed(int row, int page, int pageCount);
    // The row is done, whatever its result: its share of every bar is counted whole.
    void packageFinished(int row);

    qint64 downloadMaximum() const { return m_bytes; }
    qint64 downloadPosition() const { return m_download; }
    qint64 installMaximum() const { return m_pages; }
    double installPosition() const { return m_install; }
    double overallMaximum() const;
    double overallPosition() const { return m_overall; }

    // "a kb از b kb": whole kilobytes received so far and in all.
    QString sizeText() const;
    // "%n": the whole percentage of the pages indexed.
    QString pagesText() const;

    // A bar's text: its fill as a whole percentage ("%.0f%%").
    static QString barText(double position, double maximum);

private:
    qint64 pagesOf(int row) const;

    QVector<PackageOrder> m_orders;
    qint64 m_bytes = 0;
    qint64 m_pages = 0;
    qint64 m_sumDown = 0;   // bytes of the finished downloads
    double m_sumPage = 0;   // pages of the finished packages
    double m_sumUpdate = 0; // overall position at the end of the last finished step
    qint64 m_download = 0;
    double m_install = 0;
    double m_overall = 0;
};
