#pragma once

#include "reader/core/renderkey.h"

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <QVector>
#include <memory>

class PdfDocument;

// Renders page pictures off the calling thread and keeps the recent ones.
//
// A view states what it needs with request(), most urgent first; each call replaces the last
// one. Jobs run one at a time on a private pool (the engine serialises the renders of one
// document anyway). A job whose key is no longer wanted is cancelled: it skips the engine if it
// has not started, and its picture is dropped if it has. Pictures of a replaced document are
// dropped too. Finished pictures go into a cache bounded in bytes that forgets the least
// recently used first.
class PageRenderer : public QObject
{
    Q_OBJECT

public:
    explicit PageRenderer(QObject *parent = nullptr);
    ~PageRenderer() override;

    // Forgets every picture and pending job; null closes.
    void setDocument(std::shared_ptr<const PdfDocument> document);

    void setCacheLimit(qint64 bytes);
    qint64 cacheLimit() const { return m_cache.maxCost(); }
    qint64 cachedBytes() const { return m_cache.totalCost(); }

    void request(const QVector<RenderKey> &wanted);

    // Set on the pictures of later jobs, for screens with more than one device pixel per
    // logical pixel.
    void setDevicePixelRatio(double ratio) { m_devicePixelRatio = ratio; }

    // The cached picture for a key, or a null image.
    QImage image(const RenderKey &key) const;
    bool contains(const RenderKey &key) const { return m_cache.contains(key); }
    // The sharpest cached whole-page picture of a page at any scale (null when none).
    QImage anyWholePage(int page, RenderKey *key = nullptr) const;

    bool isIdle() const { return m_queue.isEmpty() && m_running.isEmpty(); }

Q_SIGNALS:
    void rendered(const RenderKey &key);
    void idle();

private:
    struct Job;
    void startNext();
    void finish(const std::shared_ptr<Job> &job, const QImage &image);

    std::shared_ptr<const PdfDocument> m_document;
    double m_devicePixelRatio = 1.0;
    QVector<RenderKey> m_queue;
    QVector<std::shared_ptr<Job>> m_running;
    QSet<RenderKey> m_failed; // pages the engine could not render are not tried again
    mutable QCache<RenderKey, QImage> m_cache;
    QThreadPool m_pool;
};
