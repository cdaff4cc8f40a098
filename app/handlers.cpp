/* handlers.cpp - the handlers Colvantrix.uir names, by those names. */
#include "app.h"

#include "../dataset/dataset.h"
#include "../graph/graph.h"
#include "uiruntime.h"

const UirHandler uirHandlers[] = {
    {"Panel_Proc", Panel_Proc, nullptr, nullptr},
    {"chkXdata", nullptr, chkXdata, nullptr},
    {"mnuOpen", nullptr, nullptr, mnuOpen},
    {"mnuExit", nullptr, nullptr, mnuExit},
    {"mnuReload", nullptr, nullptr, mnuReload},
    {"mnuFollow", nullptr, nullptr, mnuFollow},
    {"mnuCopy", nullptr, nullptr, mnuCopy},
    {"Panel_Drop", Panel_Drop, nullptr, nullptr},
    {"Panel_FileChanged", Panel_FileChanged, nullptr, nullptr},
    /* View menu and saving the picture */
    {"mnuLogY", nullptr, nullptr, mnuLogY},
    {"mnuStacked", nullptr, nullptr, mnuStacked},
    {"mnuMarkers", nullptr, nullptr, mnuMarkers},
    {"mnuShowAll", nullptr, nullptr, mnuShowAll},
    {"mnuSaveGraph", nullptr, nullptr, mnuSaveGraph},
    {nullptr, nullptr, nullptr, nullptr},
};
