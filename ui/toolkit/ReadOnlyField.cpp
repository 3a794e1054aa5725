#include "ui/toolkit/ReadOnlyField.h"

namespace toolkit {

ReadOnlyField::ReadOnlyField(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
}

}  // namespace toolkit
