// The checks shared by the fuzz targets of the record readers: what any read
// gives, a tree or a refusal, keeps the readers' promises.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "game/coords.h"
#include "records/record_formats.h"

namespace quintara {

// A record line names board points, each once, and fits the record.
inline void CheckLine(const GameRecord& record) {
    Require(record.moveCount >= 0 && record.moveCount <= record.recordLength &&
                record.recordLength <= kBoardCells,
            "the current line fits a record");
    for (int i = 0; i < record.recordLength; ++i) {
        Require(IsValidMove(record.moves[i]), "the line's moves are board points");
        for (int j = 0; j < i; ++j) Require(record.moves[j] != record.moves[i], "no point twice");
    }
}

// Reads `data` in `format` and checks the result: a refusal points into the
// input and says why; a tree fits its limits, and what SGF writes of it (the
// format that keeps a whole tree) reads back as the same tree, written the
// same again. The tree, when there is one, goes on to the caller's checks.
inline std::optional<GameTree> CheckRead(RecordFormat format, const std::uint8_t* data,
                                         std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const TreeRead read = ReadRecord(format, input, "fuzz");
    if (!read.tree) {
        Require(read.error.offset <= size, "a refusal points into the input");
        Require(!read.error.what.empty(), "a refusal says why");
        Require(!read.error.Message(input).empty(), "a refusal has a message");
        return std::nullopt;
    }
    const GameTree& tree = *read.tree;
    Require(tree.size() >= 1 && tree.size() <= kMaxTreeNodes, "the tree fits its limit");
    CheckLine(tree.CurrentLine());
    const std::string sgf = WriteSgf(tree);
    const TreeRead again = ReadSgf(sgf, "again");
    Require(again.tree.has_value(), "what SGF writes is read");
    Require(*again.tree == tree, "what SGF writes reads back as the same tree");
    Require(WriteSgf(*again.tree) == sgf, "writing what was read back changes nothing");
    return read.tree;
}

// What a format of one line writes of `tree` reads back as the same line.
inline void CheckLineRoundTrip(RecordFormat format, const GameTree& tree) {
    const std::optional<std::string> text = WriteRecord(format, tree);
    Require(text.has_value(), "the format is written");
    const TreeRead again = ReadRecord(format, *text, "again");
    Require(again.tree.has_value(), "what is written is read");
    const GameRecord before = tree.CurrentLine();
    const GameRecord after = again.tree->CurrentLine();
    const int moves = format == RecordFormat::kPosition ? before.moveCount : before.recordLength;
    Require(after.recordLength == moves, "the line reads back whole");
    for (int i = 0; i < moves; ++i) Require(after.moves[i] == before.moves[i], "in order");
}

}  // namespace quintara
