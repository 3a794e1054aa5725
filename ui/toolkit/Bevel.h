/*
 * Draws a one-pixel sunken or raised edge and lets mouse events through to what lies beneath.
 */
#pragma once

#include <QFrame>

namespace toolkit {

class Bevel : public QFrame {
    Q_OBJECT

public:
    enum class Style { Sunken, Raised };

    Bevel(QWidget* parent, Style style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style style_;
};

}  // namespace toolkit
