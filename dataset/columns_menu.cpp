/* columns_menu.cpp - Read > Columns...: which of a wide file's columns are
 * read, picked from a list of them all. */
#include "read_menu.h"

#include "dataset.h"

#include "../app/app.h"
#include "uiruntime.h"

#include <cstdio>

/* A line of the list, "12  temp  21.5": room for a name and a value as the
 * reader keeps them. */
#define COLUMN_LINE_SIZE 128

/* The list the dialog shows, and what is checked in it. */
typedef struct COLUMN_CHOICE {
    int count;
    char line[READ_FILE_COLUMNS][COLUMN_LINE_SIZE];
    const char *lines[READ_FILE_COLUMNS];
    int checked[READ_FILE_COLUMNS];
} COLUMN_CHOICE;

/* The columns read now, checked. */
static void Check_read_columns(COLUMN_CHOICE *choice)
{
    for (int t = 0; t < choice->count; t++)
        choice->checked[t] = 0;
    for (int k = 0; k < data.numColumns; k++) {
        const int t = Column_place(k) - 1;
        if (t >= 0 && t < choice->count)
            choice->checked[t] = 1;
    }
}

static void Make_choice(COLUMN_CHOICE *choice)
{
    choice->count = File_columns();
    for (int t = 0; t < choice->count; t++) {
        const char *name = File_column_name(t);
        snprintf(choice->line[t], sizeof choice->line[t], "%d  %s%s%s", t + 1, name,
                 name[0] ? "  " : "", File_column_first(t));
        choice->lines[t] = choice->line[t];
    }
    Check_read_columns(choice);
}

/* The columns checked, in the file's order; the format's own first ten
 * when those are what is checked. */
static READ_COLUMN_LIST Chosen_list(const COLUMN_CHOICE *choice)
{
    READ_COLUMN_LIST list;
    list.count = 0;
    int firstOnes = 1;
    for (int t = 0; t < choice->count && list.count < DATA_MAX_COLUMNS; t++)
        if (choice->checked[t]) {
            firstOnes &= t == list.count;
            list.column[list.count++] = t + 1;
        }
    const int firstTen = choice->count < DATA_MAX_COLUMNS ? choice->count : DATA_MAX_COLUMNS;
    if (firstOnes && list.count == firstTen)
        list.count = 0;
    return list;
}

void mnuReadColumns(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)menuItem;
    (void)callbackData;
    (void)panel;
    static COLUMN_CHOICE choice;
    Make_choice(&choice);
    if (choice.count == 0) {
        MessagePopup("Columns", "There are no columns to pick from: open a file first, or one "
                                "whose first row has items.");
        return;
    }
    if (ColumnsPopup(panelHandle, "Columns to read", choice.lines, choice.count,
                     DATA_MAX_COLUMNS, choice.checked) != 1)
        return;
    const READ_COLUMN_LIST list = Chosen_list(&choice);
    const READ_COLUMN_LIST before = *Open_columns();
    Open_set_columns(&list);
    /* As a Read item: a read that did not happen leaves the columns. */
    if (!Read_current_file_anew() && Read_did_not_happen())
        Open_set_columns(&before);
}
