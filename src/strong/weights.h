// The strong engine's evaluation weights: the one table that says what a
// stone on an empty cell is worth, by the class of each of its four lines and
// by the category they combine into, for Black under Renju and for every
// other colour and rule. docs/strong-engine.md explains it.
#pragma once

#include <cstdint>

#include "strong/patterns.h"

namespace quintara::strong {

// Columns: what a cell is worth to the side to move, and to the side waiting.
enum WeightColumn : int { kToMove = 0, kWaiting = 1 };

// The weights of one combination variant (kCombineFree, kCombineRenjuBlack).
struct VariantWeights {
    std::int16_t line[kLineClassCount][2];     // added once per line of the cell
    std::int16_t category[kCategoryCount][2];  // added once per cell, for its category
};

struct EvalWeights {
    VariantWeights variant[kCombineVariantCount];
};

// The first weights, set by hand from the tempo argument of the docs, the
// same for both variants. The fit of kEvalWeights started from them.
// clang-format off
inline constexpr VariantWeights kHandSetVariantWeights = {
    .line = {
        //  to move, waiting
        {   0,   0},  // kLineNone
        {   1,   1},  // kLineBlockedOne
        {   2,   2},  // kLineOne
        {   4,   3},  // kLineBlockedTwo
        {  10,   8},  // kLineTwo
        {  14,  10},  // kLineTwoStrong
        {  14,  10},  // kLineBlockedThree
        {  40,  28},  // kLineThree
        {  46,  30},  // kLineThreeStrong
        {  50,  36},  // kLineFour
        { 200, 120},  // kLineOpenFour
        { 600, 400},  // kLineFive
        {   0,   0},  // kLineOverline
    },
    .category = {
        {   0,   0},  // kCategoryNone
        {   0,   0},  // kCategoryOne
        {   0,   0},  // kCategoryTwo
        {  10,   8},  // kCategoryTwoTwo
        {   0,   0},  // kCategoryBlockedThree
        {  10,   6},  // kCategoryBlockedThreePlus
        {   0,   0},  // kCategoryThree
        {  20,  12},  // kCategoryThreePlus
        { 150,  80},  // kCategoryDoubleThree
        {   0,   0},  // kCategoryFour
        {  20,  10},  // kCategoryFourPlus
        { 300, 150},  // kCategoryFourThree
        { 300, 150},  // kCategoryDoubleFour
        { 300, 150},  // kCategoryOpenFour
        {   0,   0},  // kCategoryFive
        {   0,   0},  // kCategoryFoul: the whole worth of a foul point for Black
        {  20,  10},  // kCategoryMaybeFoul
    },
};
// clang-format on
inline constexpr EvalWeights kHandSetWeights = {{kHandSetVariantWeights, kHandSetVariantWeights}};

// The engine's weights, for each variant apart: the hand-set ones fitted to
// the results of 2,083 selfplay games (`quintara-tool tune GAMES --only
// weights --from hand`), then fitted again, from there, to those games and 763
// more that the engine played with the first fit (`tune GAMES --only weights`).
// clang-format off
// Every colour but Black under Renju.
inline constexpr VariantWeights kFittedFreeWeights = {
    .line = {
        //  to move, waiting
        {    1,     1},  // kLineNone
        {    0,     0},  // kLineBlockedOne
        {    1,     1},  // kLineOne
        {    5,     8},  // kLineBlockedTwo
        {   17,    12},  // kLineTwo
        {   12,    -2},  // kLineTwoStrong
        {   13,    15},  // kLineBlockedThree
        {   55,    24},  // kLineThree
        {   70,    24},  // kLineThreeStrong
        {   74,    54},  // kLineFour
        {  200,   120},  // kLineOpenFour
        {  600,   400},  // kLineFive
        {    0,     0},  // kLineOverline
    },
    .category = {
        {    9,    11},  // kCategoryNone
        {    1,     0},  // kCategoryOne
        {  -15,    -3},  // kCategoryTwo
        {   -6,     0},  // kCategoryTwoTwo
        {   -1,    -2},  // kCategoryBlockedThree
        {   20,    20},  // kCategoryBlockedThreePlus
        {  -11,     9},  // kCategoryThree
        {   96,     2},  // kCategoryThreePlus
        {  189,   -45},  // kCategoryDoubleThree
        {   -8,    -4},  // kCategoryFour
        {  134,    82},  // kCategoryFourPlus
        { 1127,   150},  // kCategoryFourThree
        {  300,   150},  // kCategoryDoubleFour
        {  300,   150},  // kCategoryOpenFour
        {    0,     0},  // kCategoryFive
        {    0,     0},  // kCategoryFoul
        {   20,    10},  // kCategoryMaybeFoul
    },
};

// Black under Renju.
inline constexpr VariantWeights kFittedRenjuBlackWeights = {
    .line = {
        //  to move, waiting
        {    2,     3},  // kLineNone
        {    3,     1},  // kLineBlockedOne
        {    0,     0},  // kLineOne
        {    0,     2},  // kLineBlockedTwo
        {   16,    12},  // kLineTwo
        {   24,     3},  // kLineTwoStrong
        {    7,     2},  // kLineBlockedThree
        {   55,    22},  // kLineThree
        {  102,    30},  // kLineThreeStrong
        {   80,    39},  // kLineFour
        {  826,   120},  // kLineOpenFour
        {  600,   400},  // kLineFive
        {    0,     0},  // kLineOverline
    },
    .category = {
        {    9,     0},  // kCategoryNone
        {    3,     2},  // kCategoryOne
        {  -20,   -11},  // kCategoryTwo
        {   -9,   -16},  // kCategoryTwoTwo
        {   -8,    -5},  // kCategoryBlockedThree
        {   28,    28},  // kCategoryBlockedThreePlus
        {  -16,     5},  // kCategoryThree
        {  104,    20},  // kCategoryThreePlus
        {  150,    80},  // kCategoryDoubleThree
        {  -12,   -22},  // kCategoryFour
        {  117,    80},  // kCategoryFourPlus
        { 1098,   150},  // kCategoryFourThree
        {  300,   150},  // kCategoryDoubleFour
        {  300,   150},  // kCategoryOpenFour
        {    0,     0},  // kCategoryFive
        {   57,    -6},  // kCategoryFoul
        {  104,  -152},  // kCategoryMaybeFoul
    },
};
// clang-format on
inline constexpr EvalWeights kEvalWeights = {{kFittedFreeWeights, kFittedRenjuBlackWeights}};

}  // namespace quintara::strong
