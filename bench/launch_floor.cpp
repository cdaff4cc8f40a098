// launch_floor.cpp - the least a Qt Widgets program does before it shows
// something: make the application, show one window of the viewer's size
// filled with one colour, run the event loop.  launch_bench times it beside
// the viewer as the floor that Qt itself sets.
#include <QApplication>
#include <QPalette>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    QPalette palette = window.palette();
    // The viewer's first curve colour, which launch_bench looks for.
    palette.setColor(QPalette::Window, QColor(0xFF, 0x00, 0x00));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.resize(1000, 700);
    window.show();
    return app.exec();
}
