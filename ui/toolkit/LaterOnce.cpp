#include "ui/toolkit/LaterOnce.h"

#include "ui/toolkit/ErrorBox.h"

namespace toolkit {

LaterOnce::LaterOnce(QObject* parent, std::function<void()> call) : QObject(parent), call_(std::move(call)) {}

void LaterOnce::Ask()
{
    if (pending_)
        return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            pending_ = false;
            Guarded(call_);
        },
        Qt::QueuedConnection);
}

}  // namespace toolkit
