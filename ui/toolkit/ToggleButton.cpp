#include "ui/toolkit/ToggleButton.h"

#include <QPainter>
#include <QSignalBlocker>
#include <qdrawutil.h>

namespace toolkit {

ToggleButton::ToggleButton(QWidget* parent) : QToolButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

bool ToggleButton::Down() const
{
    return isChecked();
}

void ToggleButton::SetDown(bool down)
{
    const QSignalBlocker quiet(this);
    setChecked(down);
}

// Drawn by hand: the styles show a checked tool button only as a slightly darker face, and a
// pressed toggle must read as pushed in at a glance.
void ToggleButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool sunken = isChecked() || isDown();
    const QBrush face = palette().brush(sunken ? QPalette::Midlight : QPalette::Button);
    qDrawWinButton(&painter, rect(), palette(), sunken, &face);
    QRect textArea = rect().adjusted(2, 2, -2, -2);
    if (sunken)
        textArea.translate(1, 1);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.setFont(font());
    painter.drawText(textArea, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

}  // namespace toolkit
