#pragma once

#include "data/libraryversion.h"

#include <QString>
#include <functional>
#include <optional>

// The order of start-up and the decision at each step, with the real work passed in as steps
// so that every way of ending early can be driven without a screen or a library.

// The program works only with a library whose format version is exactly the text "1".
bool isSupportedVersion(const VersionRow &row);

struct StartupMessage
{
    enum Kind { Error, Information };
    Kind kind;
    QString text;
    QString caption;
};

// The title of the application: taskbar, window title, caption of start-up error boxes.
QString applicationTitle();
// The box shown when the PDF engine cannot be used.
StartupMessage engineMissingMessage();

struct StartupSteps
{
    std::function<bool()> pdfEngineUsable;
    std::function<bool()> libraryPresent;                   // optional: false on a first start
    std::function<StartupMessage()> firstStartMessage;      // shown when there is no library
    std::function<void()> openDatabase;                     // throws RuvoError
    std::function<std::optional<VersionRow>()> readVersion; // throws RuvoError
    std::function<void(const QString &dbVer)> buildWindows; // dialogs, shell and its pages; throws RuvoError
    std::function<void(const StartupMessage &)> showMessage;
};

enum class StartupOutcome {
    Run,            // everything is built; the shell may be shown
    EngineMissing,  // the PDF engine failed; its box was shown
    DatabaseFailed, // the library could not be opened; the engine's text was shown
    NoLibrary,      // a first start: the home holds no library; the way to get one was shown
    WrongVersion,   // no version row, an unreadable one, or a version other than "1"; no message
    PagesFailed,    // a page could not read what it shows (the publication lists); its box was shown
};

// Runs the steps in their order and stops at the first that ends the program, before any
// window of the program is built.
StartupOutcome runStartupSequence(const StartupSteps &steps);
