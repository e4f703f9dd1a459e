// A plain Renju judge for the tests: it scans whole lines of a 15 x 15 grid
// by the rule's own definitions, without tables, windows or depth bounds, so
// that the engine's judge can be checked against it.
#pragma once

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "engine/types.h"

namespace quintara::reference {

inline constexpr char kNone = '.';
inline constexpr char kBlack = 'X';
inline constexpr char kWhite = 'O';

// grid[row][col], row 0 at the top as in CellIndex.
using Grid = std::array<std::array<char, kBoardSize>, kBoardSize>;

struct Point {
    int row;
    int col;
};

inline constexpr Point kDirections[4] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};

inline bool Inside(int row, int col) {
    return row >= 0 && row < kBoardSize && col >= 0 && col < kBoardSize;
}

// What one line through a Black stone makes.
enum class LineShape { None, Three, Four, OpenFour, Five, Overline, TwoFours };

class Judge {
  public:
    explicit Judge(Grid grid) : grid_(grid) {}

    // Whether a Black stone on the empty point is forbidden.
    bool IsForbidden(Point p) {
        Level level(*this);
        Place place(*this, p);
        int fours = 0;
        int threes = 0;
        bool overline = false;
        for (const Point d : kDirections) {
            switch (Shape(p, d)) {
                case LineShape::Five:
                    return false;
                case LineShape::Overline:
                case LineShape::TwoFours:
                    overline = true;
                    break;
                case LineShape::Four:
                case LineShape::OpenFour:
                    ++fours;
                    break;
                case LineShape::Three:
                    ++threes;
                    break;
                case LineShape::None:
                    break;
            }
        }
        return overline || fours >= 2 || threes >= 2;
    }

    // The verdict flags of a Black stone on the empty point, in the engine's
    // convention: two fours in one line read as an overline line.
    VerdictFlags Verdict(Point p) {
        Level level(*this);
        Place place(*this, p);
        VerdictFlags v = 0;
        int fours = 0;
        int threes = 0;
        for (const Point d : kDirections) {
            switch (Shape(p, d)) {
                case LineShape::Five:
                    v |= kMadeFive;
                    break;
                case LineShape::Overline:
                case LineShape::TwoFours:
                    v |= kMadeOverline;
                    break;
                case LineShape::OpenFour:
                    v |= kMadeOpenFour;
                    ++fours;
                    break;
                case LineShape::Four:
                    v |= kMadeFour;
                    ++fours;
                    break;
                case LineShape::Three:
                    v |= kMadeThree;
                    ++threes;
                    break;
                case LineShape::None:
                    break;
            }
        }
        if (fours >= 2) v |= kMadeDoubleFour;
        if (threes >= 2) v |= kMadeDoubleThree;
        return v;
    }

    // The deepest nesting of stones tried so far (the point judged first is 0).
    int deepest() const { return deepest_; }

  private:
    // A Black stone on an empty point for the length of a scope.
    class Place {
      public:
        Place(Judge& j, Point p) : j_(j), p_(p) { j_.grid_[p.row][p.col] = kBlack; }
        ~Place() { j_.grid_[p_.row][p_.col] = kNone; }

      private:
        Judge& j_;
        Point p_;
    };

    // One more point being judged, for the length of a scope.
    class Level {
      public:
        explicit Level(Judge& j) : j_(j) { j_.deepest_ = std::max(j_.deepest_, j_.level_++); }
        ~Level() { --j_.level_; }

      private:
        Judge& j_;
    };

    char At(int row, int col) const { return Inside(row, col) ? grid_[row][col] : kWhite; }

    // Black stones in a row through p along d, p included.
    int Run(Point p, Point d) const {
        int n = 1;
        for (int k = 1; At(p.row + k * d.row, p.col + k * d.col) == kBlack; ++k) ++n;
        for (int k = 1; At(p.row - k * d.row, p.col - k * d.col) == kBlack; ++k) ++n;
        return n;
    }

    // The fours of the line through p along d: for every empty point that
    // makes exactly five together with p, the four stones of that five besides
    // it. A straight four gives the same stones from both its ends.
    std::set<std::vector<int>> Fours(Point p, Point d, int* fivePoints) {
        std::set<std::vector<int>> fours;
        *fivePoints = 0;
        for (int k = -kBoardSize; k <= kBoardSize; ++k) {
            const Point q{p.row + k * d.row, p.col + k * d.col};
            if (k == 0 || !Inside(q.row, q.col) || grid_[q.row][q.col] != kNone) continue;
            Place place(*this, q);
            if (Run(p, d) != 5) continue;
            ++*fivePoints;
            std::vector<int> stones;
            for (int j = -1; At(p.row + j * d.row, p.col + j * d.col) == kBlack; --j) {
                if (j != k) stones.push_back(j);
            }
            for (int j = 0; At(p.row + j * d.row, p.col + j * d.col) == kBlack; ++j) {
                if (j != k) stones.push_back(j);
            }
            std::sort(stones.begin(), stones.end());
            fours.insert(stones);
        }
        return fours;
    }

    // The shape the Black stone on p makes along d, threes aside.
    LineShape FourShape(Point p, Point d) {
        const int run = Run(p, d);
        if (run >= 6) return LineShape::Overline;
        if (run == 5) return LineShape::Five;
        int fivePoints = 0;
        const std::size_t fours = Fours(p, d, &fivePoints).size();
        if (fours >= 2) return LineShape::TwoFours;
        if (fours == 1) return fivePoints == 2 ? LineShape::OpenFour : LineShape::Four;
        return LineShape::None;
    }

    // The shape the Black stone on p makes along d. A line without a four is a
    // three when some empty point makes a straight four of it and may be played.
    LineShape Shape(Point p, Point d) {
        const LineShape shape = FourShape(p, d);
        if (shape != LineShape::None) return shape;
        for (int k = -kBoardSize; k <= kBoardSize; ++k) {
            const Point q{p.row + k * d.row, p.col + k * d.col};
            if (k == 0 || !Inside(q.row, q.col) || grid_[q.row][q.col] != kNone) continue;
            bool straight = false;
            {
                Place place(*this, q);
                straight = FourShape(p, d) == LineShape::OpenFour;
            }
            if (straight && !IsForbidden(q)) return LineShape::Three;
        }
        return LineShape::None;
    }

    Grid grid_;
    int level_ = 0;
    int deepest_ = 0;
};

}  // namespace quintara::reference
