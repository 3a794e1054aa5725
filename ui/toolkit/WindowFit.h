#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>
#include <optional>

namespace toolkit {

// Where a window whose outer rectangle is `outer` goes so that its top-left corner and as much of
// it as fits lie inside `area`. A window that fits keeps its place.
QPoint PlaceInside(const QRect& outer, const QRect& area);

// A top-level window's outer sizes and its place on the screen. The frame is known only once the
// window manager has framed the window, so the outer sizes are applied again whenever the frame
// changes; an axis given no outer size keeps its client size. Every showing, every new frame and
// every new outer size moves the window, never resizes it, back onto its screen's available area.
class WindowFit : public QObject {
    Q_OBJECT

public:
    // The window's own, made on first use.
    static WindowFit* Of(QWidget* window);

    void SetOuterSize(const QSize& size);
    void SetOuterWidth(int width);
    // At each showing: the frame may be new, the screen may have changed.
    void Shown();
    // Moves the window, if it runs past its screen's available area, back onto it.
    void KeepOnScreen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowFit(QWidget* window);

    void Apply();
    QSize Frame() const;

    QWidget* window_;
    std::optional<int> width_;
    std::optional<int> height_;
    QSize appliedFrame_;
};

// Installed on the application, it keeps every window and dialog that is shown on its screen,
// also when that screen shrinks (a remote viewer's window made smaller resizes the screen).
class WindowsOnScreen : public QObject {
    Q_OBJECT

public:
    explicit WindowsOnScreen(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QScreen* screen);
};

}  // namespace toolkit
