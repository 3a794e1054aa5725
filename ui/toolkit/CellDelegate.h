#pragma once

#include <QStyledItemDelegate>

namespace toolkit {

class StringGrid;

// Draws a cut cell text so that its sign and exponent stay readable, shows the
// model's tooltip when the cell cuts its text or the tooltip says more than the
// text, and lets a block pasted into
// an open cell editor go to the grid instead of into one cell.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit CellDelegate(StringGrid* grid);

    // The text the cell shows, cut to the cell's text width when needed.
    QString ShownText(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    StringGrid* grid_;
};

}  // namespace toolkit
