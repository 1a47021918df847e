/*
 * Carries one installation from the button press to its closing message. start() turns the ticked
 * rows into m_orders and hands them to a worker thread, whose signals come back queued so that
 * this object's state is touched on its own thread. Those slots feed m_progress and redraw the
 * bars, while packageFinished() counts successes and collects failure lines. finish() then weighs
 * the count against the orders to choose the message. The row in each signal is an index into
 * m_orders, so that list must stay unchanged during a run.
 */
#include "updates/updateinstallation.h"

#include "data/persiandigits.h"
#include "data/ruvoerror.h"
#include "updates/core/updatelistmodel.h"
#include "updates/updatedialog.h"
#include "widgets/messagebox.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

// The default m_tell reads m_dialog when it is called, not now, so it sees the pointer's state at
// the end of the run.
UpdateInstallation::UpdateInstallation(UpdateDialog *dialog, UpdateListModel *list, SetupFactory setup,
                                       QObject *parent)
    : QObject(parent),
      m_dialog(dialog),
      m_list(list),
      m_setup(std::move(setup)),
      m_tell([this](QMessageBox::Icon icon, const QString &text) { showMessageBox(m_dialog, icon, text); })
{
    connect(dialog, &UpdateDialog::downloadRequested, this, &UpdateInstallation::start);
}

UpdateInstallation::~UpdateInstallation()
{
    // The worker must have stopped before its thread object is destroyed. Signals still queued for
    // this object are dropped by Qt along with it.
    if (m_thread)
        m_thread->cancelAndWait();
}

InstallRun *UpdateInstallation::currentRun() const
{
    // The pointer is good only until finish() resets m_thread, so callers should not keep it.
    return m_thread ? m_thread->run() : nullptr;
}

QString UpdateInstallation::successText()
{
    return QStringLiteral("بروزرسانی نرم افزار با موفقیت به اتمام رسید");
}

QString UpdateInstallation::downloadFailedText()
{
    return QStringLiteral("متاسفانه در روند دانلود اشکالی رخ داد");
}

QString UpdateInstallation::installFailedText()
{
    return QStringLiteral("متاسفانه در روند نصب فایل اشکالی رخ داد");
}

void UpdateInstallation::start()
{
    // m_thread doubles as the running flag, so a second request during a run is ignored.
    if (m_thread || !m_dialog)
        return;
    m_orders.clear();
    for (const UpdateRecord &row : m_list->tickedRows())
        m_orders.append(PackageOrder::of(row));
    if (m_orders.isEmpty())
        return;

    // The setup is built before anything on the dialog changes, so a failure here leaves it idle
    // and isRunning() false.
    InstallRun::Setup setup;
    try {
        // Calling an empty std::function would throw std::bad_function_call, which the handler
        // below does not catch.
        if (!m_setup)
            throw RuvoError(QStringLiteral("این نسخه نشانی خدمت بروزرسانی را ندارد."));
        setup = m_setup();
    } catch (const RuvoError &e) {
        m_tell(QMessageBox::Warning, installFailedText() + QStringLiteral("\n") + e.text());
        return;
    }

    // Counters and texts are reset before the thread exists, so the first signal never meets
    // values from an earlier run.
    m_progress.start(m_orders);
    m_failures.clear();
    m_installed = 0;
    m_dialog->sizeLabel()->show();
    m_dialog->pagesLabel()->show();
    m_dialog->setRunning(true);
    showProgress();

    m_thread = std::make_unique<InstallThread>(std::move(setup), m_orders);
    // All connections are made before start(), otherwise early signals could be lost.
    InstallRun *run = m_thread->run();
    // Queued: the run's signals come from its thread and are shown on the window's.
    connect(run, &InstallRun::downloadProgress, this, [this](int row, qint64 received) {
        m_progress.downloadProgress(row, received);
        showProgress();
    }, Qt::QueuedConnection);
    connect(run, &InstallRun::downloadFinished, this, [this](int row, int) {
        m_progress.downloadFinished(row);
        showProgress();
    }, Qt::QueuedConnection);
    connect(run, &InstallRun::pageIndexed, this, [this](int row, int page, int pageCount) {
        m_progress.pageIndexed(row, page, pageCount);
        showProgress();
    }, Qt::QueuedConnection);
    connect(run, &InstallRun::packageFinished, this, &UpdateInstallation::packageFinished,
            Qt::QueuedConnection);
    // Queued signals from one thread to one receiver arrive in the order sent, so packages
    // reported before this signal are already counted when finish() runs.
    connect(run, &InstallRun::finished, this, &UpdateInstallation::finish, Qt::QueuedConnection);
    m_thread->start();
}

void UpdateInstallation::showProgress()
{
    // The dialog may be destroyed during a run; the QPointer is then null and only the drawing is
    // skipped.
    if (!m_dialog)
        return;
    UpdateDialog::setBar(m_dialog->downloadBar(), double(m_progress.downloadPosition()),
                         double(m_progress.downloadMaximum()));
    UpdateDialog::setBar(m_dialog->installBar(), m_progress.installPosition(),
                         double(m_progress.installMaximum()));
    UpdateDialog::setBar(m_dialog->updateBar(), m_progress.overallPosition(), m_progress.overallMaximum());
    m_dialog->sizeLabel()->setText(persianDigits(m_progress.sizeText()));
    m_dialog->pagesLabel()->setText(persianDigits(m_progress.pagesText()));
}

void UpdateInstallation::packageFinished(int row, int downloadCode, int installCode, const QString &detail)
{
    m_progress.packageFinished(row);
    showProgress();
    const PackageOrder &order = m_orders.at(row);
    // Both codes must report success. When the download failed, its text is used whatever
    // installCode says.
    if (downloadCode == InstallRun::Downloaded && installCode == InstallRun::Installed) {
        ++m_installed;
        return;
    }
    // The two-argument arg() fills both places in one pass, so a "%2" inside a title is left as it
    // is.
    QString line = QStringLiteral("«%1»: %2").arg(order.booktitle,
        downloadCode != InstallRun::Downloaded ? downloadFailedText() : installFailedText());
    if (!detail.isEmpty())
        line += QStringLiteral(" (") + detail + QLatin1Char(')');
    m_failures.append(line);
}

void UpdateInstallation::finish(const QString &brokenMessage)
{
    // The thread has sent its last signal; it ends by itself at once.
    m_thread->cancelAndWait();
    // Reset before any message or signal below, so code reached from them sees isRunning() as
    // false.
    m_thread.reset();
    // With three orders, two installed gives false, and so does three installed with a non-empty
    // brokenMessage.
    const bool allInstalled = m_installed == m_orders.size() && brokenMessage.isEmpty();
    if (m_dialog) {
        // The running state must end before accept() below, since a running dialog refuses to
        // close. The two disabling calls come after it so that they have the last word.
        m_dialog->setRunning(false);
        // The list is stale until the dialog is opened again and rebuilds it: only leaving works.
        m_dialog->grid()->setEnabled(false);
        m_dialog->downloadButton()->setEnabled(false);
    }
    // Sent after a partly failed run too, and ahead of the message, so listeners need not wait for
    // the user to answer it.
    if (m_installed > 0)
        Q_EMIT libraryChanged();

    if (allInstalled) {
        m_tell(QMessageBox::Information, successText());
        // Checked again because the dialog may have gone while the message was up.
        if (m_dialog)
            m_dialog->accept();
    } else {
        QStringList lines = m_failures;
        if (!brokenMessage.isEmpty())
            lines.append(brokenMessage);
        m_tell(QMessageBox::Warning, lines.join(QLatin1Char('\n')));
    }
    Q_EMIT runFinished(allInstalled);
}
