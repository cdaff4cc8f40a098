/* help_menu.h - the Help menu: every key and gesture, and About. */
#ifndef COLVANTRIX_HELP_MENU_H
#define COLVANTRIX_HELP_MENU_H

/* Help > Keys and mouse: opens the window that lists every shortcut and
 * gesture (or brings it to the front). */
void mnuKeys(int menuBar, int menuItem, void *callbackData, int panel);

/* Help > About Colvantrix: the name, the version and the licence, with the
 * libraries the window runs on, in a box the user dismisses. */
void mnuAbout(int menuBar, int menuItem, void *callbackData, int panel);

#endif /* COLVANTRIX_HELP_MENU_H */
