#include "app/startup.h"
#include "data/coredumps.h"

#include <QApplication>

int main(int argc, char **argv)
{
    disableCoreDumps();
    // The engine check and the opening of the library begin before the application object,
    // so that they overlap its own start.
    RuvoSession session(RuvoSession::defaultOptions());
    QApplication app(argc, argv);
    return runRuvo(app, session);
}
