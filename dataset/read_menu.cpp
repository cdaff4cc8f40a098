/* read_menu.cpp - the Read menu's check items and the reading options
 * they stand for, made from the option table. */
#include "read_menu.h"

#include "column_list.h"
#include "dataset.h"

#include "../app/app.h"
#include "colvantrix_ids.h"
#include "uiruntime.h"

/* The Read menu as made: the item of each row of the option table, and
 * its shortcut as the window writes it ("Ctrl+Shift+N"). */
typedef struct READ_MENU {
    int item[READ_OPTION_COUNT]; /* 0 until made */
    char shortcut[READ_OPTION_COUNT][64];
    char suggest[64];            /* Read > As suggested's */
    char picked[128];            /* the columns picked, as the status line writes them */
} READ_MENU;

static READ_MENU readMenu;

int Make_read_menu(void)
{
    for (int i = 0; i < READ_OPTION_COUNT; i++)
        readMenu.item[i] = 0;
    for (int i = 0; i < READ_OPTION_COUNT; i++) {
        const READ_OPTION *row = &readOptionTable[i];
        /* The row is the item's data, which the run-time hands back as it
         * is; mnuReadOption only reads it. */
        const int item = AddMenuCheckItem(panelHandle, MENUBAR_READ, row->label, row->key,
                                          row->startsGroup, "mnuReadOption", (void *)row);
        if (item < 0)
            return 0;
        readMenu.item[i] = item;
    }
    return 1;
}

void Show_read_options(void)
{
    const int options = Open_options();
    for (int i = 0; i < READ_OPTION_COUNT; i++)
        if (readMenu.item[i] > 0)
            SetMenuItemVal(panelHandle, readMenu.item[i], (options & readOptionTable[i].bit) != 0);
}

REPORT_HINTS Read_menu_hints(void)
{
    REPORT_HINTS hints;
    hints.options = Open_options();
    for (int i = 0; i < READ_OPTION_COUNT; i++) {
        char *shortcut = readMenu.shortcut[i];
        if (readMenu.item[i] <= 0 ||
            GetMenuItemShortcut(panelHandle, readMenu.item[i], shortcut,
                                (int)sizeof readMenu.shortcut[i]) < 0)
            shortcut[0] = '\0';
        hints.hints[i] = shortcut;
    }
    hints.more = "point here for more";
    hints.columns = "Read > Columns...";
    Column_list_text(Open_columns(), readMenu.picked, sizeof readMenu.picked);
    hints.columnsPicked = readMenu.picked;
    if (GetMenuItemShortcut(panelHandle, MENUBAR_READ_SUGGESTED, readMenu.suggest,
                            (int)sizeof readMenu.suggest) < 0)
        readMenu.suggest[0] = '\0';
    hints.suggest = readMenu.suggest;
    hints.suggestedOn = 0;
    hints.togetherOn = hints.togetherOff = 0;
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
    const int before = Open_options();
    Open_set_options(options);
    /* A read the user stopped, or that memory had no room for, did not
     * happen: the option goes back, its item with it, as the file shown
     * before stays. */
    if (!Read_current_file_anew() && Read_did_not_happen()) {
        Open_set_options(before);
        Show_read_options();
    }
}

int Read_did_not_happen(void)
{
    return Open_failure() == OPEN_FAILED_STOPPED || Open_failure() == OPEN_FAILED_MEMORY;
}

void mnuReadOption(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)panel;
    const int place = Read_option_place(callbackData);
    if (place >= 0)
        Follow_read_item(menuItem, readOptionTable[place].bit);
}

void mnuReadSuggested(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)menuItem;
    (void)callbackData;
    (void)panel;
    Read_current_file_suggested();
}
