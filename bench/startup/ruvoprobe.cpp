// The program itself, ending as soon as its front page has been painted.
#include "app/frontpage.h"
#include "app/shellwindow.h"
#include "app/startup.h"
#include "firstpaint.h"

#include <QApplication>

int main(int argc, char **argv)
{
    RuvoSession session(RuvoSession::defaultOptions());
    QApplication app(argc, argv);
    return runRuvo(app, session, [](ShellWindow &shell) { new FirstPaint(shell.frontPage()); });
}
