// handler_lookup.cpp - the program's handlers by name; see handler_lookup.h.
#include "handler_lookup.h"

#include <QByteArray>
#include <QString>

#include <cstring>

const UirHandler *uir::findHandler(const QString &name)
{
    const QByteArray wanted = name.toUtf8();
    for (const UirHandler *h = uirHandlers; h->name; ++h)
        if (std::strcmp(h->name, wanted.constData()) == 0)
            return h;
    return nullptr;
}
