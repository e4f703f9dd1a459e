// SGF, FF[4] with GM[4] (five in a row): the reader and the writer. A point is
// two letters a..o, the column from the left and then the row from the top.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/coords.h"
#include "records/format_common.h"
#include "records/record_formats.h"

namespace quintara {
namespace {

constexpr char kFirstPointLetter = 'a';
constexpr char kLastPointLetter = 'a' + kBoardSize - 1;
constexpr int kGomokuGame = 4;

struct Property {
    std::string id;  // the upper-case letters of the identifier
    std::size_t offset;
    std::vector<std::string> values;  // with the escapes resolved
    std::vector<std::size_t> valueOffsets;
};

constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The reader of one SGF text: a recursive-descent parse done with a stack of
// its own, so that no nesting of brackets can overflow the program's stack.
class SgfReader {
  public:
    SgfReader(std::string_view text, const std::string& source) : text_(text), source_(source) {}

    TreeRead Run() {
        SkipSpace();
        if (at_ >= text_.size() || text_[at_] != '(')
            return Fail(at_, "expected '(' to open a game");
        std::vector<TreeNode> open;
        TreeNode node = kRootNode;
        while (true) {
            SkipSpace();
            if (at_ >= text_.size()) return Fail(at_, "the game ends without its ')'");
            const char c = text_[at_];
            if (c == '(') {
                open.push_back(node);
                ++at_;
                SkipSpace();
                if (at_ >= text_.size() || text_[at_] != ';')
                    return Fail(at_, "expected ';' after '('");
            } else if (c == ')') {
                if (open.empty()) return Fail(at_, "')' closes nothing");
                node = open.back();
                open.pop_back();
                ++at_;
                // Only the collection's first game is read.
                if (open.empty()) break;
            } else if (c == ';') {
                ++at_;
                std::vector<Property> properties;
                if (!ReadProperties(properties)) return std::move(failure_);
                if (!TakeNode(properties, node)) return std::move(failure_);
                seenRoot_ = true;
            } else {
                return Fail(at_, std::string("unexpected '") + c + "'");
            }
        }
        return Accepted(std::move(tree_));
    }

  private:
    TreeRead Fail(std::size_t offset, std::string what) {
        failure_ = Refused(source_, offset, std::move(what));
        return std::move(failure_);
    }
    bool Failed(std::size_t offset, std::string what) {
        failure_ = Refused(source_, offset, std::move(what));
        return false;
    }

    void SkipSpace() {
        while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
    }

    // The properties of a node, up to the next ';', '(' or ')'.
    bool ReadProperties(std::vector<Property>& properties) {
        while (true) {
            SkipSpace();
            if (at_ >= text_.size()) return true;
            const char c = text_[at_];
            if (c == ';' || c == '(' || c == ')') return true;
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
                return Failed(at_, std::string("unexpected '") + c + "' in a node");
            }
            Property property;
            property.offset = at_;
            // Older files spell identifiers with lower-case letters between
            // the capitals ("AddBlack" for AB); the capitals are the name.
            while (at_ < text_.size() && ((text_[at_] >= 'A' && text_[at_] <= 'Z') ||
                                          (text_[at_] >= 'a' && text_[at_] <= 'z'))) {
                if (text_[at_] >= 'A' && text_[at_] <= 'Z') property.id += text_[at_];
                ++at_;
            }
            SkipSpace();
            while (at_ < text_.size() && text_[at_] == '[') {
                property.valueOffsets.push_back(at_ + 1);
                std::string value;
                if (!ReadValue(value)) return false;
                property.values.push_back(std::move(value));
                SkipSpace();
            }
            if (property.values.empty())
                return Failed(property.offset, "a property without a value");
            properties.push_back(std::move(property));
        }
    }

    // One value from its '[' to its ']': "\" makes the next character plain,
    // and a "\" before a line break removes both.
    bool ReadValue(std::string& value) {
        const std::size_t start = at_;
        ++at_;
        while (at_ < text_.size() && text_[at_] != ']') {
            if (text_[at_] == '\\' && at_ + 1 < text_.size()) {
                ++at_;
                if (text_[at_] == '\n' || text_[at_] == '\r') {
                    const char first = text_[at_++];
                    const char pair = first == '\n' ? '\r' : '\n';
                    if (at_ < text_.size() && text_[at_] == pair) ++at_;
                    continue;
                }
            }
            value += text_[at_++];
        }
        if (at_ >= text_.size()) return Failed(start, "the value has no closing ']'");
        ++at_;
        return true;
    }

    // The point of a value "hh"; kNoPoint for anything else.
    static MoveCode PointOf(std::string_view value) {
        if (value.size() != 2) return kNoPoint;
        for (char c : value) {
            if (c < kFirstPointLetter || c > kLastPointLetter) return kNoPoint;
        }
        return GridToMove(value[0] - kFirstPointLetter, value[1] - kFirstPointLetter);
    }

    // The stones of an AB or AW value: a point, or "aa:cc", the rectangle
    // between two corners.
    bool AddStones(const std::string& value, std::size_t offset, std::vector<MoveCode>& stones) {
        const std::size_t colon = value.find(':');
        const MoveCode from = PointOf(std::string_view(value).substr(0, colon));
        const MoveCode to =
            colon == std::string::npos ? from : PointOf(std::string_view(value).substr(colon + 1));
        if (from == kNoPoint || to == kNoPoint) {
            return Failed(offset,
                          "\"" + value.substr(0, 8) + "\" is no point of the 15 x 15 board");
        }
        for (int column = std::min(MoveColumn(from), MoveColumn(to));
             column <= std::max(MoveColumn(from), MoveColumn(to)); ++column) {
            for (int rank = std::min(MoveRank(from), MoveRank(to));
                 rank <= std::max(MoveRank(from), MoveRank(to)); ++rank) {
                stones.push_back(MoveAt(column, rank));
            }
        }
        return true;
    }

    static RecordRule RuleOf(std::string value) {
        for (char& c : value) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (value.find("renju") != std::string::npos) return RecordRule::kRenju;
        if (value.find("standard") != std::string::npos ||
            value.find("exact") != std::string::npos) {
            return RecordRule::kStandard;
        }
        if (value.find("free") != std::string::npos || value.find("gomoku") != std::string::npos) {
            return RecordRule::kFreestyle;
        }
        return RecordRule::kUnknown;
    }

    // Takes a node's properties into the tree; `node` becomes the tree node
    // they ended on.
    bool TakeNode(const std::vector<Property>& properties, TreeNode& node) {
        const Property* move = nullptr;
        std::vector<MoveCode> black = tree_.setupBlack();
        std::vector<MoveCode> white = tree_.setupWhite();
        bool setup = false;
        std::string comment;
        GameDetails& details = tree_.details();
        for (const Property& p : properties) {
            const std::string& value = p.values.front();
            if (p.id == "B" || p.id == "W") {
                if (move != nullptr) return Failed(p.offset, "a node with two moves");
                move = &p;
            } else if (p.id == "AB" || p.id == "AW") {
                if (node != kRootNode || !tree_.children(kRootNode).empty()) {
                    return Failed(p.offset, "set-up stones after the first move");
                }
                for (std::size_t i = 0; i < p.values.size(); ++i) {
                    if (!AddStones(p.values[i], p.valueOffsets[i], p.id == "AB" ? black : white)) {
                        return false;
                    }
                }
                setup = true;
            } else if (p.id == "C") {
                comment = value;
            } else if (!seenRoot_) {
                if (p.id == "GM" && value != std::to_string(kGomokuGame)) {
                    return Failed(p.valueOffsets[0], "GM[" + value.substr(0, 8) +
                                                         "] is not the game of five in a row");
                }
                if (p.id == "SZ" && value != "15" && value != "15:15") {
                    return Failed(p.valueOffsets[0],
                                  "the board SZ[" + value.substr(0, 8) + "] is not 15 x 15");
                }
                if (p.id == "PB") details.black = value;
                if (p.id == "PW") details.white = value;
                if (p.id == "DT") details.date = value;
                if (p.id == "EV") details.event = value;
                if (p.id == "RE") details.result = value;
                if (p.id == "ON") details.opening = value;
                if (p.id == "RU") details.rule = RuleOf(value);
            }
        }
        if (setup && !tree_.SetSetup(black, white)) {
            return Failed(
                properties.front().offset,
                "the set-up stones are not Black's and White's in turn, or repeat a point");
        }
        if (move != nullptr && !TakeMove(*move, node)) return false;
        if (!comment.empty()) {
            std::string joined = tree_.comment(node);
            if (!joined.empty()) joined += '\n';
            tree_.SetComment(node, joined + comment);
        }
        return true;
    }

    bool TakeMove(const Property& p, TreeNode& node) {
        const std::size_t offset = p.valueOffsets.front();
        if (p.values.size() != 1) return Failed(offset, "a move with more than one point");
        const std::string& value = p.values.front();
        if (value.empty() || value == "tt") return Failed(offset, "a pass");
        const MoveCode m = PointOf(value);
        if (m == kNoPoint) {
            return Failed(offset,
                          "\"" + value.substr(0, 8) + "\" is no point of the 15 x 15 board");
        }
        const bool blackToPlay =
            (tree_.setupBlack().size() + tree_.setupWhite().size() + tree_.depth(node)) % 2 == 0;
        if ((p.id == "B") != blackToPlay) {
            return Failed(p.offset, blackToPlay ? "White moves where Black is to play"
                                                : "Black moves where White is to play");
        }
        const TreeNode child = tree_.AddMove(node, m);
        if (child == kNoNode) {
            if (tree_.size() >= kMaxTreeNodes) return Failed(p.offset, "too many moves");
            return Failed(offset, MoveName(m) + " stands already on the board");
        }
        node = child;
        return true;
    }

    std::string_view text_;
    const std::string& source_;
    std::size_t at_ = 0;
    bool seenRoot_ = false;
    GameTree tree_;
    TreeRead failure_;
};

std::string Escaped(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        if (c == '\\' || c == ']') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string PointText(MoveCode m) {
    return {static_cast<char>(kFirstPointLetter + MoveColumn(m) - 1),
            static_cast<char>(kFirstPointLetter + kLastRank - MoveRank(m))};
}

void AddText(std::string& out, const char* id, const std::string& value) {
    if (!value.empty()) out += std::string(id) + "[" + Escaped(value) + "]";
}

const char* RuleText(RecordRule rule) {
    switch (rule) {
        case RecordRule::kFreestyle:
            return "Freestyle";
        case RecordRule::kStandard:
            return "Standard";
        case RecordRule::kRenju:
            return "Renju";
        case RecordRule::kUnknown:
            break;
    }
    return "";
}

void AddMoveNode(std::string& out, const GameTree& tree, TreeNode node) {
    out += tree.IsBlackMove(node) ? ";B[" : ";W[";
    out += PointText(tree.move(node)) + "]";
    AddText(out, "C", tree.comment(node));
}

// The moves after `node`: one continuation in sequence, several each in brackets.
void AddContinuations(std::string& out, const GameTree& tree, TreeNode node) {
    while (tree.children(node).size() == 1) {
        node = tree.children(node).front();
        AddMoveNode(out, tree, node);
    }
    for (TreeNode child : tree.children(node)) {
        out += "\n(";
        AddMoveNode(out, tree, child);
        AddContinuations(out, tree, child);
        out += ")";
    }
}

}  // namespace

TreeRead ReadSgf(std::string_view text, const std::string& source) {
    return SgfReader(text, source).Run();
}

std::string WriteSgf(const GameTree& tree) {
    const GameDetails& details = tree.details();
    std::string out = "(;FF[4]GM[4]SZ[15]";
    AddText(out, "PB", details.black);
    AddText(out, "PW", details.white);
    AddText(out, "DT", details.date);
    AddText(out, "EV", details.event);
    AddText(out, "RE", details.result);
    AddText(out, "RU", RuleText(details.rule));
    AddText(out, "ON", details.opening);
    if (!tree.setupBlack().empty()) out += "AB";
    for (MoveCode m : tree.setupBlack()) out += "[" + PointText(m) + "]";
    if (!tree.setupWhite().empty()) out += "AW";
    for (MoveCode m : tree.setupWhite()) out += "[" + PointText(m) + "]";
    AddText(out, "C", tree.comment(kRootNode));
    AddContinuations(out, tree, kRootNode);
    out += ")\n";
    return out;
}

}  // namespace quintara
