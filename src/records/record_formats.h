// The record formats players exchange, read into and written from a GameTree:
// our own .tqr, SGF (FF[4], GM[4]), PSQ, RenLib libraries (read only) and
// position strings such as "h8i9g7". Every reader is bounded by the size of
// its text and refuses bad input with a ReadError that names the source and
// the place; nothing is half read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "records/game_tree.h"

namespace quintara {

// The largest file read for the formats that hold a whole tree (SGF, RenLib).
inline constexpr std::size_t kMaxTreeFileBytes = 8 * 1024 * 1024;

enum class RecordFormat { kTqr, kSgf, kPsq, kRenLib, kPosition };

// The format a file name's extension stands for, in either case: .tqr, .sgf,
// .psq, .lib, and .txt for a position string; nullopt for any other.
std::optional<RecordFormat> FormatOfPath(std::string_view path);

// Why a reader refused its input, and where.
struct ReadError {
    std::string source;  // the file name, or what the text came from
    // The place: a byte offset into the input. Text formats show it as a line
    // and column (both from 1), the binary library as the offset.
    std::size_t offset = 0;
    bool binary = false;
    std::string what;  // what is wrong there

    // "SOURCE:LINE:COLUMN: WHAT" (or "SOURCE: byte N: WHAT"), from `text`, the
    // input the offset points into.
    std::string Message(std::string_view text) const;
};

// A reader's result: the tree, or the error and no tree.
struct TreeRead {
    std::optional<GameTree> tree;
    ReadError error;
};

// A .tqr record as the load command reads it: its tokens in order, a repeated
// point skipped, the first token that names no point refused. The tree is
// one line, its current move the last.
TreeRead ReadTqr(std::string_view text, const std::string& source);
// The current line, redo tail included, exactly as the save command writes it.
std::string WriteTqr(const GameTree& tree);

// An SGF collection's first game: SZ[15] only, B[] and W[] moves in turn, AB
// and AW set-up stones in the root, the details (PB, PW, DT, EV, RE, RU, ON),
// C[] comments and variations. Other properties are skipped.
TreeRead ReadSgf(std::string_view text, const std::string& source);
// The whole tree, details and comments, in a form ReadSgf reads back the same.
std::string WriteSgf(const GameTree& tree);

// A PSQ record: the "Piskvorky 15x15, ..." header, one "x,y,time" line a move
// (1-based, x from the left, y from the top), then the players' names.
TreeRead ReadPsq(std::string_view text, const std::string& source);
// The current line, redo tail included, with no times; then Black's and
// White's names when either is known.
std::string WritePsq(const GameTree& tree);

// A RenLib library: its 20-byte header, then its tree of moves in preorder,
// two bytes a move with the flags that say whether a first child and a next
// sibling follow, each comment and board text after its move.
TreeRead ReadRenLib(std::string_view bytes, const std::string& source);

// A position string: moves as column letter and rank, either run together
// ("h8i9g7") or apart ("H8 I9 G7", spaces or commas between).
TreeRead ReadPosition(std::string_view text, const std::string& source);
enum class PositionStyle { kCompact, kSpaced };
// The current line up to the current move: "h8i9g7" or "H8 I9 G7".
std::string WritePosition(const GameTree& tree, PositionStyle style = PositionStyle::kCompact);

// The reader and the writer of each format. There is no RenLib writer:
// WriteRecord refuses that format (nullopt).
TreeRead ReadRecord(RecordFormat format, std::string_view text, const std::string& source);
std::optional<std::string> WriteRecord(RecordFormat format, const GameTree& tree);

}  // namespace quintara
