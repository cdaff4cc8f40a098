/* handlers.cpp - the handlers Colvantrix.uir and the Read menu's items
 * name, by those names. */
#include "app.h"

#include "../dataset/dataset.h"
#include "../dataset/read_menu.h"
#include "../graph/graph.h"
#include "../graph/print.h"
#include "help_menu.h"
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
    /* Help, and printing the graph */
    {"mnuKeys", nullptr, nullptr, mnuKeys},
    {"mnuAbout", nullptr, nullptr, mnuAbout},
    {"mnuPrint", nullptr, nullptr, mnuPrint},
    /* Every Read menu item, made from the option table at start */
    {"mnuReadOption", nullptr, nullptr, mnuReadOption},
    {"mnuReadSuggested", nullptr, nullptr, mnuReadSuggested},
    {"mnuReadColumns", nullptr, nullptr, mnuReadColumns},
    {"mnuFit", nullptr, nullptr, mnuFit},
    {"mnuLegend", nullptr, nullptr, mnuLegend},
    {"mnuLastRows", nullptr, nullptr, mnuLastRows},
    {nullptr, nullptr, nullptr, nullptr},
};
