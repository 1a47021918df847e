#pragma once

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <QVector>

#include <memory>
#include <vector>

// Pages as the typesetter builds them before painting: where each laid-out line goes.
// Coordinates are device units of the PDF writer, from the page's top left corner.
struct PlacedLine
{
    const QTextLayout *layout;
    int lineIndex;
    QPointF origin; // top left of the line's column
    QColor color;
};

struct PlacedRule
{
    QLineF line;
    QColor color;
    qreal width; // device units
};

struct Page
{
    QVector<PlacedLine> lines;
    QVector<PlacedRule> rules;
    QStringList chapters;      // chapters whose heading stands on this page
    bool opensChapter = false; // the page begins with a chapter heading
    QString runningTitle;   // empty: no running title on this page
    bool showNumber = true; // title and imprint pages carry no number
};

// Owns the text layouts that the pages point into.
struct PagedDocument
{
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    std::vector<Page> pages;

    const QTextLayout *keep(std::unique_ptr<QTextLayout> layout)
    {
        layouts.push_back(std::move(layout));
        return layouts.back().get();
    }
};
