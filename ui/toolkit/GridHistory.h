#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <map>
#include <utility>

namespace toolkit {

class GridModel;

// A grid's numbers of columns and rows, header cells included.
struct GridSize {
    int cols = 0;
    int rows = 0;
    bool operator==(const GridSize&) const = default;
};

// The texts one step changed, by (column, row): the text before and after it.
using CellChanges = std::map<std::pair<int, int>, std::pair<QString, QString>>;

// Every change a person makes to the value cells, one step each on Qt's undo stack.
// A step gathers the writes between Begin and End and keeps, besides the texts,
// the grid's size before and after it: undo and redo bring the grid back to the
// size at which the step was made, so that what they change is in sight and a
// paste that set the system's size takes that size back with it. A step that
// only resizes the grid joins the resizing step before it.
class GridHistory : public QObject {
    Q_OBJECT

public:
    // The steps kept; the oldest go first.
    static constexpr int Depth = 100;

    explicit GridHistory(GridModel* model);

    QUndoStack* Stack() { return &stack_; }

    // Steps may nest; the outermost one is what undo takes back. While undo or redo
    // replays a step, no step is recorded.
    void Begin();
    void End();
    bool Recording() const { return depth_ > 0; }
    // A value cell's text changes inside the open step.
    void Write(int col, int row, const QString& text);
    // A value cell already changed from `before`, as one step of its own.
    void RecordTyped(int col, int row, const QString& before);

    // Whether undo or redo is writing the cells right now.
    bool Replaying() const { return replaying_; }
    void Clear();

signals:
    // Undo or redo want the grid at the size of the step they replay.
    void SizeWanted(GridSize size);
    // Undo or redo wrote value cells.
    void Replayed();

private:
    class Step;

    void Note(int col, int row, const QString& before, const QString& after);
    void Replay(const CellChanges& changes, GridSize size, bool back);
    GridSize Size() const;

    GridModel* model_;
    QUndoStack stack_;
    int depth_ = 0;
    GridSize sizeBefore_;
    CellChanges open_;
    bool replaying_ = false;
};

}  // namespace toolkit
