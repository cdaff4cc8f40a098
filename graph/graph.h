/* graph.h - draws the dataset on the panel's graph, one plot per column,
 * against the row number or against column 0. */
#ifndef COLVANTRIX_GRAPH_H
#define COLVANTRIX_GRAPH_H

/* The X-data flag: 0 plots every column against its row number; non-zero
 * plots columns 1 onward against column 0.  Follows the check box. */
extern int status;

/* Deletes every plot, tells the graph which line of the file each row came
 * from (Row_lines), names the x axis ("Row", or column 0's name in X-data
 * mode) and draws columns 0 (or 1 in X-data mode) up to
 * data.numColumns - 1, each in its own colour, storing the plot handles in
 * data.plotHandle (0 for columns not drawn). */
void Refresh_Graph_all(void);

/* Replaces the plot of column `index` (0..9) in the current mode, names
 * it after its column (the name line 1 gave it, else "Column N"; told
 * apart when two read the same) and gives it the offsets its values were
 * kept less of (Column_offset; x only in X-data mode), when there are any. */
void Refresh_Graph(int index);

/* Refresh_Graph_all after a read that left the first `keptRows` rows of
 * `data` as they were (Rows_kept): the graph is told, so that it looks only
 * at the rows after them where the plots show every row. */
void Refresh_Graph_grown(int keptRows);

/* How many of the newest rows of the store the graph shows from the next
 * refresh on: `count` (>= 1; all when the store holds fewer), or every row
 * for 0, as at start.  Rows keep their numbers and lines in the file. */
void Show_last_rows(int count);

/* The count Show_last_rows was given last: 0 for every row. */
int Last_rows_shown(void);

/* Says in the empty graph what the viewer waits for ("Waiting for log.dat
 * to appear", say), or with NULL that it waits for nothing, the hint to
 * open a file then fitting again.  X data on a file of one column has a
 * word of its own, which comes first: there is nothing to plot against
 * column 1.  Shown at once and kept through refreshes until said again. */
void Graph_waiting_for(const char *what);

/* The X-data check box: on commit, reads the box into `status` and redraws.
 * Ignores every other event.  Returns 0. */
int chkXdata(int panel, int control, int event, void *callbackData, int eventData1,
             int eventData2);

/* Edit > Copy graph: the graph's picture to the clipboard. */
void mnuCopy(int menuBar, int menuItem, void *callbackData, int panel);

/* ---- How the graph shows the columns (view.cpp) ---- */

/* View > Logarithmic Y axis and View > One plot per column: check items that
 * switch the graph's log y axis and its stacked plots as they read. */
void mnuLogY(int menuBar, int menuItem, void *callbackData, int panel);
void mnuStacked(int menuBar, int menuItem, void *callbackData, int panel);

/* View > Markers: a check item, on at start; off draws the curves as lines
 * only, on the screen and in every picture. */
void mnuMarkers(int menuBar, int menuItem, void *callbackData, int panel);

/* View > Show all columns: every curve shown again. */
void mnuShowAll(int menuBar, int menuItem, void *callbackData, int panel);

/* View > Fit: the view fitted to the curves shown, as a double-click on the
 * graph does. */
void mnuFit(int menuBar, int menuItem, void *callbackData, int panel);

/* View > Legend > Inside the plot, Outside the plot and Hidden: the legend
 * put where the item chosen (`menuItem`) says, that item checked and the
 * other two cleared.  Another item changes nothing. */
void mnuLegend(int menuBar, int menuItem, void *callbackData, int panel);

/* View > Last rows > All rows, Last 1000, Last 10000, Last 100000 and
 * Last N rows...: the graph shows the newest rows of that count (the last
 * asks for it, 1 to the rows a store holds, starting from the count shown
 * now), refitted to them, the item chosen checked and the others cleared;
 * as rows arrive the view moves on with them while it is fitted.  A
 * cancelled question changes nothing; another item changes nothing. */
void mnuLastRows(int menuBar, int menuItem, void *callbackData, int panel);

/* File > Save graph as...: asks for a file name and writes the picture
 * there in the picture format its extension names.  Cancel writes nothing; a failure is told in a
 * message box, and nothing is left behind. */
void mnuSaveGraph(int menuBar, int menuItem, void *callbackData, int panel);

/* Why a picture was not written, in a few plain words with no full stop
 * ("that folder does not exist"), for `result`, a negative result of
 * SaveGraphToFile or SaveGraphPicture; UIR_ERR_BAD_ARGUMENT stands for a
 * name without a picture's extension.  The text is static. */
const char *Save_failure_words(int result);

/* The run-time's picture formats as their extensions in a list of words, in
 * its order: ".png, .svg or .pdf".  The text is static, and written again
 * by the next call. */
const char *Picture_extensions_text(void);

#endif /* COLVANTRIX_GRAPH_H */
