#pragma once

#include "updates/core/installprogress.h"
#include "updates/core/installrun.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class UpdateDialog;
class UpdateListModel;

// The update dialog's download-and-install button: runs the ticked packages through an
// InstallRun on its own thread and shows its progress on the dialog's bars and labels. The
// dialog cannot be closed while the run lasts. At the end one message: success (and the dialog
// closes) only when every ticked package was installed, otherwise one summary of what failed.
class UpdateInstallation : public QObject
{
    Q_OBJECT
public:
    // Builds the run's setup when the button is pressed; throws RuvoError (Persian) when the
    // installation cannot install packages (no service address, no package keys).
    using SetupFactory = std::function<InstallRun::Setup()>;
    // Shows the run's closing message; tests answer it without a window.
    using Tell = std::function<void(QMessageBox::Icon icon, const QString &text)>;

    UpdateInstallation(UpdateDialog *dialog, UpdateListModel *list, SetupFactory setup,
                       QObject *parent = nullptr);
    // Cancels a run under way and waits for it: its package is rolled back.
    ~UpdateInstallation() override;

    void setTell(Tell tell) { m_tell = std::move(tell); }
    bool isRunning() const { return m_thread != nullptr; }
    // The worker of the run under way (tests hold it at a gate), or null.
    InstallRun *currentRun() const;

    // The button: nothing happens when no row is ticked.
    void start();

    static QString successText();
    static QString downloadFailedText();
    static QString installFailedText();

Q_SIGNALS:
    // A run ended having installed at least one package: the library's lists and index changed.
    void libraryChanged();
    // A run ended; `allInstalled` when every ticked package was installed.
    void runFinished(bool allInstalled);

private:
    void showProgress();
    void packageFinished(int row, int downloadCode, int installCode, const QString &detail);
    void finish(const QString &brokenMessage);

    QPointer<UpdateDialog> m_dialog;
    UpdateListModel *m_list;
    SetupFactory m_setup;
    Tell m_tell;
    std::unique_ptr<InstallThread> m_thread;
    QVector<PackageOrder> m_orders;
    InstallProgress m_progress;
    QStringList m_failures;
    int m_installed = 0;
};
