/*
 * Keeps the update list, button and dialog in step with the last reply. A reply is stored, then
 * parsed against the installed update numbers; rows enable the button and, if automatic showing is
 * on, open the dialog. buildList() runs again before each opening and after an installation,
 * because what is installed decides which rows remain.
 */
#include "app/shellupdates.h"

#include "library/core/library.h"
#include "updates/core/updatelistmodel.h"
#include "updates/core/updatereply.h"
#include "updates/updatedialog.h"
#include "widgets/statebutton.h"

#include <QWidget>

ShellUpdates::ShellUpdates(const Library &library, StateButton *updateButton, QWidget *dialogParent,
                           UpdateSchedule::CheckFactory checks, int intervalMs,
                           const AutoUpdateSetting &setting)
    : m_library(library),
      m_button(updateButton),
      m_dialogParent(dialogParent),
      m_setting(setting),
      m_schedule(new UpdateSchedule(std::move(checks), intervalMs, this)),
      m_list(new UpdateListModel(this))
{
    m_autoUpdate = m_setting.read(true); // the stored choice replaces the default
    connect(m_schedule, &UpdateSchedule::replyReady, this, &ShellUpdates::replyArrived);
}

ShellUpdates::~ShellUpdates()
{
    stop();
    // The dialog also has a widget parent that may have deleted it already; the QPointer is then
    // null and the delete does nothing.
    delete m_dialog;
}

void ShellUpdates::arm()
{
    m_schedule->arm();
}

void ShellUpdates::stop()
{
    m_schedule->stop();
}

int ShellUpdates::buildList()
{
    m_list->setRows(updatereply::parse(m_reply, m_library.installedUpdateNumbers()));
    const int rows = m_list->rowCount();
    Q_EMIT listBuilt(rows);
    return rows;
}

void ShellUpdates::replyArrived(const QByteArray &reply)
{
    m_reply = reply;
    // An empty list leaves the button as it was; disabling it is left to showUpdateList().
    if (buildList() == 0)
        return;
    if (m_button)
        m_button->setEnabled(true);
    if (m_autoUpdate)
        showUpdateList();
}

void ShellUpdates::showUpdateList()
{
    if (buildList() == 0) {
        if (m_button)
            m_button->setEnabled(false);
        return;
    }
    if (!m_dialog) {
        m_dialog = new UpdateDialog(m_list, m_dialogParent);
        connect(m_dialog, &UpdateDialog::closing, this, [this](bool autoShow) {
            m_autoUpdate = autoShow;
            m_setting.write(autoShow);
        });
        // Owned by the dialog: a run under way ends (rolled back) before the dialog goes.
        m_installation = new UpdateInstallation(m_dialog, m_list, m_installSetup, m_dialog);
        connect(m_installation, &UpdateInstallation::libraryChanged, this, [this] {
            m_installedSinceOpening = true;
            Q_EMIT libraryChanged();
        });
    }
    // A reply can arrive while the dialog's modal loop runs; the list is already rebuilt by then,
    // and a second exec() must not start.
    if (m_dialog->isVisible())
        return;
    m_dialog->setAutoShow(m_autoUpdate);
    m_installedSinceOpening = false;
    // Blocks until the dialog closes; an installation may set the flag reset above meanwhile.
    m_dialog->exec();
    // Installed packages drop out of the list; with none left the button has nothing to offer.
    if (m_installedSinceOpening && buildList() == 0 && m_button)
        m_button->setEnabled(false);
}
