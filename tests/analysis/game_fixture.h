// A short game for the analysis tests. Black's H8 J8 K8 wait for I8, which
// makes an open four; White's sixth move, B14, ignores it, and Black wins in
// two stones: I8, then G8 or L8.
#pragma once

#include <string_view>
#include <vector>

#include "engine/point.h"
#include "engine/types.h"

namespace quintara::analysis {

inline constexpr std::string_view kBlunderGame[] = {"H8", "G9", "J8", "K9", "K8", "B14"};
inline constexpr int kBlunderMove = 6;  // B14
inline constexpr std::string_view kWinningMove = "I8";
// The win played out after kBlunderGame, L8 making the five.
inline constexpr std::string_view kWinPlayedOut[] = {"I8", "G8", "L8"};

inline CellIndex CellOf(std::string_view name) {
    return PointCell(ParsePointName(name).value());
}

template <typename... Lists>
std::vector<CellIndex> Cells(const Lists&... lists) {
    std::vector<CellIndex> cells;
    for (const auto& list :
         {std::vector<std::string_view>(std::begin(lists), std::end(lists))...}) {
        for (std::string_view name : list) cells.push_back(CellOf(name));
    }
    return cells;
}

}  // namespace quintara::analysis
