/*
 * Reads a page's words and matches them against the searched ones on a one-thread pool, then hands
 * the boxes back to the marker's own thread. request() cancels the job before it and shares a new
 * Job between the pool's lambda and m_current; once run() returns, a queued call brings the job to
 * deliver(), which emits finished() only if that job is still the current one.
 */
#include "search/core/hitmarker.h"

#include "reader/pdf/pdfdocument.h"
#include "search/core/hitmarking.h"

#include <atomic>

struct HitMarker::Job
{
    std::shared_ptr<const PdfDocument> document;
    int page = 0;
    HitWords words;
    std::function<void()> beforeReading;
    // Atomic because cancel() sets it while the worker may be reading it. outcome and boxes need
    // no lock: deliver() reads them only after run() has returned.
    std::atomic_bool cancelled{false};
    Outcome outcome = Outcome::NoPage;
    QVector<QRectF> boxes;

    void run()
    {
        if (cancelled)
            return;
        const std::unique_ptr<PdfPage> pdfPage = document->page(page);
        if (!pdfPage || cancelled)
            return;
        if (pdfPage->hasTooManyGlyphs()) {
            outcome = Outcome::TooManyGlyphs;
            return;
        }
        if (beforeReading)
            beforeReading();
        if (cancelled)
            return;
        const QVector<PdfWord> pageWords = pdfPage->words();
        if (cancelled)
            return;
        boxes = hitBoxes(pageWords, words);
        outcome = Outcome::Found;
    }
};

HitMarker::HitMarker(QObject *parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(1);
}

HitMarker::~HitMarker()
{
    // Jobs report through queued calls on this object; none may still run once it is gone.
    cancel();
    // Drops the jobs not yet started, so the wait below is at most for the one running, which
    // stops at its next check.
    m_pool.clear();
    m_pool.waitForDone();
}

void HitMarker::request(std::shared_ptr<const PdfDocument> document, int page, const HitWords &words)
{
    cancel();
    if (!document)
        return;
    auto job = std::make_shared<Job>();
    job->document = std::move(document);
    job->page = page;
    job->words = words;
    job->beforeReading = m_beforeReading;
    m_current = job;
    // Counted down in deliver() for cancelled jobs too, so isIdle() stays false until their queued
    // calls have arrived.
    ++m_running;
    m_pool.start([this, job] {
        job->run();
        QMetaObject::invokeMethod(this, [this, job] { deliver(job); }, Qt::QueuedConnection);
    });
}

void HitMarker::cancel()
{
    if (m_current)
        m_current->cancelled = true;
    m_current.reset();
}

void HitMarker::deliver(const std::shared_ptr<Job> &job)
{
    --m_running;
    if (job != m_current || job->cancelled)
        return;
    m_current.reset();
    Q_EMIT finished(job->page, job->outcome, job->boxes);
}
