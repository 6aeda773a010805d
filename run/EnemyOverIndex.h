#pragma once
// EnemyOverIndex: the record of one cell of a row that scrolled off the top
// of the field. EnemyManager keeps nine of them per hidden row, in the order
// the rows were hidden, and rebuilds the pictures from them when the view
// scrolls back to the top after a run.

class EnemyOverIndex {
public:
    static constexpr int kEmpty = -1;  // type of a cell that held nothing

    EnemyOverIndex() = default;
    EnemyOverIndex(int type, int quarter) : type_(type), quarter_(quarter) {}

    int getType() const { return type_; }
    // 0 for a one-cell object, 1 to 4 for a big-enemy quarter.
    int getQuarter() const { return quarter_; }
    bool isEmpty() const { return type_ == kEmpty; }

private:
    int type_ = kEmpty;
    int quarter_ = 0;
};
