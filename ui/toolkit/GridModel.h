#pragma once

#include <QAbstractTableModel>
#include <QPalette>
#include <QString>
#include <map>
#include <utility>

namespace toolkit {

// Texts live outside the visible size so that shrinking the grid hides them instead of
// erasing them, and growing it shows them again.
class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    GridModel(QObject* parent, int colCount, int rowCount, int fixedCols, int fixedRows,
              bool editable, const QPalette& palette);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QString Text(int col, int row) const;
    void SetText(int col, int row, const QString& text);
    // Lines the tooltip shows under a value cell's text; an empty note removes them.
    void SetNote(int col, int row, const QString& note);
    void ClearNotes();

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    bool Editable() const { return editable_; }
    bool IsFixed(int col, int row) const { return col < fixedCols_ || row < fixedRows_; }
    void SetColCount(int count);
    void SetRowCount(int count);

signals:
    // The cell editor committed a new text into a value cell that held `before`.
    void Typed(int col, int row, const QString& before);

private:
    bool IsFixed(const QModelIndex& index) const { return IsFixed(index.column(), index.row()); }
    QString Description(const QModelIndex& index) const;

    std::map<std::pair<int, int>, QString> texts_;
    std::map<std::pair<int, int>, QString> notes_;
    int colCount_;
    int rowCount_;
    int fixedCols_;
    int fixedRows_;
    bool editable_;
    QPalette palette_;
};

}  // namespace toolkit
