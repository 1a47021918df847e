#include "widgets/shellpage.h"

#include "look/theme.h"

ShellPage::ShellPage(PageId id, QWidget *parent) : QWidget(parent), m_id(id)
{
    setFixedSize(pageSize);
    setLayoutDirection(Qt::RightToLeft);
    // Pages that draw no background of their own still show plain paper.
    QPalette paper = palette();
    paper.setColor(QPalette::Window, theme::colour::paper);
    setPalette(paper);
    setAutoFillBackground(true);
}
