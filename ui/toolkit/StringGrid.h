#pragma once

#include <QRect>
#include <QString>
#include <QTableView>

#include "core/CellBlock.h"
#include "ui/toolkit/TabRun.h"

namespace toolkit {

class ClipboardBlock;
class GridActions;
class GridHistory;
class GridModel;
struct GridSize;

// A grid of texts with fixed header cells, taking the gestures a spreadsheet user
// brings: the commands of its actions (copy, select all, and in an editable grid
// cut, paste, delete, undo and redo) and Enter after a run of Tabs. Every change a
// person makes to an editable grid's value cells is one step of its history.
class StringGrid : public QTableView {
    Q_OBJECT

public:
    StringGrid(QWidget* parent, int colCount, int rowCount, int fixedCols, int fixedRows,
               int colWidth, int rowHeight, bool editable);

    // Writes made while one lives are one step of the history, such as a handler
    // that fills the grid.
    class EditStep {
    public:
        explicit EditStep(StringGrid& grid);
        ~EditStep();
        EditStep(const EditStep&) = delete;
        EditStep& operator=(const EditStep&) = delete;

    private:
        StringGrid& grid_;
    };

    // The open cell editor's text goes into its cell as one step of the history, as
    // Enter would put it, and the editor closes; nothing when no editor is open.
    // Whatever reads or rewrites the cells calls it first, so that it sees what the
    // screen shows.
    void CommitEditor();

    int ColCount() const;
    void SetColCount(int count);
    int RowCount() const;
    void SetRowCount(int count);

    QString Cell(int col, int row) const;
    // A header cell, or a value cell. A value cell written outside any step is a
    // change the history cannot take back past, so the history is cleared.
    void SetCell(int col, int row, const QString& text);
    // Lines that the cell's tooltip shows under its text.
    void SetCellNote(int col, int row, const QString& note);
    void ClearCellNotes();
    // What the cell shows of its text in its current width.
    QString ShownText(int col, int row) const;

    // The largest block of value cells a paste may ever need (rows, columns); the
    // rest of a pasted text is only measured. Without it, the grid's value cells.
    void SetLargestBlock(int rows, int cols);

    GridActions* Actions() const { return actions_; }
    bool HasChosenCells() const;
    // The bounding rectangle of the selected cells, or of the current one when none
    // is selected; x = column, y = row.
    QRect ChosenArea() const;
    // The selected rectangle as tab-separated lines, without headers.
    QString SelectedText() const;
    bool ClipboardHoldsBlock() const;

    void Copy() const;
    void SelectValues();
    // Writes the clipboard's block from the top-left cell of the selection; one
    // value onto a selected range fills every cell of it. These commands commit an
    // open cell editor first.
    void Paste();
    // Writes a text by the same rules from the first value cell, whatever is selected, as
    // Paste writes the clipboard's block there: a file's cells go in as a paste of them would.
    void PasteText(const QString& text);
    void Cut();
    void ClearSelected();
    void Undo();
    void Redo();

signals:
    void Entered();
    // A paste at the first value cell brings a block of this size; the owner may
    // resize the grid before the texts are written.
    void BlockSizeWanted(int rows, int cols);
    // Undo or redo want the value cells back at this size, as at their step.
    void SizeWanted(int rows, int cols);
    // A paste, cut, clearing, undo or redo changed value cells; clipped when part
    // of a paste fell outside the grid.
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
    void WantSize(GridSize size);
    QModelIndex FirstValueCell() const;
    QModelIndexList ChosenCells() const;
    BlockLimits LargestBlock() const;
    void PasteBlock(const ClipboardBlock& block, const QRect& chosen);
    void MoveDown(const QModelIndex& from);

    GridModel* model_;
    GridHistory* history_;
    GridActions* actions_;
    BlockLimits largest_{0, 0};
    TabRun tabRun_;
};

}  // namespace toolkit
