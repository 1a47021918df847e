#pragma once

#include "search/core/resultpresentation.h"

#include <QTextEdit>

// The small read-only view under the results that shows the current hit's context: the
// matched terms in the heading style (bold, red), the rest in the normal style, right to left.
class ContextView : public QTextEdit
{
    Q_OBJECT
public:
    explicit ContextView(QWidget *parent = nullptr);

    void showContext(const QVector<ContextFragment> &fragments);
    void clearContext();
};
