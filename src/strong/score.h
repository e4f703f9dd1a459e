// The strong engine's score vocabulary: the mate scores and the deepest ply of
// the search. Scores are from the side to move's point of view.
#pragma once

namespace quintara::strong {

// A win whose five stands `n` plies from the root scores kMate - n.
inline constexpr int kMate = 30000;
inline constexpr int kInfinite = 31000;
inline constexpr int kMaxPly = 128;
// Scores at least this far from zero are wins or losses.
inline constexpr int kMateBound = kMate - 2 * kMaxPly;

constexpr bool IsMateScore(int value) {
    return value >= kMateBound || value <= -kMateBound;
}

}  // namespace quintara::strong
