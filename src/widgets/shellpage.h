#pragma once

#include "app/core/navigation.h"

#include <QWidget>

// A page of the shell: created once, hidden while another page is up, never destroyed. It
// announces which of its navigation controls was used; the shell decides where that leads.
class ShellPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr QSize pageSize{1024, 698};

    ShellPage(PageId id, QWidget *parent = nullptr);
    PageId pageId() const { return m_id; }

Q_SIGNALS:
    void navigationRequested(NavControl control);

private:
    PageId m_id;
};
