#pragma once

#include <QLineEdit>

namespace toolkit {

// A field the user can select from but not change. It shows the beginning of a
// text too long for it and offers the whole text as a tooltip.
class ReadOnlyField : public QLineEdit {
    Q_OBJECT

public:
    explicit ReadOnlyField(QWidget* parent);

    // Whether the field is too narrow for its whole text.
    bool CutsText() const;
    // Lines the tooltip shows, under the whole text where the field cuts it; empty for none.
    void SetNote(const QString& note);
    QString Note() const { return note_; }

protected:
    bool event(QEvent* event) override;

private:
    QString note_;
};

}  // namespace toolkit
