/*
 * Holds two panels in one area and swaps them with a blend. Both pointers are null until
 * setPanels(), and show() ignores a panel that is missing or already open.
 */
#include "reader/readerpanels.h"

#include "widgets/blendtransition.h"

ReaderPanels::ReaderPanels(QWidget *parent)
    : QWidget(parent), m_blend(new BlendTransition(this, blendMs, this))
{
}

void ReaderPanels::setPanels(QWidget *library, QWidget *search)
{
    m_library = library;
    m_search = search;
    for (QWidget *panel : {library, search}) {
        if (panel) {
            // setParent() hides a widget, hence the show() below; the size is copied just once,
            // here.
            panel->setParent(this);
            panel->setGeometry(rect());
        }
    }
    if (m_search)
        m_search->hide();
    if (m_library)
        m_library->show();
}

void ReaderPanels::showLibrary()
{
    show(m_library, m_search);
}

void ReaderPanels::showSearch()
{
    show(m_search, m_library);
}

bool ReaderPanels::searchShown() const
{
    return m_search && !m_search->isHidden();
}

void ReaderPanels::show(QWidget *panel, QWidget *other)
{
    if (!panel || !panel->isHidden())
        return;
    // prepare() must precede the swap and play() follow it.
    m_blend->prepare();
    if (other)
        other->hide();
    panel->show();
    panel->raise();
    m_blend->play();
}
