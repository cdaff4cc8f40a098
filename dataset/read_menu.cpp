/* read_menu.cpp - the Read menu's check items and the reading options
 * they stand for. */
#include "read_menu.h"

#include "dataset.h"

#include "../app/app.h"
#include "colvantrix_ids.h"
#include "uiruntime.h"

/* The item of each option, in the order of the READ_* bits. */
static const int readMenuItems[READ_OPTION_COUNT] = {
    MENUBAR_READ_NAMES, MENUBAR_READ_COMMENTS, MENUBAR_READ_DECIMAL_COMMA, MENUBAR_READ_CSV,
    MENUBAR_READ_RELATIVE, MENUBAR_READ_NEWEST};

/* Shortcuts as the window shows them ("Ctrl+Shift+N"). */
static char shortcuts[READ_OPTION_COUNT][64];

void Show_read_options(void)
{
    const int options = Open_options();
    for (int i = 0; i < READ_OPTION_COUNT; i++)
        SetMenuItemVal(panelHandle, readMenuItems[i], (options >> i) & 1);
}

REPORT_HINTS Read_menu_hints(void)
{
    REPORT_HINTS hints;
    hints.options = Open_options();
    for (int i = 0; i < READ_OPTION_COUNT; i++) {
        if (GetMenuItemShortcut(panelHandle, readMenuItems[i], shortcuts[i],
                                (int)sizeof shortcuts[i]) < 0)
            shortcuts[i][0] = '\0';
        hints.hints[i] = shortcuts[i];
    }
    hints.more = "point here for more";
    return hints;
}

/* The option of `menuItem` follows its check mark; the file is read again. */
static void Follow_read_item(int menuItem, int option)
{
    int checked = 0;
    if (GetMenuItemVal(panelHandle, menuItem, &checked) < 0)
        return;
    const int options = checked ? Open_options() | option : Open_options() & ~option;
    if (options == Open_options())
        return;
    Open_set_options(options);
    Read_current_file_anew();
}

void mnuReadNames(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)callbackData;
    (void)panel;
    Follow_read_item(menuItem, READ_NAMES);
}

void mnuReadComments(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)callbackData;
    (void)panel;
    Follow_read_item(menuItem, READ_COMMENTS);
}

void mnuReadDecimalComma(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)callbackData;
    (void)panel;
    Follow_read_item(menuItem, READ_DECIMAL_COMMA);
}

void mnuReadCsv(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)callbackData;
    (void)panel;
    Follow_read_item(menuItem, READ_CSV);
}

void mnuReadRelative(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)callbackData;
    (void)panel;
    Follow_read_item(menuItem, READ_RELATIVE);
}

void mnuReadNewest(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)callbackData;
    (void)panel;
    Follow_read_item(menuItem, READ_NEWEST);
}
