#pragma once

#include <QString>
#include <QTableView>

#include "ui/toolkit/GridHistory.h"

namespace toolkit {

class GridModel;

// A grid of texts with fixed header cells. Besides the mouse and arrow keys it
// takes the keys a spreadsheet user brings: Ctrl+C, Ctrl+A, and in an editable
// grid Ctrl+V, Delete, Backspace, Ctrl+Z, and Enter after a run of Tabs. Actions that
// the owner adds to the grid follow its own in the context menu.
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
    // Lines that the cell's tooltip shows under its text.
    void SetCellNote(int col, int row, const QString& note);
    void ClearCellNotes();
    // What the cell shows of its text in its current width.
    QString ShownText(int col, int row) const;

    // The selected rectangle as tab-separated lines, without headers.
    QString SelectedText() const;
    void Copy() const;
    void SelectValues();

    // Writes the clipboard's block from the current cell on.
    void Paste();
    void ClearSelected();
    void Undo();

    bool ClipboardHoldsBlock() const;

signals:
    void Entered();
    // A paste at the first value cell, or an undo of one, wants the value block to
    // have this size; the owner may resize the grid before the texts are written.
    void BlockSizeWanted(int rows, int cols);
    // A paste, clearing or undo changed value cells; clipped when part of a paste
    // fell outside the grid.
    void Written(bool clipped);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;
    void scrollTo(const QModelIndex& index, ScrollHint hint) override;

private:
    void NoteFocusChange(QWidget* from, QWidget* to);
    bool HandlesKey(const QKeyEvent* event) const;
    QModelIndex FirstValueCell() const;
    QModelIndex PasteStart() const;
    QModelIndexList ChosenCells() const;
    void MoveDown(const QModelIndex& from);
    void Write(int col, int row, const QString& text);

    GridModel* model_;
    GridHistory history_;
    // Set while a paste or undo writes, so that what it makes the owner do does
    // not count as a new history.
    bool ownWrite_ = false;
    bool walkingTabs_ = false;
    int tabRunColumn_ = -1;
};

}  // namespace toolkit
