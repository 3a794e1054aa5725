#pragma once

#include <QLineEdit>

namespace toolkit {

class ReadOnlyField : public QLineEdit {
    Q_OBJECT

public:
    explicit ReadOnlyField(QWidget* parent);

    // Whether the field is too narrow for its whole text.
    bool CutsText() const;

protected:
    bool event(QEvent* event) override;
};

}  // namespace toolkit
