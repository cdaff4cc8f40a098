// viewer_shim.cpp - preloaded into the shipped viewer by the smoke tests to
// act as the user: once the main window shows, it closes it
// (VIEWER_SHIM_ACTION=close) or chooses File > Exit (=exit).  At exit it
// reports how many windows were ever shown, so a test can tell that a
// failed start showed none.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

int shownWindows = 0;

class ShowWatcher : public QObject {
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow())
            shownWindows++;
        return false;
    }
};

void report() { std::fprintf(stderr, "shim: windows shown=%d\n", shownWindows); }

void actOnce(QMainWindow *w, const char *action)
{
    if (std::strcmp(action, "close") == 0) {
        w->close();
        std::fprintf(stderr, "shim: visible after close request=%d\n", w->isVisible() ? 1 : 0);
        return;
    }
    for (QAction *a : w->findChildren<QAction *>())
        if (a->text() == QLatin1String("E&xit"))
            a->trigger();
}

void startup()
{
    std::atexit(report);
    QCoreApplication::instance()->installEventFilter(new ShowWatcher);
    const char *env = std::getenv("VIEWER_SHIM_ACTION");
    const char *action = env ? env : "close";
    auto *timer = new QTimer;
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        static int ticks = 0;
        if (++ticks > 400) {
            std::fprintf(stderr, "shim: the main window never showed\n");
            _exit(3);
        }
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *main = qobject_cast<QMainWindow *>(w);
            if (main && main->isVisible()) {
                timer->stop();
                actOnce(main, action);
                return;
            }
        }
    });
    timer->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startup)
