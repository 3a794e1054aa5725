/*
 * A QToolButton that paints itself and lets its owner read and set a down state.
 */
#pragma once

#include <QToolButton>

namespace toolkit {

class ToggleButton : public QToolButton {
    Q_OBJECT

public:
    explicit ToggleButton(QWidget* parent);

    bool Down() const;
    void SetDown(bool down);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace toolkit
