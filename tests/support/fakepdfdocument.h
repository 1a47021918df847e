/*
 * Hands out flat grey pictures in place of a real engine and records how they are asked for. The
 * document, its pages and the pixel buffers hold one Shared block by shared_ptr, so a test sets
 * sizes and gate through shared() and reads the counters there, and pages or pictures that outlive
 * the document still have valid state. A gated render announces itself on started and then waits
 * on gate, so a test acquires started first and releases gate after.
 */
#pragma once

#include "reader/pdf/pdfdocument.h"

#include <QColor>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

// A document without an engine, for tests of the view's own logic: pages of given sizes whose
// pictures are flat grey, a print permission to choose, and an optional gate that holds every
// render until the test lets it through.
class FakePdfDocument final : public PdfDocument
{
public:
    struct Shared
    {
        QVector<QSizeF> sizes;
        bool okToPrint = true;
        // A plain bool that render() reads on its own thread, so it has to be set before the
        // renders begin.
        bool gated = false;
        QSemaphore started; // one release per render that has begun
        QSemaphore gate;    // one acquire per render, when gated
        std::atomic<int> renders{0};
        std::atomic<int> wordReads{0}; // calls of words()
        // Goes false for good once a single render runs on mainThread.
        std::atomic<bool> offMainThread{true};
        std::atomic<int> picturesFreedOnMainThread{0};
        // The thread that builds the document counts as the main one.
        QThread *mainThread = QThread::currentThread();
    };

    explicit FakePdfDocument(QVector<QSizeF> sizes) : m_shared(std::make_shared<Shared>())
    {
        m_shared->sizes = std::move(sizes);
    }
    Shared &shared() { return *m_shared; }

    int pageCount() const override { return m_shared->sizes.size(); }
    std::unique_ptr<PdfPage> page(int number) const override
    {
        // Page numbers start at 1, so with three pages both 0 and 4 give null.
        if (number < 1 || number > pageCount())
            return nullptr;
        return std::make_unique<Page>(m_shared, number);
    }
    bool okToPrint() const override { return m_shared->okToPrint; }
    QByteArray data() const override { return QByteArray(); }

    static QColor pageColour() { return QColor(200, 200, 200); }

private:
    class Page final : public PdfPage
    {
    public:
        Page(std::shared_ptr<Shared> shared, int number) : m_shared(std::move(shared)), m_number(number) {}
        int number() const override { return m_number; }
        QSizeF size() const override { return m_shared->sizes.at(m_number - 1); }
        QRectF bounds() const override { return QRectF(QPointF(0, 0), size()); }
        QImage render(double scale, const QRect &part) const override
        {
            if (QThread::currentThread() == m_shared->mainThread)
                m_shared->offMainThread = false;
            m_shared->started.release();
            // A gate that stays shut for 10 s gives a null image and leaves renders unchanged, so
            // a forgotten release cannot hang the run.
            if (m_shared->gated && !m_shared->gate.tryAcquire(1, 10000))
                return QImage();
            ++m_shared->renders;
            const QSize whole(int(std::lround(size().width() * scale)), int(std::lround(size().height() * scale)));
            // The picture tells on which thread its pixels are let go.
            const QSize size = part.isValid() ? part.size() : whole;
            auto *pixels = new Pixels{m_shared, std::vector<uchar>(size_t(size.width()) * size_t(size.height()) * 4)};
            // The image borrows the buffer; Qt calls freePixels when the last copy sharing it
            // goes, on whichever thread that happens.
            QImage image(pixels->bytes.data(), size.width(), size.height(), size.width() * 4,
                         QImage::Format_ARGB32_Premultiplied, &Page::freePixels, pixels);
            image.fill(pageColour());
            return image;
        }
        bool hasTooManyGlyphs() const override { return false; }
        QVector<PdfWord> words() const override
        {
            ++m_shared->wordReads;
            return {};
        }
        QString text(const QRectF &) const override { return QString(); }

    private:
        struct Pixels
        {
            std::shared_ptr<Shared> shared;
            std::vector<uchar> bytes;
        };
        static void freePixels(void *info)
        {
            auto *pixels = static_cast<Pixels *>(info);
            if (QThread::currentThread() == pixels->shared->mainThread)
                ++pixels->shared->picturesFreedOnMainThread;
            delete pixels;
        }

        std::shared_ptr<Shared> m_shared;
        int m_number;
    };

    std::shared_ptr<Shared> m_shared;
};
