// The list of the game's moves: one row per recorded move with its number,
// colour and point name, the stones that redo can bring back in grey, and the
// last stone on the board highlighted. A click on a row asks to go to the
// position after that move.
#pragma once

#include <QIcon>
#include <QListWidget>

#include "game/game_record.h"

namespace quintara {

class MoveList : public QListWidget {
    Q_OBJECT

  public:
    explicit MoveList(QWidget* parent = nullptr);

    // Shows `record`: its moves up to its length, those past the stones on the
    // board in grey, and the last stone on the board as the current row (none
    // on an empty board). Rows that did not change are left alone.
    void showRecord(const GameRecord& record);

    // Wide enough for the longest row beside a scroll bar; never narrower.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The text of row `index`: the move number and the point's name.
    static QString rowText(int index, MoveCode m);

  signals:
    // The user chose the position with `moveCount` stones on the board.
    void moveChosen(int moveCount);

  private:
    QIcon stones_[2];  // black, white
};

}  // namespace quintara
