/*
 * Gives a top-level window a wanted outer size and keeps it on its screen. The setters store the
 * wanted lengths and call Apply, which subtracts the current frame to get a fixed client size. The
 * event filter calls Apply again when a move or resize reveals another frame. WindowsOnScreen
 * calls Shown at each show event of a window or dialog, and KeepOnScreen when a screen's available
 * area changes.
 */
#include "ui/toolkit/WindowFit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace toolkit {

namespace {

// The max is applied last so that the start edge wins when the length does not fit: in an area
// from 0 to 1000, start 900 with length 300 gives 700, while length 1200 gives -200 and then 0.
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
    // Direct children only: a dialog owned by this window is its child too, and a deep search
    // could return the dialog's own fit.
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
    // Recorded before the size is set, because setFixedSize can send a resize through eventFilter,
    // which would compare with the old frame and call Apply again.
    appliedFrame_ = Frame();
    if (width_ || height_) {
        const QSize client = window_->size();
        // An outer width of 460 with a frame 16 wide gives a client width of 444.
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

namespace {

bool KeptOnScreen(const QWidget& widget)
{
    const Qt::WindowType type = widget.windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

}  // namespace

WindowsOnScreen::WindowsOnScreen(QObject* parent) : QObject(parent)
{
    for (QScreen* screen : QGuiApplication::screens())
        Watch(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &WindowsOnScreen::Watch);
}

// A screen that grows moves nothing: every window that was on it still is.
void WindowsOnScreen::Watch(QScreen* screen)
{
    connect(screen, &QScreen::availableGeometryChanged, this, [screen] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->screen() == screen && KeptOnScreen(*window))
                WindowFit::Of(window)->KeepOnScreen();
        }
    });
}

// Pop-ups and tool tips place themselves.
bool WindowsOnScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (KeptOnScreen(*widget))
            WindowFit::Of(widget)->Shown();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace toolkit
