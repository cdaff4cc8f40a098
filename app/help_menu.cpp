/* help_menu.cpp - the Help menu. */
#include "help_menu.h"

#include "app.h"
#include "uiruntime.h"

/* The program's name and version, what it is for, and its licence with
 * what that means for the user. */
static const char *About_text(void)
{
    return "Colvantrix " COLVANTRIX_VERSION "\n"
           "A viewer for columns of numbers in plain text files.\n"
           "\n"
           "Licence: GPL-3.0-or-later. You may use, share and change this program "
           "under the terms of the GNU General Public License, version 3 or any later "
           "version. It comes with no warranty, as far as the law allows.";
}

void mnuKeys(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)menuItem;
    (void)callbackData;
    (void)panel;
    ShowKeysAndMouse(panelHandle);
}

void mnuAbout(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)menuItem;
    (void)callbackData;
    (void)panel;
    AboutPopup(panelHandle, "Colvantrix", About_text());
}
