#pragma once

#include <QLineEdit>

namespace toolkit {

class ReadOnlyField : public QLineEdit {
    Q_OBJECT

public:
    explicit ReadOnlyField(QWidget* parent);
};

}  // namespace toolkit
