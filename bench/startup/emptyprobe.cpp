// The yardstick: an empty borderless window of the program's size.
#include "firstpaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(1024, 728);
    new FirstPaint(&window);
    window.show();
    return app.exec();
}
