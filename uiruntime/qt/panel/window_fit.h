// window_fit.h - keeps a window that is about to be shown within its screen.
#ifndef COLVANTRIX_UIRUNTIME_QT_WINDOW_FIT_H
#define COLVANTRIX_UIRUNTIME_QT_WINDOW_FIT_H

class QWidget;

namespace uir {

// Shrinks a top-level `window` (not null) that would not fit on its screen
// to the screen's free area and moves it to the area's corner (a form's size
// is in device-independent pixels, so a scale factor of 2 makes a 1000 x 700
// form need 2000 x 1400 real ones).  A window that fits, or has no screen,
// is left as it is.
void fitOnScreen(QWidget *window);

} // namespace uir

#endif
