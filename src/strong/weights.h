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

// The engine's weights: the hand-set ones fitted to the results of 2,083
// selfplay games (`quintara-tool tune GAMES --only weights --from hand`), for
// each variant apart.
// clang-format off
// Every colour but Black under Renju.
inline constexpr VariantWeights kFittedFreeWeights = {
    .line = {
        //  to move, waiting
        {    1,     1},  // kLineNone
        {   -2,    -1},  // kLineBlockedOne
        {    2,     2},  // kLineOne
        {    6,     7},  // kLineBlockedTwo
        {   15,    10},  // kLineTwo
        {    9,    -2},  // kLineTwoStrong
        {   17,    17},  // kLineBlockedThree
        {   47,    17},  // kLineThree
        {   74,    25},  // kLineThreeStrong
        {   73,    53},  // kLineFour
        {  200,   120},  // kLineOpenFour
        {  600,   400},  // kLineFive
        {    0,     0},  // kLineOverline
    },
    .category = {
        {    8,     8},  // kCategoryNone
        {    1,     0},  // kCategoryOne
        {  -13,    -4},  // kCategoryTwo
        {   -2,    -1},  // kCategoryTwoTwo
        {   -1,    -1},  // kCategoryBlockedThree
        {   22,    20},  // kCategoryBlockedThreePlus
        {  -16,     6},  // kCategoryThree
        {   98,    -3},  // kCategoryThreePlus
        {  103,   -70},  // kCategoryDoubleThree
        {  -11,    -9},  // kCategoryFour
        {  147,    90},  // kCategoryFourPlus
        {  780,   150},  // kCategoryFourThree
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
        {    2,     4},  // kLineNone
        {    4,     2},  // kLineBlockedOne
        {    0,     1},  // kLineOne
        {   -2,     1},  // kLineBlockedTwo
        {   11,    11},  // kLineTwo
        {   19,    -1},  // kLineTwoStrong
        {    7,     2},  // kLineBlockedThree
        {   52,    17},  // kLineThree
        {   95,    27},  // kLineThreeStrong
        {   74,    36},  // kLineFour
        {  515,   120},  // kLineOpenFour
        {  600,   400},  // kLineFive
        {    0,     0},  // kLineOverline
    },
    .category = {
        {    5,    -3},  // kCategoryNone
        {    3,     2},  // kCategoryOne
        {  -19,   -11},  // kCategoryTwo
        {    1,   -14},  // kCategoryTwoTwo
        {  -10,    -8},  // kCategoryBlockedThree
        {   23,    27},  // kCategoryBlockedThreePlus
        {  -18,     7},  // kCategoryThree
        {  103,    14},  // kCategoryThreePlus
        {  150,    80},  // kCategoryDoubleThree
        {  -14,   -23},  // kCategoryFour
        {  115,    72},  // kCategoryFourPlus
        {  750,   150},  // kCategoryFourThree
        {  300,   150},  // kCategoryDoubleFour
        {  300,   150},  // kCategoryOpenFour
        {    0,     0},  // kCategoryFive
        {   39,    -2},  // kCategoryFoul
        {   89,  -218},  // kCategoryMaybeFoul
    },
};
// clang-format on
inline constexpr EvalWeights kEvalWeights = {{kFittedFreeWeights, kFittedRenjuBlackWeights}};

}  // namespace quintara::strong
