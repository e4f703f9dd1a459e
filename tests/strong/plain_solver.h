// The tests' own slow threat solver, written plainly from the rules on a
// 15 x 15 array: no tables, no incremental state. It checks what the engine's
// solvers and search claim.
#pragma once

#include <array>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "board_fixture.h"

namespace quintara::strong::plain {

enum Stone : char { kNone = '.', kBlack = 'x', kWhite = 'o' };

struct Point {
    int row;
    int column;
};

inline constexpr int kSize = 15;
inline constexpr int kDirections[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};

class Board {
  public:
    Board(Rule rule, const Position& position) : rule_(rule) {
        for (int r = 0; r < kSize; ++r) {
            for (int c = 0; c < kSize; ++c) {
                const CellByte b = position.At((r + kPadRows) * kRowStride + c);
                cells_[r][c] = b == kBlackStone ? kBlack : b == kWhiteStone ? kWhite : kNone;
            }
        }
    }

    Stone At(int r, int c) const {
        return r < 0 || r >= kSize || c < 0 || c >= kSize ? kNone : cells_[r][c];
    }
    bool OnBoard(int r, int c) const { return r >= 0 && r < kSize && c >= 0 && c < kSize; }
    bool Empty(int r, int c) const { return OnBoard(r, c) && cells_[r][c] == kNone; }
    void Set(int r, int c, Stone s) { cells_[r][c] = s; }

    // The run of `s` through (r, c) along (dr, dc), counting (r, c) itself.
    int Run(int r, int c, int dr, int dc, Stone s) const {
        int n = 1;
        for (int k = 1; OnBoard(r + k * dr, c + k * dc) && cells_[r + k * dr][c + k * dc] == s; ++k)
            ++n;
        for (int k = 1; OnBoard(r - k * dr, c - k * dc) && cells_[r - k * dr][c - k * dc] == s; ++k)
            ++n;
        return n;
    }

    // True when a run of this length wins for `s`.
    bool Wins(int run, Stone s) const {
        const bool exact = rule_ == Rule::kStandard || (rule_ == Rule::kRenju && s == kBlack);
        return exact ? run == 5 : run >= 5;
    }

    // True when `s` on the empty (r, c) completes a winning five along (dr, dc).
    bool FiveAlong(int r, int c, int dr, int dc, Stone s) {
        cells_[r][c] = s;
        const bool five = Wins(Run(r, c, dr, dc, s), s);
        cells_[r][c] = kNone;
        return five;
    }

    bool MakesFive(int r, int c, Stone s) {
        for (const auto& d : kDirections) {
            if (FiveAlong(r, c, d[0], d[1], s)) return true;
        }
        return false;
    }

    // The five points of `s` next to its stones.
    std::vector<Point> FivePoints(Stone s) {
        std::vector<Point> points;
        for (int r = 0; r < kSize; ++r) {
            for (int c = 0; c < kSize; ++c) {
                if (cells_[r][c] == kNone && NextTo(r, c, s, 1) && MakesFive(r, c, s)) {
                    points.push_back({r, c});
                }
            }
        }
        return points;
    }

    // The plain Renju foul rule for a Black stone on the empty (r, c).
    bool IsFoul(int r, int c, int depth = 0) {
        if (rule_ != Rule::kRenju) return false;
        cells_[r][c] = kBlack;
        const bool foul = FoulWithStone(r, c, depth);
        cells_[r][c] = kNone;
        return foul;
    }

    bool Legal(int r, int c, Stone s) { return Empty(r, c) && !(s == kBlack && IsFoul(r, c)); }

    // True when `s` on the empty (r, c) leaves two or more five points (an
    // open four or two fours) and is legal.
    bool MakesTwoFivePoints(int r, int c, Stone s) {
        if (!Empty(r, c)) return false;
        cells_[r][c] = s;
        int points = 0;
        for (const auto& d : kDirections) {
            for (int k = -4; k <= 4; ++k) {
                const int y = r + k * d[0], x = c + k * d[1];
                if (k != 0 && Empty(y, x) && FiveAlong(y, x, d[0], d[1], s)) ++points;
            }
        }
        cells_[r][c] = kNone;
        return points >= 2 && Legal(r, c, s);
    }

    // True when a cell of `s` within two steps of its stones is as above.
    bool HasWinningPoint(Stone s) {
        for (int r = 0; r < kSize; ++r) {
            for (int c = 0; c < kSize; ++c) {
                if (cells_[r][c] == kNone && NextTo(r, c, s, 2) && MakesTwoFivePoints(r, c, s)) {
                    return true;
                }
            }
        }
        return false;
    }

    // True when `s` has a legal move that wins outright (two five points) or
    // that makes a four and leaves, besides its five point, a move that would
    // make two five points: a four-three or better.
    bool HasFourThreeOrBetter(Stone s) {
        for (int r = 0; r < kSize; ++r) {
            for (int c = 0; c < kSize; ++c) {
                if (cells_[r][c] != kNone || !NextTo(r, c, s, 2) || !Legal(r, c, s)) continue;
                if (MakesTwoFivePoints(r, c, s)) return true;
                cells_[r][c] = s;
                const std::vector<Point> fives = FivePoints(s);
                bool three = false;
                if (fives.size() == 1) {
                    const Point f = fives[0];
                    for (int y = 0; y < kSize && !three; ++y) {
                        for (int x = 0; x < kSize && !three; ++x) {
                            if ((y != f.row || x != f.column) && cells_[y][x] == kNone &&
                                NextTo(y, x, s, 2) && MakesTwoFivePoints(y, x, s)) {
                                three = true;
                            }
                        }
                    }
                }
                cells_[r][c] = kNone;
                if (three) return true;
            }
        }
        return false;
    }

    // True when a stone of `s` stands within `reach` steps of (r, c).
    bool NextTo(int r, int c, Stone s, int reach) const {
        for (int dr = -reach; dr <= reach; ++dr) {
            for (int dc = -reach; dc <= reach; ++dc) {
                if (At(r + dr, c + dc) == s && (dr != 0 || dc != 0)) return true;
            }
        }
        return false;
    }

  private:
    bool FoulWithStone(int r, int c, int depth) {
        bool overline = false;
        for (const auto& d : kDirections) {
            const int run = Run(r, c, d[0], d[1], kBlack);
            if (run == 5) return false;
            overline = overline || run > 5;
        }
        if (overline) return true;
        int fours = 0;
        int threes = 0;
        for (const auto& d : kDirections) {
            const int n = FoursAlong(r, c, d[0], d[1]);
            fours += n;
            if (n == 0 && IsThreeAlong(r, c, d[0], d[1], depth)) ++threes;
        }
        return fours >= 2 || threes >= 2;
    }

    // Fives through the Black stone on (r, c) that one more stone on its line
    // completes: 0, 1, or 2 (a straight four counts once).
    int FoursAlong(int r, int c, int dr, int dc) {
        std::vector<int> points;
        for (int k = -4; k <= 4; ++k) {
            const int y = r + k * dr, x = c + k * dc;
            if (k == 0 || !Empty(y, x)) continue;
            cells_[y][x] = kBlack;
            // The five must hold (r, c): the run through (y, x) reaches it.
            const bool five = Run(y, x, dr, dc, kBlack) == 5 && Covers(y, x, dr, dc, r, c);
            cells_[y][x] = kNone;
            if (five) points.push_back(k);
        }
        if (points.size() == 2 && std::abs(points[1] - points[0]) == 5) return 1;
        return static_cast<int>(points.size());
    }

    // True when the Black run through (y, x) along (dr, dc) contains (r, c).
    bool Covers(int y, int x, int dr, int dc, int r, int c) const {
        for (int k = -5; k <= 5; ++k) {
            if (y + k * dr == r && x + k * dc == c) {
                for (int j = std::min(0, k); j <= std::max(0, k); ++j) {
                    if (At(y + j * dr, x + j * dc) != kBlack) return false;
                }
                return true;
            }
        }
        return false;
    }

    // True when some empty cell on the line makes a straight four through
    // (r, c) with a stone that is no foul.
    bool IsThreeAlong(int r, int c, int dr, int dc, int depth) {
        for (int k = -4; k <= 4; ++k) {
            const int y = r + k * dr, x = c + k * dc;
            if (k == 0 || !Empty(y, x)) continue;
            cells_[y][x] = kBlack;
            bool straight = false;
            std::vector<int> ends;
            for (int j = -5; j <= 5; ++j) {
                const int v = r + j * dr, u = c + j * dc;
                if (!Empty(v, u)) continue;
                cells_[v][u] = kBlack;
                if (Run(v, u, dr, dc, kBlack) == 5 && Covers(v, u, dr, dc, r, c)) ends.push_back(j);
                cells_[v][u] = kNone;
            }
            straight = ends.size() == 2 && ends[1] - ends[0] == 5;
            const bool real = straight && (depth >= 6 || !FoulWithStone(y, x, depth + 1));
            cells_[y][x] = kNone;
            if (real) return true;
        }
        return false;
    }

    Rule rule_;
    std::array<std::array<Stone, kSize>, kSize> cells_;
};

inline Stone Opponent(Stone s) {
    return s == kBlack ? kWhite : kBlack;
}

// Whether an attacker wins against every defence, playing only fours (and
// with `threes`, moves that leave an open four or two fours to play next),
// within a number of its own moves, not counting the blocks that the
// defender's fours force. Results are remembered by position.
class Solver {
  public:
    Solver(Board board, Stone attacker, bool threes)
        : b_(board), attacker_(attacker), defender_(Opponent(attacker)), threes_(threes) {}

    Board& board() { return b_; }

    // The attacker to move.
    bool AttackerWins(int moves) {
        auto [it, fresh] = memo_.try_emplace(Key('a', moves), false);
        if (!fresh) return it->second;
        const bool result = Attack(moves);
        memo_[Key('a', moves)] = result;
        return result;
    }

    // The defender to move; the attacker then has `moves` moves.
    bool DefenderLoses(int moves) {
        auto [it, fresh] = memo_.try_emplace(Key('d', moves), false);
        if (!fresh) return it->second;
        const bool result = Defend(moves);
        memo_[Key('d', moves)] = result;
        return result;
    }

  private:
    std::string Key(char node, int moves) {
        std::string key(kSize * kSize + 2, ' ');
        for (int r = 0; r < kSize; ++r) {
            for (int c = 0; c < kSize; ++c) key[r * kSize + c] = b_.At(r, c);
        }
        key[kSize * kSize] = node;
        key[kSize * kSize + 1] = static_cast<char>('0' + moves);
        return key;
    }

    bool Defend(int moves) {
        if (!b_.FivePoints(defender_).empty()) return false;
        const std::vector<Point> fives = b_.FivePoints(attacker_);
        if (fives.size() >= 2) return true;
        if (fives.size() == 1) {
            const Point p = fives[0];
            if (!b_.Legal(p.row, p.column, defender_)) return true;
            b_.Set(p.row, p.column, defender_);
            const bool lost = AttackerWins(moves);
            b_.Set(p.row, p.column, kNone);
            return lost;
        }
        if (!b_.HasWinningPoint(attacker_)) return false;
        for (int r = 0; r < kSize; ++r) {
            for (int c = 0; c < kSize; ++c) {
                if (!b_.Legal(r, c, defender_)) continue;
                b_.Set(r, c, defender_);
                const bool lost = AttackerWins(moves);
                b_.Set(r, c, kNone);
                if (!lost) return false;
            }
        }
        return true;
    }

    bool Attack(int moves) {
        if (!b_.FivePoints(attacker_).empty()) return true;
        const std::vector<Point> theirs = b_.FivePoints(defender_);
        if (theirs.size() >= 2) return false;
        if (theirs.empty() && b_.HasWinningPoint(attacker_)) return true;
        if (moves == 0 && theirs.empty()) return false;
        for (int r = 0; r < kSize; ++r) {
            for (int c = 0; c < kSize; ++c) {
                // With a five of the defender to stop, only the block is playable.
                const bool forced = !theirs.empty();
                if (forced && (r != theirs[0].row || c != theirs[0].column)) continue;
                if (!b_.Legal(r, c, attacker_) || (!forced && !b_.NextTo(r, c, attacker_, 2))) {
                    continue;
                }
                b_.Set(r, c, attacker_);
                const bool threat =
                    !b_.FivePoints(attacker_).empty() || (threes_ && b_.HasWinningPoint(attacker_));
                // A forced block costs no move of the attacker's count.
                const bool wins = (threat || forced) && DefenderLoses(forced ? moves : moves - 1);
                b_.Set(r, c, kNone);
                if (wins) return true;
            }
        }
        return false;
    }

    Board b_;
    Stone attacker_;
    Stone defender_;
    bool threes_;
    std::unordered_map<std::string, bool> memo_;
};

// Whether the side to move of `position` wins by playing `move` and then
// within `moves` more of its own moves, as the Solver counts them.
inline bool MoveWins(const Position& position, CellIndex move, int moves, bool threes) {
    const Stone attacker = position.SideToMove() == Colour::Black ? kBlack : kWhite;
    Solver solver(Board(position.GetRule(), position), attacker, threes);
    Board& b = solver.board();
    const int r = move / kRowStride - kPadRows, c = move % kRowStride;
    if (!b.Legal(r, c, attacker)) return false;
    if (b.MakesFive(r, c, attacker)) return true;
    b.Set(r, c, attacker);
    return solver.DefenderLoses(moves);
}

// Whether the side to move of `position` wins within `moves` of its own moves.
inline bool SideToMoveWins(const Position& position, int moves, bool threes) {
    const Stone attacker = position.SideToMove() == Colour::Black ? kBlack : kWhite;
    Solver solver(Board(position.GetRule(), position), attacker, threes);
    return solver.AttackerWins(moves);
}

}  // namespace quintara::strong::plain
