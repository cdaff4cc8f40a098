// event_loop.cpp - RunUserInterface and QuitUserInterface, and the count of
// program handlers being run (see event_loop.h).
#include "event_loop.h"
#include "runtime_start.h"

#include "uiruntime.h"

#include <QEventLoop>

#include <cassert>

namespace {

int dispatchDepth = 0;

// The innermost RunUserInterface's loop, on its stack; nullptr when none runs.
QEventLoop *runningLoop = nullptr;
// A quit asked for while no loop ran, for the next RunUserInterface.
bool quitPending = false;
int quitCode = 0;

} // namespace

uir::DispatchGuard::DispatchGuard()
{
    assert(onApplicationThread());
    ++dispatchDepth;
}

uir::DispatchGuard::~DispatchGuard()
{
    assert(dispatchDepth > 0);
    --dispatchDepth;
}

bool uir::dispatching() { return dispatchDepth > 0; }

int RunUserInterface(void)
{
    if (!uir::application())
        return UIR_ERR_NOT_INITIALISED;
    assert(uir::onApplicationThread());
    if (quitPending) {
        quitPending = false;
        return quitCode;
    }
    QEventLoop loop;
    QEventLoop *outer = runningLoop;
    runningLoop = &loop;
    const int code = loop.exec();
    assert(runningLoop == &loop);
    runningLoop = outer;
    quitPending = false;
    return code;
}

int QuitUserInterface(int code)
{
    assert(uir::onApplicationThread());
    quitCode = code;
    if (runningLoop)
        runningLoop->exit(code);
    else
        quitPending = true;
    return 0;
}
