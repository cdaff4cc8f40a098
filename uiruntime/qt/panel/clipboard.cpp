// clipboard.cpp - CopyGraphToClipboard: a graph's picture put on the
// system clipboard.
#include "registry.h"
#include "uirgraph.h"

#include "uiruntime.h"

#include <QApplication>
#include <QClipboard>

int CopyGraphToClipboard(int panel, int control)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    QApplication::clipboard()->setPixmap(g->toPixmap());
    return 0;
}
