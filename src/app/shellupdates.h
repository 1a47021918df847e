#pragma once

#include "updates/core/autoupdatesetting.h"
#include "updates/core/updateschedule.h"
#include "updates/updatedialog.h"
#include "updates/updateinstallation.h"

#include <QObject>
#include <QPointer>

class Library;
class StateButton;
class UpdateListModel;
class QWidget;

// The shell's side of the update check: the schedule that asks the service, the list of
// packages on offer built from its reply, the front page's update button (enabled while the
// list has rows) and the update dialog, opened by itself when the reader chose so.
class ShellUpdates : public QObject
{
    Q_OBJECT
public:
    ShellUpdates(const Library &library, StateButton *updateButton, QWidget *dialogParent,
                 UpdateSchedule::CheckFactory checks, int intervalMs,
                 const AutoUpdateSetting &setting);
    ~ShellUpdates() override;

    // Arms the check once in a run (the shell and the library are up).
    void arm();
    // Stops the check; an exchange under way is aborted.
    void stop();

    // Rebuilds the list from the stored reply (packages installed meanwhile drop out); opens
    // the dialog on it, or disables the button when it is empty.
    void showUpdateList();

    // How the dialog's download-and-install button reaches the service and the library.
    void setInstallSetup(UpdateInstallation::SetupFactory setup) { m_installSetup = std::move(setup); }

    bool autoUpdate() const { return m_autoUpdate; }
    UpdateSchedule *schedule() const { return m_schedule; }
    UpdateListModel *list() const { return m_list; }
    UpdateDialog *dialog() const { return m_dialog; } // made on its first opening
    UpdateInstallation *installation() const { return m_installation; } // made with the dialog

Q_SIGNALS:
    // The list was built anew from the reply (tests and the package installer follow it).
    void listBuilt(int rows);
    // Packages were installed: the library's lists and its index hold new publications.
    void libraryChanged();

private:
    void replyArrived(const QByteArray &reply);
    int buildList();

    const Library &m_library;
    QPointer<StateButton> m_button;
    QWidget *m_dialogParent;
    AutoUpdateSetting m_setting;
    bool m_autoUpdate = true;
    QByteArray m_reply;
    UpdateSchedule *m_schedule;
    UpdateListModel *m_list;
    QPointer<UpdateDialog> m_dialog;
    QPointer<UpdateInstallation> m_installation;
    UpdateInstallation::SetupFactory m_installSetup;
    bool m_installedSinceOpening = false;
};
