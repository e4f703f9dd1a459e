// Game record files: the text of a saved game, its tokens, and reading and
// writing the file. A record file is plain ASCII, one token per move (column
// letter then rank, e.g. "H8 I9 G7"), Black's first stone first; it holds no
// colours, results or names.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/types.h"
#include "game/game_record.h"

namespace quintara {

// The reader's token buffer holds this many characters; a longer token is not a point.
inline constexpr std::size_t kMaxRecordTokenLength = 79;

// The largest record file that is read. A game of 225 moves takes under 2 KiB,
// so anything beyond this is no record, and it is refused without being read.
inline constexpr std::size_t kMaxRecordFileBytes = 64 * 1024;

// The UTF-8 byte-order mark some editors put at the start of a text file.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The tokens of moves[0 .. recordLength - 1], redo tail included, upper-case and
// without leading zeros, one space between two tokens and nothing after the last.
std::string FormatRecord(const GameRecord& record);

// The MoveCode a record token names, or kNoPoint when it names no point. The
// first character is the column letter in either case; the decimal number
// that follows it at once is the rank, read with an optional sign and leading
// zeros; anything after the number is ignored ("H08", "H+8" and "H8," are H8).
// Invalid: a letter outside A..O, a rank outside 1..15, no number after the
// letter, and a token longer than kMaxRecordTokenLength.
MoveCode ParseRecordToken(std::string_view token);

// Walks the tokens of a whole file's text: runs of characters between white
// space (space, tab, line breaks, vertical tab, form feed). A UTF-8 byte-order
// mark at the very start of the text is skipped; anywhere else it is part of a
// token.
class RecordTokenReader {
  public:
    explicit RecordTokenReader(std::string_view text);

    // The next token, or nullopt at the end of the text. The view points into
    // the text given to the constructor.
    std::optional<std::string_view> Next();

  private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// What a save came to.
enum class RecordWriteStatus {
    kWritten,   // the file now holds the text
    kFailed,    // nothing was written; whatever stood at the path is as it was
    kLinkLoop,  // the path's symbolic links lead round in a loop and name no file
};

// Replaces the file at `path` by `text` as a whole: the text goes to a new
// temporary file beside it, which is flushed to disk and then renamed over the
// file. On any failure the previous file is left as it was and the temporary
// file is removed.
//
// - A symbolic link is followed to its end, through links to links: the links
//   stay and the file they name is written, or created when it does not exist
//   yet. Links that lead round in a loop are refused.
// - An existing file must be a regular file that the process may write and that
//   has a write permission bit: a write-protected file is not replaced, not even
//   by root, who passes every access check. The new file keeps the old one's
//   permission bits and, as far as the process may give them (root: both; a
//   user: a group of its own), its owner and group. A new file gets the usual
//   bits under the process's umask.
// - The temporary name is the file's name followed by ".tmp-PID-N" (the saving
//   process and a count) when that fits the file system's limit on a name;
//   otherwise the name's first bytes, cut at a character, and "~" with 16 hex
//   digits of a hash of the whole name take its place. So every name that fits
//   can be saved. Temporary files of this file's earlier saves whose process no
//   longer runs (a save killed half way) are removed; those of a live process,
//   perhaps another window saving the same file, stay.
RecordWriteStatus WriteRecordFile(const std::string& path, const std::string& text);

// What reading a record file came to.
enum class RecordReadStatus {
    kRead,        // the text holds the whole file
    kCannotOpen,  // missing, unreadable, not a regular file, or a read error
    kTooLarge,    // a regular file of more than the limit
};

struct RecordFileText {
    RecordReadStatus status;
    std::string text;  // empty unless kRead
};

// The content of the file at `path`, opened for reading only. Only a regular
// file is read: a FIFO, a device or a directory is refused at once, without
// waiting for a writer or reading any of it. At most `limit` + 1 bytes are
// ever read, whatever size the file claims; a larger file is kTooLarge.
RecordFileText ReadRecordFile(const std::string& path, std::size_t limit = kMaxRecordFileBytes);

}  // namespace quintara
