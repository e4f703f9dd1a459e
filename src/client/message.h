// What an engine says about its think in MESSAGE lines, read into fields. Two
// families of formats are understood: ours, with words before the values
// ("depth 9/21 score 164 nodes 669792 speed 1440307 n/s time 465 ms line 8,7
// 8,6", "score mate 7"), and the one of many other engines, with fields
// between bars and letter points ("Depth 16-33 | Eval 215 | Node 521K | Time
// 950ms | H7 H6 G8", "Eval +M19", a separate "Bestline H7 H6"). Whatever else
// an engine writes is kept as text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types.h"

namespace quintara::client {

struct SearchInfo {
    std::optional<int> depth;
    std::optional<int> selectiveDepth;  // the farthest ply reached
    std::optional<int> score;           // from the engine's side
    // A proven result this far ahead, in the engine's own count (plies or
    // moves): positive a win for the engine, negative a loss.
    std::optional<int> mate;
    std::optional<std::int64_t> nodes;
    std::optional<std::int64_t> speed;  // nodes per second
    std::optional<std::int64_t> timeMs;
    std::vector<CellIndex> line;  // the expected line, from the move to play
    std::string text;             // the message as it came, without "MESSAGE "

    // Whether any field was read from the text.
    bool Recognised() const;
};

// Reads the text of one MESSAGE line (without the "MESSAGE " word). Fields it
// cannot read stay empty; `text` is always the input.
SearchInfo ParseMessage(std::string_view text);

// Takes into `into` every field that `from` has, and `from`'s text: engines
// that spread one iteration over several lines are read as one report.
void MergeInfo(SearchInfo* into, const SearchInfo& from);

}  // namespace quintara::client
