/*
 * A horizontal slider that emits Changed for each new value, and also when a left press ends or a
 * movement key moves nothing.
 */
#pragma once

#include <QSlider>

namespace toolkit {

class TrackBar : public QSlider {
    Q_OBJECT

public:
    TrackBar(QWidget* parent, int min, int max, int position);

    int Position() const;

signals:
    void Changed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool pressed_ = false;
};

}  // namespace toolkit
