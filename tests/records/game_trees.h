// Helpers of the tests of the game tree and the record formats.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/coords.h"
#include "game/game_record.h"
#include "records/game_tree.h"
#include "records/record_file.h"

namespace quintara::testing {

// Plays the moves named in `line` ("H8 I9 G7") after the current move.
inline void PlayLine(GameTree& tree, const std::string& line) {
    RecordTokenReader reader(line);
    while (const auto token = reader.Next()) {
        ASSERT_NE(tree.Play(ParseMoveName(*token)), kNoNode) << *token;
    }
}

// The record's stones on the board, then "|" and the redo tail:
// "H8 I9 | G7 ".
inline std::string Shown(const GameRecord& record) {
    std::string text;
    for (int i = 0; i < record.recordLength; ++i) {
        if (i == record.moveCount) text += "| ";
        text += MoveName(record.moves[i]) + " ";
    }
    if (record.moveCount == record.recordLength) text += "|";
    return text;
}

}  // namespace quintara::testing
