#include "ui/toolkit/TrackBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

namespace toolkit {

TrackBar::TrackBar(QWidget* parent, int min, int max, int position) : QSlider(Qt::Horizontal, parent)
{
    setRange(min, max);
    setValue(position);
    setSingleStep(1);
    setPageStep(2);
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    setTracking(true);
    connect(this, &QSlider::valueChanged, this, &TrackBar::Changed);
}

int TrackBar::Position() const
{
    return value();
}

// Some styles jump to the clicked place; a click beside the thumb must move it by one page
// towards the click, whatever the style.
void TrackBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || maximum() == minimum()) {
        QSlider::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    if (handle.contains(event->position().toPoint())) {
        QSlider::mousePressEvent(event);
        return;
    }
    event->accept();
    const bool towardsMax = (event->position().x() > handle.center().x()) != invertedAppearance();
    triggerAction(towardsMax ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
}

// The end of every mouse action is reported too, even when nothing moved.
void TrackBar::mouseReleaseEvent(QMouseEvent* event)
{
    QSlider::mouseReleaseEvent(event);
    if (pressed_ && event->button() == Qt::LeftButton) {
        pressed_ = false;
        emit Changed();
    }
}

// A key that would move the thumb past its limit is still a report.
void TrackBar::keyPressEvent(QKeyEvent* event)
{
    const int before = value();
    QSlider::keyPressEvent(event);
    if (!event->isAccepted() || value() != before)
        return;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        emit Changed();
        break;
    default:
        break;
    }
}

}  // namespace toolkit
