// dropped_file.cpp - a file dropped on a panel, and GetDroppedFile; see
// dropped_file.h.
#include "dropped_file.h"
#include "event_loop.h"

#include <QMimeData>
#include <QUrl>

#include <cassert>
#include <cstring>

namespace {

// The path of the drop being delivered; empty otherwise.
QByteArray currentDrop;

} // namespace

QString uir::localFileOf(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls())
        return QString();
    for (const QUrl &url : mime->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return QString();
}

void uir::deliverDroppedFile(int panelHandle, UirPanelHandler handler, const QString &path)
{
    assert(handler);
    assert(!path.isEmpty());
    DispatchGuard guard;
    // The handler's arguments carry no path, so it is stored first for GetDroppedFile to find.
    currentDrop = path.toUtf8();
    handler(panelHandle, UIR_EVENT_FILE_DROPPED, nullptr, 0, 0);
    currentDrop.clear();
}

int GetDroppedFile(char *pathName)
{
    if (!pathName)
        return 0;
    pathName[0] = '\0';
    const QByteArray &path = currentDrop;
    // The limit counts the terminating NUL: UIR_MAX_PATHNAME_LEN - 1 bytes fit, one more yields 0,
    // never a cut path. An embedded NUL would end the C string early.
    if (path.isEmpty() || path.size() + 1 > UIR_MAX_PATHNAME_LEN || path.contains('\0'))
        return 0;
    // QByteArray keeps a NUL after its data, which the extra byte copies.
    std::memcpy(pathName, path.constData(), size_t(path.size()) + 1);
    return 1;
}
