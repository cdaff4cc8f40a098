// event_bridge.h - turns Qt's signals and events on a loaded panel into
// calls of the program's handlers, with the event codes of uiruntime.h.
#ifndef COLVANTRIX_UIRUNTIME_QT_EVENT_BRIDGE_H
#define COLVANTRIX_UIRUNTIME_QT_EVENT_BRIDGE_H

#include "uiruntime.h"

#include <QObject>

class QAction;
class QAbstractButton;
class QFileSystemWatcher;
class QTimer;
class QWidget;

namespace uir {

// Delivers close, activate and deactivate of a top-level window to its panel
// handler, and a file dropped on it to its drop handler.  A close request is
// refused: the panel lives until DiscardPanel.
class PanelEvents : public QObject {
    Q_OBJECT
public:
    PanelEvents(QWidget *window, int handle, UirPanelHandler handler, UirPanelHandler dropHandler);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_handle;
    UirPanelHandler m_handler;
    UirPanelHandler m_dropHandler;
};

// Reports changes of one file to a panel's watch handler, a few times a
// second at most.
class FileWatch : public QObject {
    Q_OBJECT
public:
    FileWatch(QObject *parent, int panelHandle, UirPanelHandler handler, const QString &path);

private:
    void changed();
    void deliver();
    void deliverSettled();
    int m_panel;
    UirPanelHandler m_handler;
    QString m_path;
    QFileSystemWatcher *m_watcher;
    QTimer *m_quiet;
    QTimer *m_settle; // runs out once the file has stayed the same a while
};

// Delivers a control's commit (the user changed it) and focus changes.
class ControlEvents : public QObject {
    Q_OBJECT
public:
    ControlEvents(QWidget *control, int panelHandle, int controlId, UirCtrlHandler handler);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void commit();

private:
    void deliver(int event);
    int m_panel;
    int m_control;
    UirCtrlHandler m_handler;
};

// Gives each graph of the window a place of its own in the status bar for
// what it has to say (the values a log axis leaves out), beside the
// program's status line and never over it.
void bindGraphNotes(QWidget *window);

// Shrinks a window that would not fit on its screen to the screen's free
// area (a form's size is in device-independent pixels, so a scale factor of
// 2 makes a 1000 x 700 form need 2000 x 1400 real ones).
void fitOnScreen(QWidget *window);

// Calls a menu item's handler when the item is triggered.
void bindMenuItem(QAction *action, int menuBarId, int itemId, int panelHandle,
                  UirMenuHandler handler);

} // namespace uir

#endif
