// viewer_shim.cpp - preloaded into the shipped viewer by the smoke tests to
// act as the user: once the main window shows, it closes it
// (VIEWER_SHIM_ACTION=close), chooses File > Exit (=exit), or opens
// VIEWER_SHIM_FILE through File > Open..., toggles the X-data box twice and
// closes the window (=session), or prints the window's title and status
// line and closes it (=report).  At exit it reports how many windows were
// ever shown, so a test can tell that a failed start showed none.
#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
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

QAction *menuItem(QMainWindow *w, const char *text)
{
    for (QAction *a : w->findChildren<QAction *>())
        if (a->text() == QLatin1String(text))
            return a;
    return nullptr;
}

// File > Open... with the dialog answered, then the box clicked twice, then
// a close request.
void session(QMainWindow *w)
{
    const char *file = std::getenv("VIEWER_SHIM_FILE");
    QTimer::singleShot(0, w, [] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            std::fprintf(stderr, "shim: no file dialog\n");
            _exit(3);
        }
        const QString chosen = QString::fromLocal8Bit(std::getenv("VIEWER_SHIM_FILE"));
        dialog->selectFile(chosen);
        // selectFile leaves the name field alone while it has the focus and
        // the folder is still being listed: type the path as a user may.
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(chosen);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    if (file && menuItem(w, "&Open..."))
        menuItem(w, "&Open...")->trigger();
    if (auto *box = w->findChild<QCheckBox *>()) {
        box->click();
        box->click();
    }
    w->close();
}

void actOnce(QMainWindow *w, const char *action)
{
    if (std::strcmp(action, "session") == 0) {
        session(w);
        return;
    }
    if (std::strcmp(action, "report") == 0) {
        QString status;
        if (auto *bar = w->findChild<QStatusBar *>())
            status = bar->currentMessage();
        for (QLabel *label : w->findChildren<QLabel *>())
            if (status.isEmpty() && label->text().contains(QLatin1String(" rows x ")))
                status = label->text();
        std::fprintf(stderr, "shim: platform=%s\nshim: title=%s\nshim: status=%s\n",
                     QGuiApplication::platformName().toUtf8().constData(),
                     w->windowTitle().toUtf8().constData(), status.toUtf8().constData());
        w->close();
        return;
    }
    if (std::strcmp(action, "close") == 0) {
        w->close();
        std::fprintf(stderr, "shim: visible after close request=%d\n", w->isVisible() ? 1 : 0);
        return;
    }
    if (QAction *exit = menuItem(w, "E&xit"))
        exit->trigger();
}

void startup()
{
    std::atexit(report);
    auto *watcher = new ShowWatcher;
    watcher->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watcher);
    const char *env = std::getenv("VIEWER_SHIM_ACTION");
    const char *action = env ? env : "close";
    auto *timer = new QTimer(QCoreApplication::instance());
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
