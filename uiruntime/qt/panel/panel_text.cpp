// panel_text.cpp - the words a panel shows: its window title, the text of a
// text control (the status line) and the tooltips of its controls, kept up
// to date while they are open.
#include "registry.h"

#include "uiruntime.h"

#include <QCursor>
#include <QLabel>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolTip>

#include <cassert>

using namespace uir;

int SetPanelTitle(int panel, const char *title)
{
    int err = 0;
    Panel *p = panelOrError(panel, &err);
    if (!p)
        return err;
    if (!title)
        return UIR_ERR_BAD_ARGUMENT;
    assert(p->window);
    p->window->setWindowTitle(QString::fromUtf8(title));
    return 0;
}

int SetCtrlString(int panel, int control, const char *text)
{
    int err = 0;
    QWidget *w = uir::control(panel, control, &err);
    if (!w)
        return err;
    if (!text)
        return UIR_ERR_BAD_ARGUMENT;
    if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(QString::fromUtf8(text));
    else if (auto *bar = qobject_cast<QStatusBar *>(w))
        bar->showMessage(QString::fromUtf8(text));
    else
        return UIR_ERR_BAD_CONTROL;
    return 0;
}

int SetCtrlTooltip(int panel, int control, const char *text)
{
    int err = 0;
    QWidget *w = uir::control(panel, control, &err);
    if (!w)
        return err;
    if (!text)
        return UIR_ERR_BAD_ARGUMENT;
    // Plain text, whatever it holds: an item of a data file may look like markup.
    const QString tip =
        *text ? Qt::convertFromPlainText(QString::fromUtf8(text), Qt::WhiteSpacePre) : QString();
    // Details read while they change (a followed file) must not go stale:
    // an open tooltip of this control shows the new text where it is.
    const bool open = QToolTip::isVisible() && !w->toolTip().isEmpty() &&
                      QToolTip::text() == w->toolTip();
    w->setToolTip(tip);
    if (open && tip.isEmpty())
        QToolTip::hideText();
    else if (open)
        QToolTip::showText(QCursor::pos(), tip, w);
    return 0;
}
