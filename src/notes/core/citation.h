#pragma once

#include <QString>

struct OpenBookInfo;

// The citation of a captured passage, as its footnote shows it: the fields of the publication
// joined by "، " (Arabic comma and a space), the subtitle part only when there is a subtitle,
// the volume part only for a volume of a set, and the page last. Numbers are written in
// decimal as they are stored.
//
//   author، title، publisher، place، چاپ period، yearش، ص15
//   author، title،  (subtitle)، publisher، place، چاپ period، yearش، ج2، ص15
//
// (The subtitle part begins with a space after the separator: " (" subtitle ")".)
QString citationText(const OpenBookInfo &book, int page);
