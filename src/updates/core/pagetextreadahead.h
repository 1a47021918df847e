#pragma once

#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class PdfDocument;

// Reads the text of a document's pages, in order, on a thread of its own, a few pages ahead
// of the caller: the engine lays out the next pages while the caller writes the ones before
// them, so indexing a publication takes about as long as extracting its text.
class PageTextReadAhead
{
public:
    struct Page
    {
        int number = 0;
        QString text;               // normalised for the index; empty for a page without text
        bool tooManyGlyphs = false; // left out: too much text to lay out (PdfPage)
        bool unreadable = false;    // the engine gave no page
    };

    // `document` must outlive this object. At most `window` read pages wait for the caller.
    explicit PageTextReadAhead(const PdfDocument &document, int window = 8);
    // Stops the reading (the page under way is finished) and waits for the thread.
    ~PageTextReadAhead();

    PageTextReadAhead(const PageTextReadAhead &) = delete;
    PageTextReadAhead &operator=(const PageTextReadAhead &) = delete;

    // The next page, waiting for it; false after the last page (and after an unreadable one).
    bool next(Page &page);

    // Pages read so far, taken or not (for tests of the window).
    int pagesRead() const;

private:
    void run();
    void readPages();

    const PdfDocument &m_document;
    const int m_pageCount;
    const int m_window;
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Page> m_ready;
    int m_read = 0;
    bool m_stopping = false;
    bool m_finished = false; // the thread read its last page or stopped
    std::thread m_thread; // last: it starts once everything above is set
};
