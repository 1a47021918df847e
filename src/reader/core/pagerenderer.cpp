#include "reader/core/pagerenderer.h"

#include "reader/pdf/pdfdocument.h"

#include <QRunnable>

#include <algorithm>
#include <functional>

#include <atomic>

struct PageRenderer::Job
{
    RenderKey key;
    std::shared_ptr<const PdfDocument> document;
    std::atomic<bool> cancelled{false};
};

namespace {

class RenderRunnable final : public QRunnable
{
public:
    using Done = std::function<void(QImage)>;
    RenderRunnable(std::shared_ptr<const PdfDocument> document, RenderKey key, double devicePixelRatio,
                   std::function<bool()> cancelled, Done done)
        : m_document(std::move(document)), m_key(key), m_devicePixelRatio(devicePixelRatio),
          m_cancelled(std::move(cancelled)), m_done(std::move(done))
    {
    }

    void run() override
    {
        QImage image;
        if (!m_cancelled()) {
            if (const auto page = m_document->page(m_key.page))
                image = page->render(m_key.scale(), m_key.tile);
            // A picture nobody wants any more is let go here rather than carried across.
            if (m_cancelled())
                image = QImage();
            else if (!image.isNull())
                image.setDevicePixelRatio(m_devicePixelRatio);
        }
        m_done(std::move(image));
    }

private:
    std::shared_ptr<const PdfDocument> m_document;
    RenderKey m_key;
    double m_devicePixelRatio;
    std::function<bool()> m_cancelled;
    Done m_done;
};

} // namespace

PageRenderer::PageRenderer(QObject *parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(1);
    m_cache.setMaxCost(64 * 1024 * 1024);
}

PageRenderer::~PageRenderer()
{
    // Jobs post their results to this object; none may be left running once it is gone.
    for (const auto &job : std::as_const(m_running))
        job->cancelled = true;
    m_pool.clear();
    m_pool.waitForDone();
}

void PageRenderer::setDocument(std::shared_ptr<const PdfDocument> document)
{
    for (const auto &job : std::as_const(m_running))
        job->cancelled = true;
    m_queue.clear();
    m_failed.clear();
    m_cache.clear();
    m_document = std::move(document);
}

void PageRenderer::setCacheLimit(qint64 bytes)
{
    m_cache.setMaxCost(bytes);
}

void PageRenderer::request(const QVector<RenderKey> &wanted)
{
    for (const auto &job : std::as_const(m_running))
        if (!wanted.contains(job->key))
            job->cancelled = true;
    m_queue.clear();
    if (!m_document)
        return;
    for (const RenderKey &key : wanted) {
        if (m_cache.contains(key) || m_failed.contains(key) || m_queue.contains(key))
            continue;
        const bool running = std::any_of(m_running.cbegin(), m_running.cend(), [&](const auto &job) {
            return job->key == key && !job->cancelled;
        });
        if (!running)
            m_queue.append(key);
    }
    startNext();
}

void PageRenderer::startNext()
{
    const bool busy = std::any_of(m_running.cbegin(), m_running.cend(),
                                  [](const auto &job) { return !job->cancelled; });
    if (busy || m_queue.isEmpty())
        return;
    auto job = std::make_shared<Job>();
    job->key = m_queue.takeFirst();
    job->document = m_document;
    m_running.append(job);
    // The job reaches back only through a queued call on this object, which Qt discards if the
    // object is gone; the destructor waits for running jobs besides.
    auto *runnable = new RenderRunnable(
        job->document, job->key, m_devicePixelRatio, [job] { return job->cancelled.load(); },
        [this, job](QImage image) {
            QMetaObject::invokeMethod(this, [this, job, image] { finish(job, image); }, Qt::QueuedConnection);
        });
    m_pool.start(runnable);
}

void PageRenderer::finish(const std::shared_ptr<Job> &job, const QImage &image)
{
    m_running.removeOne(job);
    // A cancelled job's picture is of a key nobody wants now, or of a document that was
    // replaced (which cancels every running job); its empty picture is no failure of the engine.
    if (!job->cancelled) {
        if (image.isNull()) {
            m_failed.insert(job->key);
        } else if (m_cache.insert(job->key, new QImage(image), image.sizeInBytes())) {
            Q_EMIT rendered(job->key);
        }
    }
    startNext();
    if (isIdle())
        Q_EMIT idle();
}

QImage PageRenderer::image(const RenderKey &key) const
{
    const QImage *image = m_cache.object(key);
    return image ? *image : QImage();
}

QImage PageRenderer::anyWholePage(int page, RenderKey *key) const
{
    RenderKey best;
    for (const RenderKey &candidate : m_cache.keys())
        if (candidate.page == page && candidate.isWholePage() && candidate.scaleKey > best.scaleKey)
            best = candidate;
    if (key)
        *key = best;
    return best.page ? image(best) : QImage();
}
