#pragma once

#include "search/core/hitwords.h"

#include <QObject>
#include <QRectF>
#include <QThreadPool>
#include <QVector>
#include <functional>
#include <memory>

class PdfDocument;

// Finds the boxes to mark for an opened search hit (hitBoxes() of hitmarking.h) off the
// calling thread: reading a page's words can take the engine a long while, and the window must
// never wait for it.
//
// Each request replaces the one before: a job not yet started is dropped, and a running one
// stops at its next check (before the page is read, before its words are laid out, before they
// are compared) and its result is thrown away. Only the latest request reports, once, through
// finished() on the marker's thread.
class HitMarker : public QObject
{
    Q_OBJECT

public:
    explicit HitMarker(QObject *parent = nullptr);
    ~HitMarker() override;

    void request(std::shared_ptr<const PdfDocument> document, int page, const HitWords &words);
    // Drops the pending request; nothing more is reported for it.
    void cancel();
    bool isIdle() const { return m_running == 0; }

    // For tests: runs on the worker just before the page's words are read, so that a test can
    // hold the worker there.
    void setBeforeReadingHook(std::function<void()> hook) { m_beforeReading = std::move(hook); }

    enum class Outcome {
        Found,         // boxes holds the marks (empty when no word of the page matched)
        TooManyGlyphs, // the page holds too much text to read its words; nothing is marked
        NoPage,        // the page could not be read
    };
    Q_ENUM(Outcome)

Q_SIGNALS:
    void finished(int page, HitMarker::Outcome outcome, const QVector<QRectF> &boxes);

private:
    struct Job;
    void deliver(const std::shared_ptr<Job> &job);

    std::shared_ptr<Job> m_current;
    int m_running = 0;
    std::function<void()> m_beforeReading;
    QThreadPool m_pool;
};
