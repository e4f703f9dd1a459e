#include "book/book.h"

#include <cstring>

#include "engine/random.h"

namespace quintara {
namespace {

// The low bit of every 2-bit group of a ten-bit table index.
constexpr unsigned kGroupLowBits = 0x155;
constexpr unsigned kTenBits = kBookCodeTableSize - 1;

// The code of five cells from `start` on, `step` apart.
std::uint8_t FiveCellCode(const CellByte* board, CellIndex start, int step) {
    unsigned v = board[start] & kCellValueMask;
    for (int i = 1; i < kCellsPerCodeGroup; ++i) {
        start += step;
        v = (v << kCellValueBits) | (board[start] & kCellValueMask);
    }
    return BookCodeTable[v];
}

// Record number `number` of the book buffer.
const std::uint8_t* RecordAt(const std::uint8_t* records, std::uint16_t number) {
    return records + kBookRecordSize * number;
}

// The record's move, little-endian.
int RecordMove(const std::uint8_t* record) {
    return record[kBookMoveOffset] | record[kBookMoveOffset + 1] << 8;
}

}  // namespace

std::uint8_t BookCodeTable[kBookCodeTableSize];

void BuildBookCodeTable() {
    unsigned counter = 0;
    for (unsigned i = 0; i < kBookCodeTableSize; ++i) {
        // An off-board group (01) has its low bit set and its high bit clear.
        if ((((i & kGroupLowBits) << 1) & ~i & kTenBits) != 0) continue;
        BookCodeTable[i] = static_cast<std::uint8_t>(counter++);
    }
}

namespace {

// The coding is ready before main() runs, so no engine start-up has to know
// about the book.
[[maybe_unused]] const bool bookCodeTableBuilt = (BuildBookCodeTable(), true);

}  // namespace

void CodeBoard(const CellByte* board, CellIndex start, int step, int rowStep,
               std::uint8_t* code45) {
    for (int k = 0; k < kBoardSize; ++k) {
        const CellIndex a = start + k * rowStep;
        for (int g = 0; g < kCodeGroupsPerRow; ++g) {
            code45[kCodeGroupsPerRow * k + g] =
                FiveCellCode(board, a + g * kCellsPerCodeGroup * step, step);
        }
    }
}

int ComparePositionCodes(const std::uint8_t* a, const std::uint8_t* b) {
    for (int i = kPositionCodeBytes - 1; i >= 0; --i) {
        if (a[i] != b[i]) return a[i] > b[i] ? 1 : -1;
    }
    return 0;
}

int CanonicalCode(const CellByte* board, std::uint8_t* code45) {
    const BookSymmetry& first = kBookSymmetries[0];
    CodeBoard(board, first.start, first.step, first.rowStep, code45);
    int best = 0;
    std::uint8_t scratch[kPositionCodeBytes];
    for (int s = 1; s < kSymmetryCount; ++s) {
        const BookSymmetry& sym = kBookSymmetries[s];
        CodeBoard(board, sym.start, sym.step, sym.rowStep, scratch);
        if (ComparePositionCodes(code45, scratch) < 0) {
            std::memcpy(code45, scratch, kPositionCodeBytes);
            best = s;
        }
    }
    return best;
}

CellIndex MapBookMove(int symmetry, int move) {
    const BookSymmetry& sym = kBookSymmetries[symmetry];
    const int k = move >> kBookMoveRowShift;
    const int j = move & kBookMoveColumnMask;
    return sym.start + k * sym.rowStep + j * sym.step;
}

bool FindInBook(const std::uint8_t* code, const std::uint8_t* records, const std::uint16_t* index,
                std::int32_t count, int* position) {
    // Lower bound: the first place whose record is not below the code.
    std::int32_t low = 0;
    std::int32_t high = count;
    while (low < high) {
        const std::int32_t mid = low + (high - low) / 2;
        if (ComparePositionCodes(RecordAt(records, index[mid]), code) < 0) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    if (low == count || ComparePositionCodes(RecordAt(records, index[low]), code) != 0) {
        return false;
    }
    *position = low;
    return true;
}

BookChoice FindBookChoice(const CellByte* board, const BookData& book) {
    BookChoice choice;
    std::uint8_t code[kPositionCodeBytes];
    const int symmetry = CanonicalCode(board, code);
    int p = 0;
    if (!FindInBook(code, book.records, book.index, book.count, &p)) return choice;

    int candidates[kBookMaxCandidates];
    int candidateCount = 0;
    std::int32_t bestWeight = 0;
    int bestMove = 0;
    for (; p < book.count; ++p) {
        const std::uint8_t* record = RecordAt(book.records, book.index[p]);
        if (ComparePositionCodes(record, code) != 0) break;
        const std::int32_t weight = record[kBookWeightOffset];
        if (weight == kBookRandomWeight) {
            if (candidateCount < kBookMaxCandidates)
                candidates[candidateCount++] = RecordMove(record);
        } else if (weight > bestWeight) {
            bestWeight = weight;
            bestMove = RecordMove(record);
        }
    }
    if (candidateCount > 0) {
        choice.weight = kBookRandomWeight;
        for (int i = 0; i < candidateCount; ++i)
            choice.moves[i] = MapBookMove(symmetry, candidates[i]);
        choice.count = candidateCount;
    } else {
        choice.weight = bestWeight;
        if (bestWeight > 0) {
            choice.moves[0] = MapBookMove(symmetry, bestMove);
            choice.count = 1;
        }
    }
    return choice;
}

std::int32_t LookupBook(const CellByte* board, const BookData& book, Random& random,
                        CellIndex* move) {
    const BookChoice choice = FindBookChoice(board, book);
    if (choice.count == 0) return choice.weight;
    // The source is drawn from only when the pick is random, as it always was.
    *move = choice.moves[choice.weight == kBookRandomWeight ? random.Next() % choice.count : 0];
    return choice.weight;
}

}  // namespace quintara
