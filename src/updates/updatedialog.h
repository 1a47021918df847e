#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class UpdateListModel;

// The update dialog: the packages on offer in a grid whose only editable column is the install
// tick, the choice to open by itself, the download-and-install button and the progress of an
// installation run (download, indexing, overall) with its two texts. Closing it in any way
// reports the choice through closing().
class UpdateDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr QSize clientSize{774, 450};

    explicit UpdateDialog(UpdateListModel *list, QWidget *parent = nullptr);

    void setAutoShow(bool on);
    bool autoShow() const;

    QTableView *grid() const { return m_grid; }
    QCheckBox *autoShowBox() const { return m_autoShow; }
    QPushButton *downloadButton() const { return m_download; }
    QPushButton *exitButton() const { return m_exit; }
    QProgressBar *downloadBar() const { return m_downloadBar; }
    QProgressBar *installBar() const { return m_installBar; }
    QProgressBar *updateBar() const { return m_updateBar; }
    QLabel *sizeLabel() const { return m_size; }
    QLabel *pagesLabel() const { return m_pages; }

    // Sets a bar to position of maximum; its text is the whole percentage.
    static void setBar(QProgressBar *bar, double position, double maximum);

    // Every opening starts idle: bars at 0, both texts hidden, grid and buttons enabled.
    void resetDisplay();

    // While an installation runs the grid and both buttons are disabled and the dialog cannot
    // be closed in any way (its close box and Escape do nothing), so that no run is cut off.
    void setRunning(bool running);
    bool isRunning() const { return m_running; }

    void done(int result) override;

Q_SIGNALS:
    void downloadRequested();
    // The dialog is closing; `autoShow` is the state of its check box.
    void closing(bool autoShow);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTableView *m_grid;
    QCheckBox *m_autoShow;
    QPushButton *m_download;
    QPushButton *m_exit;
    QProgressBar *m_downloadBar;
    QProgressBar *m_installBar;
    QProgressBar *m_updateBar;
    QLabel *m_size;
    QLabel *m_pages;
    bool m_running = false;
};
