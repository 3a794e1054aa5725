#pragma once

#include <QTableView>
#include <QString>

namespace toolkit {

class GridModel;

class StringGrid : public QTableView {
    Q_OBJECT

public:
    StringGrid(QWidget* parent, int colCount, int rowCount, int fixedCols, int fixedRows,
               int colWidth, int rowHeight, bool editable);

    int ColCount() const;
    void SetColCount(int count);
    int RowCount() const;
    void SetRowCount(int count);

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);

signals:
    void Entered();

private:
    void NoteFocusChange(QWidget* from, QWidget* to);

    GridModel* model_;
};

}  // namespace toolkit
