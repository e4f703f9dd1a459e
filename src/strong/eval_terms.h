// The strong evaluation as a linear function of its table: the terms of a
// position are (entry, count) pairs, and Position::Evaluate is, before its
// clamp, the sum of each entry times its count. Tuning fits the table
// through them; the position itself keeps the same sum incrementally.
#pragma once

#include <vector>

#include "strong/eval_table.h"
#include "strong/position.h"

namespace quintara::strong {

// The table's entries in one flat order: the cell worths
// [variant][code][column], the threat pairs [to move][waiting], then the
// order worths (which no term of the evaluation uses).
inline constexpr int kEvalCellEntries = kCombineVariantCount * kCellCodeCount * 2;
inline constexpr int kEvalTermEntries = kEvalCellEntries + kThreatStates * kThreatStates;
inline constexpr int kEvalEntries = kEvalTermEntries + kEvalCellEntries;

constexpr int EvalCellEntry(int variant, int code, int column) {
    return (variant * kCellCodeCount + code) * 2 + column;
}
constexpr int EvalThreatEntry(int toMove, int waiting) {
    return kEvalCellEntries + toMove * kThreatStates + waiting;
}
std::int16_t& EvalEntry(EvalTable& table, int entry);
std::int16_t EvalEntry(const EvalTable& table, int entry);

// Calls f(entry, count) for every term of the evaluation of `p`, from the
// side to move's point of view: each cell's code counts +1 in the side to
// move's to-move column and -1 in the other side's waiting column, and the
// pair of threat states counts once.
template <class F>
void ForEachEvalTerm(const Position& p, F f) {
    // A side's cells count in one column and the other side's in the other,
    // so no count returns to 0 once touched.
    static thread_local std::vector<int> counts(kEvalCellEntries);
    static thread_local std::vector<int> touched;
    touched.clear();
    const Colour us = p.SideToMove();
    for (CellIndex c = kFirstCell; c <= kLastCell; ++c) {
        if (!IsBoardCell(c) || !p.IsEmpty(c)) continue;
        for (int colour = 0; colour < kColours; ++colour) {
            const auto who = static_cast<Colour>(colour);
            LineClass lines[4];
            for (int d = 0; d < 4; ++d) lines[d] = p.Line(who, c, d);
            const bool mine = who == us;
            const int entry = EvalCellEntry(VariantFor(p.GetRule(), colour), CellCode(lines),
                                            mine ? kToMove : kWaiting);
            if (counts[entry] == 0) touched.push_back(entry);
            counts[entry] += mine ? 1 : -1;
        }
    }
    for (int entry : touched) {
        f(entry, counts[entry]);
        counts[entry] = 0;
    }
    f(EvalThreatEntry(p.ThreatStateOf(us), p.ThreatStateOf(Opponent(us))), 1);
}

}  // namespace quintara::strong
