#include "analysis/evaluation.h"

#include <cstdlib>
#include <vector>

#include "strong/game_end.h"

namespace quintara::analysis {

Evaluation FromReport(const strong::Report& report) {
    Evaluation e;
    e.score = report.score;
    e.mate = report.mate;
    e.best = report.line.empty() ? 0 : report.line.front();
    e.depth = report.depth;
    e.nodes = report.nodes;
    e.nodesPerSecond = report.nodesPerSecond;
    e.line = report.line;
    return e;
}

int WinnerMoves(int mate) {
    return (std::abs(mate) + 1) / 2;
}

Colour ColourToMove(int stonesPlayed) {
    return stonesPlayed % 2 == 0 ? Colour::Black : Colour::White;
}

std::optional<Colour> DecidingColour(const strong::Position& position, CellIndex cell) {
    return strong::JudgeMove(position.Board(), cell, position.SideToMove(), position.GetRule(),
                             position.StoneCount())
        .winner;
}

std::optional<GameEnd> FindGameEnd(std::span<const CellIndex> moves, Rule rule) {
    strong::Position position(rule);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const CellIndex cell = moves[i];
        if (!IsBoardCell(cell) || !position.IsEmpty(cell)) return std::nullopt;
        if (const auto winner = DecidingColour(position, cell)) {
            return GameEnd{*winner, static_cast<int>(i) + 1};
        }
        position.Make(cell);
    }
    return std::nullopt;
}

}  // namespace quintara::analysis
