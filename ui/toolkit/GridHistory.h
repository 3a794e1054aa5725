#pragma once

#include <QString>
#include <cstddef>
#include <vector>

namespace toolkit {

// What one paste or clearing overwrote, and the grid's size before it.
struct GridStep {
    struct Cell {
        int col;
        int row;
        QString text;
    };
    int colCount = 0;
    int rowCount = 0;
    std::vector<Cell> before;
};

// The steps that undo takes back, latest last. The oldest go once there are many:
// each may hold a whole system.
class GridHistory {
public:
    void Begin(int colCount, int rowCount)
    {
        if (steps_.size() == Deepest)
            steps_.erase(steps_.begin());
        steps_.push_back({colCount, rowCount, {}});
    }

    void Note(int col, int row, const QString& text) { steps_.back().before.push_back({col, row, text}); }

    bool Empty() const { return steps_.empty(); }

    GridStep TakeLast()
    {
        GridStep step = std::move(steps_.back());
        steps_.pop_back();
        return step;
    }

    void Clear() { steps_.clear(); }

private:
    static constexpr std::size_t Deepest = 50;
    std::vector<GridStep> steps_;
};

}  // namespace toolkit
