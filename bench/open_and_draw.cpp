// open_and_draw.cpp - the whole job as one process, for timing beside other
// plotting tools: start the run-time offscreen, load the window, read FILE
// with Open and draw the graph at 1200 x 800 into OUT.png.
//
// usage: QT_QPA_PLATFORM=offscreen open_and_draw FILE OUT.png [xdata]
#include "app/app.h"
#include "colvantrix_ids.h"
#include "dataset/dataset.h"
#include "graph/graph.h"
#include "quick_png.h"
#include "registry.h"
#include "uirgraph.h"
#include "uiruntime.h"

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FILE OUT.png [xdata]\n", argv[0]);
        return 2;
    }
    if (!InitUIRuntime(0, argv, 0))
        return 1;
    panelHandle = LoadPanel(0, UIR_FILE_NAME, PANEL);
    if (panelHandle < 0)
        return 1;
    Initialize_DATA();
    status = argc > 3 && std::strcmp(argv[3], "xdata") == 0;
    if (!Open(argv[1])) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    int err = 0;
    UirGraph *graph = uir::graph(panelHandle, PANEL_GRAPH, &err);
    const bool saved =
        graph && Quick_png_write(graph->toPixmap(1200, 800).toImage(), QString::fromLocal8Bit(argv[2]));
    Finish();
    DiscardPanel(panelHandle);
    return saved ? 0 : 1;
}
