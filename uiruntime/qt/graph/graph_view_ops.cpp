// graph_view_ops.cpp - the run-time's calls about the graph's view: what the
// next refresh keeps, the log and stacked views and the markers, showing
// every curve, and saving the picture, each turned into a UIR_ERR_* result.
#include "registry.h"
#include "uirgraph.h"

#include "uiruntime.h"


int SetGraphRefreshKind(int panel, int control, int kind)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    return g->setNextRefreshKind(kind) ? 0 : UIR_ERR_BAD_ARGUMENT;
}

int SetGraphAttribute(int panel, int control, int attribute, int value)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    switch (attribute) {
    case UIR_GRAPH_LOG_Y:
        g->setLogY(value != 0);
        return 0;
    case UIR_GRAPH_STACKED:
        g->setStacked(value != 0);
        return 0;
    case UIR_GRAPH_MARKERS:
        g->setMarkersShown(value != 0);
        return 0;
    default:
        return UIR_ERR_BAD_ARGUMENT;
    }
}

int ShowAllGraphPlots(int panel, int control)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    g->showAll();
    return 0;
}

int SaveGraphToFile(int panel, int control, const char *path)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    if (!path || !*path)
        return UIR_ERR_BAD_ARGUMENT;
    switch (g->saveTo(QString::fromUtf8(path))) {
    case UirGraph::SaveResult::Saved:
        return 0;
    case UirGraph::SaveResult::OtherSuffix:
        return UIR_ERR_BAD_ARGUMENT;
    case UirGraph::SaveResult::NoFolder:
        return UIR_ERR_NO_FOLDER;
    case UirGraph::SaveResult::NoPermission:
        return UIR_ERR_NO_PERMISSION;
    case UirGraph::SaveResult::NoRoom:
        return UIR_ERR_NO_ROOM;
    case UirGraph::SaveResult::NotWritten:
        break;
    }
    return UIR_ERR_WRITE;
}
