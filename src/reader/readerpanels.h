#pragma once

#include <QWidget>

class BlendTransition;

// The right-hand part of the reader page (`pnls`): it holds the library browser and the search
// panel, each filling it, and shows one of them at a time. A switch between them runs a short
// blend over the area.
class ReaderPanels : public QWidget
{
    Q_OBJECT
public:
    static constexpr int blendMs = 100;

    explicit ReaderPanels(QWidget *parent = nullptr);

    // The two panels become children of the area. The library is shown, the search hidden.
    void setPanels(QWidget *library, QWidget *search);
    QWidget *libraryPanel() const { return m_library; }
    QWidget *searchPanel() const { return m_search; }

    void showLibrary();
    void showSearch();
    bool searchShown() const;
    BlendTransition *blend() const { return m_blend; }

private:
    void show(QWidget *panel, QWidget *other);

    QWidget *m_library = nullptr;
    QWidget *m_search = nullptr;
    BlendTransition *m_blend;
};
