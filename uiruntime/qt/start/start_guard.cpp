// start_guard.cpp - keeps Qt's messages while the application is made, and
// turns a fatal one into the program's own one line; see start_guard.h.
#include "start_guard.h"

#include <QList>
#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace uir {

namespace {

struct Kept {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString message;
};

std::mutex keptLock;
QList<Kept> kept;
QByteArray fatalLine;
QtMessageHandler previous = nullptr;

void guard(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        // Qt aborts as soon as this returns; say why in the program's own
        // words and leave with the status of any other failed start.
        std::fputs(fatalLine.constData(), stderr);
        std::fflush(stderr);
        std::_Exit(255);
    }
    std::lock_guard<std::mutex> hold(keptLock);
    kept.append({type, QByteArray(context.file), QByteArray(context.function),
                 QByteArray(context.category), context.line, message});
}

} // namespace

void beginStartGuard(const QByteArray &line)
{
    fatalLine = "colvantrix: " + line + "\n";
    kept.clear();
    previous = qInstallMessageHandler(guard);
}

void endStartGuard(bool replay)
{
    qInstallMessageHandler(previous);
    previous = nullptr;
    QList<Kept> messages;
    {
        std::lock_guard<std::mutex> hold(keptLock);
        messages.swap(kept);
    }
    if (!replay)
        return;
    for (const Kept &m : messages) {
        const QMessageLogContext context(m.file.isEmpty() ? nullptr : m.file.constData(), m.line,
                                         m.function.isEmpty() ? nullptr : m.function.constData(),
                                         m.category.isEmpty() ? nullptr : m.category.constData());
        qt_message_output(m.type, context, m.message);
    }
}

} // namespace uir
