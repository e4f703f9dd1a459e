// The strong evaluation as a linear model, for fitting: its parameters are
// the entries of an EvalTable, and a position's terms say how often each
// entry counts in its evaluation.
#pragma once

#include <string>
#include <vector>

#include "strong/eval_table.h"
#include "strong/position.h"

namespace quintara::tool {

class EvalModel {
  public:
    static constexpr int kCellParameters =
        strong::kCombineVariantCount * strong::kCellCodeCount * 2;
    static constexpr int kParameters =
        kCellParameters + strong::kThreatStates * strong::kThreatStates;

    static int CellParameter(int variant, int code, int column) {
        return (variant * strong::kCellCodeCount + code) * 2 + column;
    }
    static bool IsCellParameter(int index) { return index < kCellParameters; }

    // Calls f(parameter, count) for every term of the evaluation of `p`, from
    // the side to move's point of view; the evaluation (before its clamp) is
    // the sum of parameter * count.
    template <class F>
    static void Terms(const strong::Position& p, F f);

    static std::vector<double> FromTable(const strong::EvalTable& table);
    // The parameters rounded into a table; false when one does not fit.
    static bool ToTable(const std::vector<double>& w, strong::EvalTable* table);

    // The table as the C++ source of src/strong/eval_table_data.cpp.
    static std::string Source(const strong::EvalTable& table, const std::string& origin);
};

template <class F>
void EvalModel::Terms(const strong::Position& p, F f) {
    static thread_local std::vector<int> counts(kCellParameters);
    static thread_local std::vector<int> touched;
    touched.clear();
    const Colour us = p.SideToMove();
    for (CellIndex c = kFirstCell; c <= kLastCell; ++c) {
        if (!IsBoardCell(c) || !p.IsEmpty(c)) continue;
        for (int colour = 0; colour < 2; ++colour) {
            const Colour who = colour == 0 ? Colour::Black : Colour::White;
            strong::LineClass lines[4];
            for (int d = 0; d < 4; ++d) lines[d] = p.Line(who, c, d);
            const bool mine = who == us;
            // The side to move's cells count in its to-move column, the
            // other side's against it in the waiting column: no index is
            // counted both ways, so a count never returns to 0.
            const int index = CellParameter(strong::VariantFor(p.GetRule(), colour),
                                            strong::CellCode(lines),
                                            mine ? strong::kToMove : strong::kWaiting);
            if (counts[index] == 0) touched.push_back(index);
            counts[index] += mine ? 1 : -1;
        }
    }
    for (int index : touched) {
        f(index, counts[index]);
        counts[index] = 0;
    }
    f(kCellParameters + p.ThreatStateOf(us) * strong::kThreatStates +
          p.ThreatStateOf(Opponent(us)),
      1);
}

}  // namespace quintara::tool
