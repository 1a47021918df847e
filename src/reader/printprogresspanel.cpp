/*
 * Shows the text for the page being printed in a small panel over its parent. The constructor
 * leaves the panel hidden, and report() then drives it: a text for the three page numbers keeps it
 * up, no text puts it away. Its place comes from centre() alone, as report() never moves it.
 */
#include "reader/printprogresspanel.h"

#include "look/readerartwork.h"
#include "look/theme.h"
#include "reader/core/printprogress.h"

#include <QLabel>
#include <QPainter>

PrintProgressPanel::PrintProgressPanel(QWidget *parent)
    : QWidget(parent), m_context(new QLabel(this))
{
    using namespace theme;
    hide();
    setLayoutDirection(Qt::RightToLeft);
    resize(art::printPanelSize);
    auto *background = new QLabel(this);
    background->setPixmap(art::printPanel());
    background->setGeometry(rect());

    auto *title = new QLabel(QStringLiteral("پیشرفت چاپ"), this);
    title->setObjectName(QStringLiteral("lbldlgtitle"));
    title->setGeometry(10, 0, width() - 20, 28);
    // AlignAbsolute is needed because the panel runs right to left: without it Qt mirrors
    // AlignRight to the left edge.
    title->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    title->setFont(theme::font(Face::Heading, 13, QFont::Bold));
    QPalette light = title->palette();
    light.setColor(QPalette::WindowText, colour::paper);
    title->setPalette(light);

    m_context->setObjectName(QStringLiteral("lblcontext"));
    // Leaves 64 pixels free on the left and 12 on the right, since 64 + width() - 76 ends at
    // width() - 12.
    m_context->setGeometry(64, 40, width() - 76, 56);
    m_context->setAlignment(Qt::AlignCenter);
    m_context->setWordWrap(true);
    m_context->setFont(theme::font(Face::Reading, 14));
    QPalette ink = m_context->palette();
    ink.setColor(QPalette::WindowText, colour::inkSoft);
    m_context->setPalette(ink);
}

void PrintProgressPanel::centre()
{
    if (QWidget *host = parentWidget())
        move((host->width() - width()) / 2, (host->height() - height()) / 2);
}

void PrintProgressPanel::report(int nextPage, int firstPage, int lastPage)
{
    // isHidden() reads the panel's own flag, so reports after the first do not raise it again.
    if (isHidden()) {
        raise();
        show();
    }
    const auto text = printProgressText(nextPage, firstPage, lastPage);
    if (!text) {
        hide();
        return;
    }
    m_context->setText(*text);
    repaint(); // printing holds the window's thread between reports
}

QString PrintProgressPanel::text() const
{
    return m_context->text();
}
