// The strong engine's evaluation weights: the one table that says what a
// stone on an empty cell is worth, by the class of each of its four lines and
// by the category they combine into. docs/strong-engine.md explains it.
#pragma once

#include <cstdint>

#include "strong/patterns.h"

namespace quintara::strong {

// Columns: what a cell is worth to the side to move, and to the side waiting.
enum WeightColumn : int { kToMove = 0, kWaiting = 1 };

struct EvalWeights {
    std::int16_t line[kLineClassCount][2];     // added once per line of the cell
    std::int16_t category[kCategoryCount][2];  // added once per cell, for its category
};

// clang-format off
inline constexpr EvalWeights kEvalWeights = {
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

}  // namespace quintara::strong
