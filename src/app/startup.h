#pragma once

#include "app/core/startupsequence.h"
#include "data/libraryhome.h"
#include "updates/core/autoupdatesetting.h"

#include <QByteArray>
#include <functional>
#include <future>
#include <memory>
#include <optional>

class Library;
class LibraryDatabase;
class QApplication;
class QCoreApplication;
class QTranslator;
class ShellUpdates;
class ShellWindow;

// What start-up finds out before any window is built: whether the PDF engine works, and the
// opened library or the reason it did not open.
struct EarlyChecks
{
    bool engineUsable = false;
    bool noLibrary = false; // a first start: the home holds no library at all
    std::unique_ptr<LibraryDatabase> database;
    std::optional<QString> databaseError;
};

// One run of the program: the start-up sequence and everything that lives as long as the
// shell (the library connection, the version text, the shell with its pages).
class RuvoSession
{
public:
    struct Options
    {
        LibraryHome home;
        QByteArray enginePdf;                                   // the engine's test document
        std::function<void(const StartupMessage &)> showMessage; // a modal box by default
        // The update check: its timers' interval, the per-user settings file that keeps the
        // reader's AutoUpdate choice, and whether the network is up (the system's answer when
        // unset).
        int updateIntervalMs = 5000;
        QString userSettingsFile = AutoUpdateSetting::defaultFile();
        std::function<bool()> connected;
    };
    // The program's own: the library home of the environment and the engine's test document.
    static Options defaultOptions();

    // Begins, on a worker thread, the checks that need no application object: the PDF engine
    // (a module, loaded with its libraries) opens its test document, then the library is
    // opened (its key derivation alone takes milliseconds). A session may thus be made before
    // the application object, so that the two overlap.
    explicit RuvoSession(Options options);
    ~RuvoSession();

    // Runs the start-up sequence: takes the shell's first pictures (stored by the build) while
    // the checks finish, then their outcome step by step. On Run the shell is built but not
    // shown yet; the reader page completes itself once the front page has been painted.
    StartupOutcome start();

    // Closes the shell and the library; the application object must still exist.
    void finish();

    ShellWindow *shell() const { return m_shell.get(); }
    ShellUpdates *updates() const { return m_updates.get(); }
    LibraryDatabase *database() const { return m_database.get(); }
    Library *library() const { return m_library.get(); }
    QString dbVer() const { return m_dbVer; }

private:
    Options m_options;
    std::future<EarlyChecks> m_early;
    std::unique_ptr<LibraryDatabase> m_database;
    std::unique_ptr<Library> m_library; // the pages' view of m_database
    std::unique_ptr<ShellWindow> m_shell;
    std::unique_ptr<ShellUpdates> m_updates;
    QString m_dbVer;
};

// The small PDF of the program's own with which start-up checks the PDF engine.
QByteArray engineCheckPdf();
// Whether the PDF engine opens `pdf` and renders its first page.
bool pdfEngineOpens(const QByteArray &pdf);
// The message box of a start-up failure: one OK button.
void showStartupMessage(const StartupMessage &message);
// The application-wide settings of the program: title, reading order, font, and Qt's own
// Persian translation.
void prepareApplication(QApplication &app);
// Loads and installs Qt's Persian translation (Debian's qt6-translations-l10n: qtbase_fa.qm
// and the qt_fa.qm that includes it), which puts the print, page set-up, colour, font and file
// dialogs and the standard buttons in Persian. Returns false when it is not installed; the
// dialogs then stay English. The translator belongs to `app`.
QTranslator *installQtPersian(QCoreApplication &app);
// The program: start-up, then the shell until it closes. Returns the exit code. `shown` runs
// once the shell has put its front page up.
int runRuvo(QApplication &app, RuvoSession &session,
            const std::function<void(ShellWindow &)> &shown = {});
