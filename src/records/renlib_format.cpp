// The reader of RenLib libraries.
//
// The file begins with a 20-byte header: 0xFF, "RenLib", 0xFF, the major
// version (3), the minor version, and ten bytes of no meaning here. The tree
// of moves follows in preorder, each move two bytes:
//   - the point: 0 for no move (only the root may be one), else the row from
//     the top (0..14) times 16 plus the column from the left plus one (1..15);
//   - the flags: 0x80 the branch ends here (no first child follows), 0x40 a
//     next sibling follows once this move's subtree is done, 0x08 a comment
//     follows, 0x20 a board text follows (after the comment when both do).
// A text is its bytes up to a zero byte; when text and zero byte together
// take an odd number of bytes, one more zero byte pads them, so that moves
// stay on even offsets. The board
// text is shown with the comment: it becomes the comment's first line.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/coords.h"
#include "records/format_common.h"
#include "records/record_formats.h"

namespace quintara {
namespace {

constexpr std::size_t kHeaderBytes = 20;
constexpr std::string_view kMagic = "\xFFRenLib\xFF";
constexpr std::size_t kVersionByte = 8;
constexpr unsigned char kMajorVersion = 3;

constexpr unsigned char kBranchEnds = 0x80;
constexpr unsigned char kSiblingFollows = 0x40;
constexpr unsigned char kBoardTextFollows = 0x20;
constexpr unsigned char kCommentFollows = 0x08;

constexpr int kRowNibble = 16;

// The longest text kept; the rest of a longer one is read and dropped.
constexpr std::size_t kMaxTextBytes = 64 * 1024;

class RenLibReader {
  public:
    RenLibReader(std::string_view bytes, const std::string& source)
        : bytes_(bytes), source_(source) {}

    TreeRead Run() {
        if (bytes_.size() < kHeaderBytes || !bytes_.starts_with(kMagic)) {
            return Refused(source_, 0, "not a RenLib library: the header is missing", true);
        }
        if (static_cast<unsigned char>(bytes_[kVersionByte]) != kMajorVersion) {
            return Refused(source_, kVersionByte,
                           "RenLib version " +
                               std::to_string(static_cast<unsigned char>(bytes_[kVersionByte])) +
                               " is not read, only version 3",
                           true);
        }
        at_ = kHeaderBytes;
        if (at_ >= bytes_.size()) return Accepted(std::move(tree_));

        // The parents whose next child is still to come: the parent of each
        // move read with a sibling to follow.
        std::vector<TreeNode> pending;
        TreeNode parent = kRootNode;
        bool first = true;
        while (true) {
            const std::size_t start = at_;
            if (at_ + 2 > bytes_.size()) {
                return Refused(source_, start, "the library ends inside its tree of moves", true);
            }
            const auto point = static_cast<unsigned char>(bytes_[at_]);
            const auto flags = static_cast<unsigned char>(bytes_[at_ + 1]);
            at_ += 2;

            TreeNode node = kRootNode;
            if (point == 0) {
                if (!first || (flags & kSiblingFollows) != 0) {
                    return Refused(source_, start, "a node without a move below the root", true);
                }
            } else {
                const int column = point % kRowNibble;
                const int row0 = point / kRowNibble;
                if (column < 1 || row0 >= kBoardSize) {
                    return Refused(source_, start,
                                   "the byte " + std::to_string(point) +
                                       " names no point of the 15 x 15 board",
                                   true);
                }
                const MoveCode m = GridToMove(column - 1, row0);
                node = tree_.AddMove(parent, m);
                if (node == kNoNode) {
                    if (tree_.size() >= kMaxTreeNodes) {
                        return Refused(source_, start, "too many moves", true);
                    }
                    return Refused(source_, start, MoveName(m) + " stands already on the board",
                                   true);
                }
            }
            first = false;

            std::string comment;
            std::string boardText;
            if ((flags & kCommentFollows) != 0 && !ReadText(comment)) {
                return Refused(source_, at_, "a comment without its closing zero byte", true);
            }
            if ((flags & kBoardTextFollows) != 0 && !ReadText(boardText)) {
                return Refused(source_, at_, "a board text without its closing zero byte", true);
            }
            AddComment(node, boardText, comment);

            if ((flags & kSiblingFollows) != 0) pending.push_back(parent);
            if ((flags & kBranchEnds) == 0) {
                parent = node;
            } else if (pending.empty()) {
                break;
            } else {
                parent = pending.back();
                pending.pop_back();
            }
        }
        if (at_ != bytes_.size()) {
            return Refused(source_, at_, "bytes after the end of the tree of moves", true);
        }
        return Accepted(std::move(tree_));
    }

  private:
    // A zero-terminated text at the reading position, with its padding.
    bool ReadText(std::string& text) {
        const std::size_t start = at_;
        const std::size_t end = bytes_.find('\0', start);
        if (end == std::string_view::npos) return false;
        text = std::string(bytes_.substr(start, std::min(end - start, kMaxTextBytes)));
        at_ = end + 1;
        if ((at_ - start) % 2 != 0 && at_ < bytes_.size() && bytes_[at_] == '\0') ++at_;
        return true;
    }

    void AddComment(TreeNode node, const std::string& boardText, const std::string& comment) {
        std::string joined = tree_.comment(node);
        for (const std::string* part : {&boardText, &comment}) {
            if (part->empty()) continue;
            if (!joined.empty()) joined += '\n';
            joined += *part;
        }
        tree_.SetComment(node, std::move(joined));
    }

    std::string_view bytes_;
    const std::string& source_;
    std::size_t at_ = 0;
    GameTree tree_;
};

}  // namespace

TreeRead ReadRenLib(std::string_view bytes, const std::string& source) {
    return RenLibReader(bytes, source).Run();
}

}  // namespace quintara
