// Shared set-up for the search tests: loaded tables, a repeatable random
// source, games played in from move names, and snapshots of the position.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "book/book.h"
#include "engine/position.h"
#include "engine/random.h"
#include "engine/resource.h"
#include "engine/tables.h"
#include "game/coords.h"
#include "search/search.h"

namespace quintara {

// The cell of a move name such as "H8".
inline CellIndex Cell(const char* name) {
    return MoveToCell(ParseMoveName(name));
}

// The move name of a cell, for messages.
inline std::string Name(CellIndex cell) {
    return IsBoardCell(cell) ? MoveName(CellToMove(cell)) : "cell " + std::to_string(cell);
}

// The position as the game knows it, without the search-only fields (the
// horizons that the plies save and the quiet budgets are the search's own).
struct PositionSnapshot {
    CellByte gameBoard[kCellCount];
    CellByte searchBoard[kSearchBoardCells];
    CellFlags blackFlags[kCellCount];
    CellFlags whiteFlags[kCellCount];
    std::vector<CellIndex> lists[2][kListKinds];
    std::vector<PlyRecord> plies;
    int stoneCount;
    int ply;
    int evaluation;

    static PositionSnapshot Take(const EngineState& engine) {
        PositionSnapshot s;
        std::memcpy(s.gameBoard, engine.gameBoard, sizeof s.gameBoard);
        std::memcpy(s.searchBoard, engine.searchBoardCells, sizeof s.searchBoard);
        std::memcpy(s.blackFlags, engine.blackCellFlags, sizeof s.blackFlags);
        std::memcpy(s.whiteFlags, engine.whiteCellFlags, sizeof s.whiteFlags);
        for (int k = 0; k < kListKinds; ++k) {
            const ThreatList& b = engine.blackLists[k];
            const ThreatList& w = engine.whiteLists[k];
            s.lists[0][k].assign(b.cells, b.cells + b.end);
            s.lists[1][k].assign(w.cells, w.cells + w.end);
        }
        for (int p = 0; p < engine.ply; ++p) {
            PlyRecord r = engine.plies[p];
            r.savedHorizon = 0;
            r.savedFullWidthLimit = 0;
            s.plies.push_back(r);
        }
        s.stoneCount = engine.stoneCount;
        s.ply = engine.ply;
        s.evaluation = engine.evaluation;
        return s;
    }
};

inline void ExpectSamePosition(const PositionSnapshot& a, const PositionSnapshot& b) {
    EXPECT_EQ(0, std::memcmp(a.gameBoard, b.gameBoard, sizeof a.gameBoard)) << "game board";
    EXPECT_EQ(0, std::memcmp(a.searchBoard, b.searchBoard, sizeof a.searchBoard)) << "search board";
    EXPECT_EQ(0, std::memcmp(a.blackFlags, b.blackFlags, sizeof a.blackFlags)) << "Black flags";
    EXPECT_EQ(0, std::memcmp(a.whiteFlags, b.whiteFlags, sizeof a.whiteFlags)) << "White flags";
    for (int c = 0; c < 2; ++c) {
        for (int k = 0; k < kListKinds; ++k) {
            EXPECT_EQ(a.lists[c][k], b.lists[c][k]) << "colour " << c << " list " << k;
        }
    }
    ASSERT_EQ(a.plies.size(), b.plies.size());
    for (std::size_t p = 0; p < a.plies.size(); ++p) {
        const PlyRecord& x = a.plies[p];
        const PlyRecord& y = b.plies[p];
        EXPECT_EQ(x.cell, y.cell) << "ply " << p;
        EXPECT_EQ(x.verdict, y.verdict) << "ply " << p;
        EXPECT_EQ(x.savedEvaluation, y.savedEvaluation) << "ply " << p;
        for (int k = 0; k < kListKinds; ++k) {
            EXPECT_EQ(x.savedListEnd[k], y.savedListEnd[k]) << "ply " << p << " list " << k;
        }
    }
    EXPECT_EQ(a.stoneCount, b.stoneCount);
    EXPECT_EQ(a.ply, b.ply);
    EXPECT_EQ(a.stoneCount, a.ply);
    EXPECT_EQ(a.evaluation, b.evaluation);
}

// Each test has an engine of its own, made once the tables are loaded.
class SearchTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static const bool loaded = LoadTables(ProgramResources());
        ASSERT_TRUE(loaded);
    }

    void SetUp() override {
        engine.random.Seed(1);
        engine.SelectRuleTables(1);
    }

    // Empties the board, selects the rule tables, then plays the moves given as
    // names separated by spaces, Black first.
    void Play(bool ruleOn, const std::string& moves) {
        engine.ResetPosition();
        engine.SelectRuleTables(ruleOn ? 1 : 0);
        std::istringstream in(moves);
        for (std::string name; in >> name;) {
            const MoveCode move = ParseMoveName(name);
            ASSERT_NE(move, kNoPoint) << name;
            ASSERT_TRUE(engine.IsCellEmpty(MoveToCell(move))) << name;
            engine.MakeMove(MoveToCell(move));
        }
    }

    CellIndex ThinkAtLevel(int level, const ThinkControl& control = {}) {
        return classic.Think(LevelDepth(level), LevelStyle(level), control);
    }
    PositionSnapshot Snapshot() const { return PositionSnapshot::Take(engine); }

    std::unique_ptr<ClassicEngine> owned_ = std::make_unique<ClassicEngine>();
    ClassicEngine& classic = *owned_;
    EngineState& engine = classic.engine;
    SearchState& search = classic.search;
};

}  // namespace quintara
