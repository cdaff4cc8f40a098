// error_text.h - why the last InitUIRuntime or LoadPanel failed, kept for
// GetUIRuntimeErrorText.
#ifndef COLVANTRIX_UIRUNTIME_QT_ERROR_TEXT_H
#define COLVANTRIX_UIRUNTIME_QT_ERROR_TEXT_H

#include <QByteArray>

namespace uir {

// Sets what GetUIRuntimeErrorText gives, copying `text`: one line of UTF-8,
// no newline, for a failure; "" after a success.  Cannot fail.
void setErrorText(const QByteArray &text);

} // namespace uir

#endif
