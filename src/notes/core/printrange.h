#pragma once

// The pages to print from the preview's first and last boxes, for a document of pageCount
// pages: a first page below 1 (an empty box, or 0) is page 1; a last page below the first
// makes both the last (one page is printed); a last page beyond the document is its last page.
// A box left holding more than the page count shows the page count (boxValue).
struct PrintRange
{
    int first = 1;
    int last = 1;

    static PrintRange fromBoxes(int first, int last, int pageCount);
    static int boxValue(int value, int pageCount);
};
