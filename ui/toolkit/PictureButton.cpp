/*
 * Sets up a push button with an 18-pixel picture that doesn't become a dialog's default on focus.
 */
#include "ui/toolkit/PictureButton.h"

namespace toolkit {

PictureButton::PictureButton(QWidget* parent, const QString& caption, const QIcon& picture)
    : QPushButton(picture, caption, parent)
{
    setIconSize(QSize(18, 18));
    setAutoDefault(false);
}

}  // namespace toolkit
