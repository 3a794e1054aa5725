#include "ui/toolkit/WindowFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace toolkit {

namespace {

int PlaceAlong(int start, int length, int areaStart, int areaLength)
{
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

QPoint PlaceInside(const QRect& outer, const QRect& area)
{
    return {PlaceAlong(outer.x(), outer.width(), area.x(), area.width()),
            PlaceAlong(outer.y(), outer.height(), area.y(), area.height())};
}

WindowFit* WindowFit::Of(QWidget* window)
{
    if (auto* fit = window->findChild<WindowFit*>(QString(), Qt::FindDirectChildrenOnly))
        return fit;
    return new WindowFit(window);
}

WindowFit::WindowFit(QWidget* window) : QObject(window), window_(window), appliedFrame_(Frame())
{
    window->installEventFilter(this);
}

void WindowFit::SetOuterSize(const QSize& size)
{
    width_ = size.width();
    height_ = size.height();
    Apply();
}

void WindowFit::SetOuterWidth(int width)
{
    width_ = width;
    Apply();
}

QSize WindowFit::Frame() const
{
    return window_->frameGeometry().size() - window_->geometry().size();
}

// A window given no outer size keeps whatever sizing it has; it may be resizable.
void WindowFit::Apply()
{
    appliedFrame_ = Frame();
    if (width_ || height_) {
        const QSize client = window_->size();
        window_->setFixedSize(width_ ? *width_ - appliedFrame_.width() : client.width(),
                              height_ ? *height_ - appliedFrame_.height() : client.height());
    }
    if (window_->isVisible())
        KeepOnScreen();
}

void WindowFit::Shown()
{
    if (Frame() != appliedFrame_)
        Apply();
    else
        KeepOnScreen();
}

void WindowFit::KeepOnScreen()
{
    const QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect outer = window_->frameGeometry();
    const QPoint place = PlaceInside(outer, screen->availableGeometry());
    if (place != outer.topLeft())
        window_->move(place);
}

// The window manager's framing shows as a move or a resize whose frame differs from the one the
// sizes were applied with.
bool WindowFit::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == window_ && (type == QEvent::Move || type == QEvent::Resize) && Frame() != appliedFrame_)
        Apply();
    return QObject::eventFilter(watched, event);
}

// Pop-ups and tool tips place themselves.
bool WindowsOnScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const Qt::WindowType type = widget->windowType();
        if (type == Qt::Window || type == Qt::Dialog)
            WindowFit::Of(widget)->Shown();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace toolkit
