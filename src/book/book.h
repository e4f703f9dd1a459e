// The opening book: board coding under the eight symmetries of the square, the
// order of position codes, and the lookup of a position's answer.
//
// A book record is 56 bytes: the 45-byte position code of the stored position,
// a weight byte, the answer as a 16-bit place k * 32 + j in the code's frame,
// a 16-bit score that is never read and six bytes of padding.
#pragma once

#include <cstdint>

#include "engine/random.h"
#include "engine/types.h"

namespace quintara {

inline constexpr int kPositionCodeBytes = 45;
inline constexpr int kCodeGroupsPerRow = 3;  // three five-cell codes per code row
inline constexpr int kCellsPerCodeGroup = 5;
inline constexpr int kFiveCellCodes = 243;       // 3^5 codes, 0..242
inline constexpr int kBookCodeTableSize = 1024;  // five 2-bit cell values
inline constexpr int kCellValueBits = 2;
inline constexpr unsigned kCellValueMask = 3;

// Fields of a book record, as byte offsets.
inline constexpr int kBookWeightOffset = 45;
inline constexpr int kBookMoveOffset = 46;
inline constexpr int kBookScoreOffset = 48;
inline constexpr int kBookPaddingOffset = 50;
inline constexpr int kBookPaddingBytes = 6;

// Weight 128 marks one of several answers chosen among at random; any other
// weight competes on size and 0 never wins.
inline constexpr std::uint8_t kBookRandomWeight = 128;
inline constexpr int kBookMaxCandidates = 64;

// A record's move is place (k, j) coded as k * kBookMoveRowStride + j.
inline constexpr int kBookMoveRowStride = 32;
inline constexpr int kBookMoveRowShift = 5;
inline constexpr int kBookMoveColumnMask = kBookMoveRowStride - 1;

// A symmetry: place (k, j) of the code is board cell start + k * rowStep + j * step.
struct BookSymmetry {
    CellIndex start;
    int step;
    int rowStep;
};

inline constexpr CellIndex kTopLeftCell = kFirstCell;
inline constexpr CellIndex kTopRightCell = kFirstCell + kBoardSize - 1;
inline constexpr CellIndex kBottomRightCell = kLastCell;
inline constexpr CellIndex kBottomLeftCell = kLastCell - (kBoardSize - 1);

inline constexpr int kSymmetryCount = 8;
inline constexpr BookSymmetry kBookSymmetries[kSymmetryCount] = {
    {kTopLeftCell, kStepHorizontal, kStepVertical},        // 0 identity
    {kTopRightCell, kStepVertical, -kStepHorizontal},      // 1 quarter turn
    {kBottomRightCell, -kStepHorizontal, -kStepVertical},  // 2 half turn
    {kBottomLeftCell, -kStepVertical, kStepHorizontal},    // 3 three-quarter turn
    {kTopRightCell, -kStepHorizontal, kStepVertical},      // 4 mirror left-right
    {kBottomRightCell, -kStepVertical, -kStepHorizontal},  // 5 mirror in the anti-diagonal
    {kBottomLeftCell, kStepHorizontal, -kStepVertical},    // 6 mirror top-bottom
    {kTopLeftCell, kStepVertical, kStepHorizontal},        // 7 mirror in the main diagonal
};

// Five cells' 2-bit values (first cell in the top bits) to their base-3 code;
// entries holding an off-board value are never read.
extern std::uint8_t BookCodeTable[kBookCodeTableSize];

// Fills BookCodeTable. It runs by itself before main(), so the coding is always
// ready; a further call gives the same contents.
void BuildBookCodeTable();

// Writes the 45-byte position code of `board` seen through the symmetry given by
// start, step and rowStep.
void CodeBoard(const CellByte* board, CellIndex start, int step, int rowStep, std::uint8_t* code45);

// 1 when a is the larger code, -1 when smaller, 0 when equal; byte 44 weighs most.
int ComparePositionCodes(const std::uint8_t* a, const std::uint8_t* b);

// Leaves the largest code of the eight images of `board` in code45 and returns
// the symmetry that gave it, the lowest number on a tie.
int CanonicalCode(const CellByte* board, std::uint8_t* code45);

// The board cell that place `move` (k * 32 + j) of the code frame is under `symmetry`.
CellIndex MapBookMove(int symmetry, int move);

// Whether `code` is among the first `count` records listed by `index`; when it
// is, *position is the first place of `index` whose record holds it.
bool FindInBook(const std::uint8_t* code, const std::uint8_t* records, const std::uint16_t* index,
                std::int32_t count, int* position);

// A book's records and their index, as loaded.
struct BookData {
    const std::uint8_t* records = nullptr;  // none: no book
    const std::uint16_t* index = nullptr;
    std::int32_t count = 0;
};

// What the book holds for one position, before any random pick.
struct BookChoice {
    // -1 when the position is not in the book, otherwise as LookupBook returns it.
    std::int32_t weight = -1;
    // The board cells to choose from: all the weight-128 answers when the pick
    // is random, else the one answer of the highest weight; none when the
    // weight is not above 0.
    int count = 0;
    CellIndex moves[kBookMaxCandidates] = {};
};

// The book that came with the tables (LoadTables); no records while it is absent.
BookData LoadedBook();

// The book's choice for `board`; reads no random source.
BookChoice FindBookChoice(const CellByte* board, const BookData& book);

// The book's answer for `board`: -1 when the position is not in the book,
// otherwise the weight of the choice (128 for a random pick among the weight-128
// records, else the highest weight, 0 when none is above 0). *move, the answer's
// cell on the real board, is written only when the result is above 0; a random
// pick draws one number from `random`.
std::int32_t LookupBook(const CellByte* board, const BookData& book, Random& random,
                        CellIndex* move);

}  // namespace quintara
