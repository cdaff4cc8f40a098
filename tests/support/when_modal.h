// when_modal.h - a hook on the next modal dialog, for Qt tests that must
// answer one.
#ifndef COLVANTRIX_TESTS_WHEN_MODAL_H
#define COLVANTRIX_TESTS_WHEN_MODAL_H

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `f` once the next modal dialog is up.
inline void whenModal(std::function<void(QWidget *)> f)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, f] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            f(w);
        }
    });
    timer->start();
}

#endif
