#include "app/startup.h"

#include "app/core/firststart.h"
#include "app/frontpage.h"
#include "app/readerwithpanels.h"
#include "app/shellupdates.h"
#include "app/shellwindow.h"
#include "data/librarydatabase.h"
#include "data/librarysettings.h"
#include "data/openlibrary.h"
#include "data/ruvoerror.h"
#include "library/core/library.h"
#include "look/artwork.h"
#include "look/resources.h"
#include "look/theme.h"
#include "reader/pdf/pdfdocument.h"
#include "reader/readerpage.h"
#include "updates/core/packagesecrets.h"
#include "updates/core/updateservice.h"
#include "widgets/messagebox.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QToolTip>
#include <QTranslator>
#include <future>

namespace {

EarlyChecks runEarlyChecks(const QByteArray &pdf, const LibraryHome &home)
{
    EarlyChecks checks;
    checks.engineUsable = pdfEngineOpens(pdf);
    if (!checks.engineUsable)
        return checks; // nothing else of the start-up runs
    checks.noLibrary = homeHasNoLibrary(home);
    if (checks.noLibrary)
        return checks;
    try {
        checks.database = openLibrary(home);
    } catch (const RuvoError &error) {
        checks.databaseError = error.text();
    }
    return checks;
}

// The update check of a run, when the installation names an update service.
UpdateSchedule::CheckFactory updateChecks(const RuvoSession::Options &options, const QString &dbVer)
{
    return [home = options.home, connected = options.connected, dbVer]() -> std::unique_ptr<UpdateCheck> {
        const LibrarySettings settings(home.settingsFile());
        const std::optional<QUrl> address = updateservice::requestUrl(settings);
        if (!address)
            return nullptr;
        UpdateCheck::Config config;
        config.address = *address;
        config.fields = UpdateRequestFields::forThisMachine(
            settings.value(updateservice::userNameSetting), dbVer);
        config.connected = connected;
        return std::make_unique<UpdateCheck>(config);
    };
}

// What the update dialog's install button needs: the service's host, the library and the
// package keys, all from the installation's settings.
InstallRun::Setup installSetup(const RuvoSession::Options &options)
{
    const LibrarySettings settings(options.home.settingsFile());
    const std::optional<QUrl> address = updateservice::requestUrl(settings);
    if (!address)
        throw RuvoError(QStringLiteral("نشانی خدمت بروزرسانی در تنظیمات نصب نیامده است."));
    InstallRun::Setup setup;
    setup.service = *address;
    setup.databaseFile = options.home.databaseFile();
    setup.databaseKey = settings.databaseKey();
    setup.secrets = PackageSecrets::fromSettings(options.home.settingsFile());
    setup.workFolder = options.home.dataFolder();
    setup.connected = options.connected;
    return setup;
}

} // namespace

RuvoSession::Options RuvoSession::defaultOptions()
{
    return {LibraryHome::fromEnvironment(), engineCheckPdf(), showStartupMessage};
}

RuvoSession::RuvoSession(Options options) : m_options(std::move(options))
{
    if (!m_options.showMessage)
        m_options.showMessage = showStartupMessage;
    m_early = std::async(std::launch::async, runEarlyChecks, m_options.enginePdf, m_options.home);
}

RuvoSession::~RuvoSession()
{
    if (m_early.valid())
        m_early.wait(); // a session ended before start() still lets its worker finish
}

void RuvoSession::finish()
{
    m_updates.reset(); // no request outlives the shell
    m_shell.reset(); // the pages go with the shell, unasked
    m_library.reset();
    m_database.reset();
}

StartupOutcome RuvoSession::start()
{
    art::prepareShellPictures(applicationTitle());
    EarlyChecks early = m_early.get();

    StartupSteps steps;
    steps.pdfEngineUsable = [&] { return early.engineUsable; };
    steps.libraryPresent = [&] { return !early.noLibrary; };
    steps.firstStartMessage = [this] { return firstStartMessage(m_options.home); };
    steps.openDatabase = [&] {
        if (early.databaseError)
            throw RuvoError(*early.databaseError);
        m_database = std::move(early.database);
        m_library = std::make_unique<Library>(*m_database, m_options.home);
    };
    // The update dialog, once it exists, is made here, before the version check.
    steps.readVersion = [this] { return m_library->version(); };
    steps.buildWindows = [this](const QString &dbVer) {
        m_dbVer = dbVer;
        // The shell makes the save-to-note dialog, then the pages. The reader page keeps the
        // current-publication buffer and makes the full-screen view.
        m_shell = std::make_unique<ShellWindow>(
            ShellContent{m_options.home.aboutDocument(), art::userGuideText()}, *m_library);
        // The update check starts once the front page is up: the library and dbVer are ready.
        m_updates = std::make_unique<ShellUpdates>(
            *m_library, m_shell->frontPage()->updateButton(), m_shell.get(),
            updateChecks(m_options, dbVer), m_options.updateIntervalMs,
            AutoUpdateSetting(m_options.userSettingsFile));
        m_updates->setInstallSetup([options = m_options] { return installSetup(options); });
        m_shell->setUpdates(m_updates.get());
        // Installed publications appear in the browser at once.
        QObject::connect(m_updates.get(), &ShellUpdates::libraryChanged, m_shell->readerPanels(),
                         &ReaderWithPanels::reloadLibrary);
        QObject::connect(m_shell.get(), &ShellWindow::frontPageShown, m_updates.get(),
                         &ShellUpdates::arm);
    };
    steps.showMessage = m_options.showMessage;
    return runStartupSequence(steps);
}

QByteArray engineCheckPdf()
{
    initRuvoResources();
    QFile file(QStringLiteral(":/ruvo/enginecheck.pdf"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool pdfEngineOpens(const QByteArray &pdf)
{
    const std::unique_ptr<PdfDocument> document = PdfDocument::fromData(pdf);
    if (!document || document->pageCount() < 1)
        return false;
    const std::unique_ptr<PdfPage> page = document->page(1);
    return page && !page->render(0.25).isNull();
}

void showStartupMessage(const StartupMessage &message)
{
    showMessageBox(nullptr,
                   message.kind == StartupMessage::Information ? QMessageBox::Information : QMessageBox::Critical,
                   message.text, message.caption);
}

QTranslator *installQtPersian(QCoreApplication &app)
{
    auto *persian = new QTranslator(&app);
    if (!persian->load(QLocale(QLocale::Persian, QLocale::Iran), QStringLiteral("qt"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete persian;
        return nullptr;
    }
    app.installTranslator(persian);
    return persian;
}

void prepareApplication(QApplication &app)
{
    app.setApplicationName(QStringLiteral("ruvo"));
    // Windows that name no title of their own, and the window system's lists, show this.
    app.setApplicationDisplayName(applicationTitle());
    // The desktop entry's name and the icon the window system shows beside the window (the
    // SVG is read only when the window is first shown).
    app.setDesktopFileName(QStringLiteral("ir.tavo.Ruvo"));
    app.setWindowIcon(QIcon(QStringLiteral(":/ruvo/icon.svg")));
    app.setLayoutDirection(Qt::RightToLeft);
    installQtPersian(app);
    app.setFont(theme::font(theme::Face::Interface, 13));
    // Hints in the program's colours: ink on light paper.
    QPalette hint = QToolTip::palette();
    hint.setColor(QPalette::ToolTipBase, theme::colour::card);
    hint.setColor(QPalette::ToolTipText, theme::colour::ink);
    QToolTip::setPalette(hint);
}

int runRuvo(QApplication &app, RuvoSession &session,
            const std::function<void(ShellWindow &)> &shown)
{
    prepareApplication(app);
    switch (session.start()) {
    case StartupOutcome::Run: break;
    case StartupOutcome::WrongVersion: return 0; // a quiet end, as if closed
    case StartupOutcome::NoLibrary: return 0;    // told how to make one
    case StartupOutcome::EngineMissing:
    case StartupOutcome::DatabaseFailed:
    case StartupOutcome::PagesFailed: return 1;
    }
    ShellWindow &shell = *session.shell();
    if (shown)
        QObject::connect(&shell, &ShellWindow::frontPageShown, &shell, [&] { shown(shell); });
    shell.show();
    const int code = app.exec();
    session.finish();
    return code;
}
