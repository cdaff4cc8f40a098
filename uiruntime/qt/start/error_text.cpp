// error_text.cpp - the text GetUIRuntimeErrorText gives; see error_text.h.
#include "error_text.h"

#include "uiruntime.h"

namespace {

// Owned here; GetUIRuntimeErrorText hands out its bytes, which stay valid
// until the next setErrorText.
QByteArray errorText;

} // namespace

void uir::setErrorText(const QByteArray &text) { errorText = text; }

const char *GetUIRuntimeErrorText(void) { return errorText.constData(); }
