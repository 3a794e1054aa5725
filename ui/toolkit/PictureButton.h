/*
 * Declares a push button that takes its parent, caption and picture together.
 */
#pragma once

#include <QIcon>
#include <QPushButton>
#include <QString>

namespace toolkit {

class PictureButton : public QPushButton {
    Q_OBJECT

public:
    PictureButton(QWidget* parent, const QString& caption, const QIcon& picture);
};

}  // namespace toolkit
