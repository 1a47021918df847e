/*
 * Extracts page texts on a second thread into a bounded queue, from which next() takes them in
 * page order. One mutex guards the queue, the counter and both flags. One condition variable
 * serves both sides: the reader waits for room or a stop, the caller for a page or the end.
 * Extraction runs outside the lock, so finished pages can be taken meanwhile.
 */
#include "updates/core/pagetextreadahead.h"

#include "data/textnormalizer.h"
#include "reader/pdf/pdfdocument.h"

// The window is at least 1: with 0 the reader would wait for room and next() for a page, both for
// ever.
PageTextReadAhead::PageTextReadAhead(const PdfDocument &document, int window)
    : m_document(document),
      m_pageCount(document.pageCount()),
      m_window(std::max(1, window)),
      m_thread([this] { run(); })
{
}

PageTextReadAhead::~PageTextReadAhead()
{
    {
        // Set under the lock so that the reader cannot miss it between testing its condition and
        // falling asleep, which would leave join() waiting.
        std::lock_guard<std::mutex> locked(m_lock);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void PageTextReadAhead::run()
{
    readPages();
    {
        std::lock_guard<std::mutex> locked(m_lock);
        m_finished = true;
    }
    m_changed.notify_all();
}

void PageTextReadAhead::readPages()
{
    for (int number = 1; number <= m_pageCount; ++number) {
        {
            std::unique_lock<std::mutex> locked(m_lock);
            // Only this thread adds pages, so the room found here is still there when the page is
            // pushed, although the lock is released in between.
            m_changed.wait(locked, [this] { return m_stopping || int(m_ready.size()) < m_window; });
            if (m_stopping)
                return;
        }
        Page page;
        page.number = number;
        const std::unique_ptr<PdfPage> pdfPage = m_document.page(number);
        if (!pdfPage) {
            page.unreadable = true;
        } else {
            // The extraction counts the glyphs as it reads and gives nothing for a page past
            // the limit; the count is remembered, so asking afterwards costs nothing.
            page.text = indexPageText(pdfPage->text(pdfPage->bounds()));
            page.tooManyGlyphs = page.text.isEmpty() && pdfPage->hasTooManyGlyphs();
        }
        {
            std::lock_guard<std::mutex> locked(m_lock);
            m_ready.push_back(std::move(page));
            ++m_read;
        }
        m_changed.notify_all();
        // The unreadable page was queued first, so the caller learns its number before the reading
        // ends.
        if (pdfPage == nullptr)
            return;
    }
}

bool PageTextReadAhead::next(Page &page)
{
    std::unique_lock<std::mutex> locked(m_lock);
    // The end flag alone does not end the delivery: pages still queued are handed out first.
    m_changed.wait(locked, [this] { return !m_ready.empty() || m_finished; });
    if (m_ready.empty())
        return false;
    page = std::move(m_ready.front());
    m_ready.pop_front();
    locked.unlock();
    m_changed.notify_all();
    return true;
}

int PageTextReadAhead::pagesRead() const
{
    std::lock_guard<std::mutex> locked(m_lock);
    return m_read;
}
