// graph_view_ops.cpp - the run-time's calls about the graph's view: what the
// next refresh keeps, the log and stacked views, the markers, the legend,
// fitting, showing every curve, and saving the picture, each turned into a
// UIR_ERR_* result; and the picture formats, from the graph's table.
#include "registry.h"
#include "uirgraph.h"

#include "uiruntime.h"

namespace {

// Whether the graph drawn at `scale` is 1 to UIR_MAX_PICTURE_SIDE pixels a
// side.  Written this way round, a scale that is no number does not fit.
bool scaledSizeFits(const UirGraph *g, double scale)
{
    const double w = scale * g->width(), h = scale * g->height();
    return scale > 0 && w >= 0.5 && h >= 0.5 && w <= UIR_MAX_PICTURE_SIDE &&
           h <= UIR_MAX_PICTURE_SIDE;
}

} // namespace
static_assert(UirGraph::LegendInside == UIR_LEGEND_INSIDE &&
                  UirGraph::LegendOutside == UIR_LEGEND_OUTSIDE &&
                  UirGraph::LegendHidden == UIR_LEGEND_HIDDEN,
              "the graph's legend places are the run-time's");

int SetGraphRefreshKind(int panel, int control, int kind)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    return g->setNextRefreshKind(kind) ? 0 : UIR_ERR_BAD_ARGUMENT;
}

int SetGraphRowsKept(int panel, int control, int rows)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    if (rows < 0)
        return UIR_ERR_BAD_ARGUMENT;
    g->setNextRowsKept(rows);
    return 0;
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
    case UIR_GRAPH_LEGEND:
        return g->setLegendPlacement(value) ? 0 : UIR_ERR_BAD_ARGUMENT;
    case UIR_GRAPH_MARKERS:
        g->setMarkersShown(value != 0);
        return 0;
    default:
        return UIR_ERR_BAD_ARGUMENT;
    }
}

int FitGraphView(int panel, int control)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    g->restoreView();
    return 0;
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

int SaveGraphPicture(int panel, int control, const char *path, double scale)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    if (!path || !*path || !scaledSizeFits(g, scale))
        return UIR_ERR_BAD_ARGUMENT;
    switch (g->saveTo(QString::fromUtf8(path), scale)) {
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
    case UirGraph::SaveResult::NameTooLong:
        return UIR_ERR_NAME_TOO_LONG;
    case UirGraph::SaveResult::IsFolder:
        return UIR_ERR_IS_FOLDER;
    case UirGraph::SaveResult::NotAFolder:
        return UIR_ERR_NOT_A_FOLDER;
    case UirGraph::SaveResult::NotWritten:
        break;
    }
    return UIR_ERR_WRITE;
}

int SaveGraphToFile(int panel, int control, const char *path)
{
    return SaveGraphPicture(panel, control, path, 1.0);
}

int PictureFormatCount(void)
{
    return UirGraph::pictureFormatCount;
}

const char *PictureFormatExtension(int i)
{
    if (i < 0 || i >= UirGraph::pictureFormatCount)
        return nullptr;
    return UirGraph::pictureFormats[i].extension;
}
