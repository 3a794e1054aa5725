#include "ui/toolkit/Bevel.h"

#include <QPainter>
#include <qdrawutil.h>

namespace toolkit {

Bevel::Bevel(QWidget* parent, Style style) : QFrame(parent), style_(style)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
}

// Drawn by hand: the styles' own frames are rounded or flat, not the two-tone edge wanted here.
void Bevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), style_ == Style::Sunken, 1);
}

}  // namespace toolkit
