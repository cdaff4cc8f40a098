// event_loop.h - the event loop RunUserInterface runs, and the mark that a
// program handler is being run from it.
#ifndef COLVANTRIX_UIRUNTIME_QT_EVENT_LOOP_H
#define COLVANTRIX_UIRUNTIME_QT_EVENT_LOOP_H

namespace uir {

// Every call of a program handler runs inside one of these, so that
// DiscardPanel knows not to delete a window whose event is still being
// delivered.  Guards nest (a handler may run a modal popup whose events call
// other handlers); each must be made and destroyed on the application's
// thread, innermost first, which holding it on the stack ensures.
struct DispatchGuard {
    DispatchGuard();
    ~DispatchGuard();
    DispatchGuard(const DispatchGuard &) = delete;
    DispatchGuard &operator=(const DispatchGuard &) = delete;
};

// True while any DispatchGuard is alive.
bool dispatching();

} // namespace uir

#endif
