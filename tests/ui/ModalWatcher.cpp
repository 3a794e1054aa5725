/*
 * A 10 ms timer looks for an active modal widget; a modal box runs its own event loop, so it is
 * answered while the call that opened it still waits.
 */
#include "ModalWatcher.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

ModalWatcher::ModalWatcher(QObject* parent) : QObject(parent)
{
    connect(&timer_, &QTimer::timeout, this, &ModalWatcher::Poll);
    timer_.start(10);
}

void ModalWatcher::Clear()
{
    titles_.clear();
    texts_.clear();
}

void ModalWatcher::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible())
        return;
    titles_.append(modal->windowTitle());
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        texts_.append(box->text());
        box->done(QMessageBox::Ok);
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        // An empty entry keeps titles and texts in step.
        texts_.append(QString());
        dialog->reject();
    } else {
        texts_.append(QString());
        modal->close();
    }
}
