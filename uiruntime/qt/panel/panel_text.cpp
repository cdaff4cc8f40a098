// panel_text.cpp - the words a panel shows: its window title, the text of a
// text control (the status line) and the tooltips of its controls, kept up
// to date while they are open.
#include "registry.h"

#include "uiruntime.h"

#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolTip>

#include <cassert>

using namespace uir;

namespace {

// How wide a tooltip's line may grow, in average characters, before it
// wraps: about a printed page's.
const int kTipLineChars = 80;

// One line of plain text cut at its spaces into lines no wider than
// `width` pixels of `fm`, each as full as fits; a word wider than that
// (a path, say) stays whole on a line of its own.  Each word is measured
// once and the widths added up, which may differ from the line's own width
// by a pixel a word (kerning, rounding): the details of a followed file are
// set at every read, and measuring each line again with every word it
// gained was most of the cost of a read of a few new rows.
QStringList wrapAtSpaces(const QString &line, const QFontMetrics &fm, int width)
{
    QStringList lines;
    QString current;
    int currentWidth = 0;
    bool first = true;
    const int space = fm.horizontalAdvance(QLatin1Char(' '));
    for (const QString &word : line.split(QLatin1Char(' '))) {
        const int wordWidth = fm.horizontalAdvance(word);
        if (first) {
            current = word;
            currentWidth = wordWidth;
        } else if (!current.isEmpty() && currentWidth + space + wordWidth > width) {
            lines << current;
            current = word;
            currentWidth = wordWidth;
        } else {
            current += QLatin1Char(' ') + word;
            currentWidth += space + wordWidth;
        }
        first = false;
    }
    lines << current;
    return lines;
}

// Plain text as a tooltip's rich text: shown as it is (an item of a data
// file may look like markup), its lines kept, and wrapped here at spaces
// only.  The tooltip itself would wrap wherever a line may break, inside
// a path after each '/'; these lines are never broken again.
QString tooltipText(const QString &text)
{
    const QFontMetrics fm(QToolTip::font());
    const int width = fm.averageCharWidth() * kTipLineChars;
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n')))
        lines += wrapAtSpaces(line, fm, width);
    return QStringLiteral("<p style='white-space:pre'>") + lines.join(QLatin1Char('\n')).toHtmlEscaped() +
           QStringLiteral("</p>");
}

} // namespace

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
    const QString tip = *text ? tooltipText(QString::fromUtf8(text)) : QString();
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
