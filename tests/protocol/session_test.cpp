// Protocol sessions: commands in, answers out, and the game the session holds
// afterwards; errors leave that game as it was.
#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

#include "engine/position.h"
#include "search/search.h"
#include "session_fixture.h"

namespace quintara {
namespace {

// One line sent and what must come back: "" nothing, "<move>" a point, a text
// ending in '*' any answer starting with the text before it, else exactly that.
// In the line sent, '$' stands for the last point answered.
struct Step {
    std::string send;
    std::string expect;
};

struct SessionCase {
    const char* name;
    std::vector<Step> steps;
    // The game's stones afterwards, "x,y" in move order; "?" is the engine's move.
    std::string stones;
};

std::string PointText(CellIndex c) {
    return std::to_string((c - kFirstCell) % kRowStride) + "," +
           std::to_string((c - kFirstCell) / kRowStride);
}

const std::vector<SessionCase> kSessions = {
    {"START plays the 15 board only",
     {{"START 20", "ERROR*"}, {"START", "ERROR*"}, {"START x", "ERROR*"}, {"START 15", "OK"}},
     ""},
    {"a game needs START first",
     {{"BEGIN", "ERROR*"},
      {"TURN 7,7", "ERROR*"},
      {"TAKEBACK 7,7", "ERROR*"},
      {"BOARD", ""},
      {"7,7,2", ""},
      {"DONE", "ERROR*"},
      {"START 15", "OK"}},
     ""},
    {"BEGIN on an empty board takes the centre",
     {{"START 15", "OK"}, {"BEGIN", "7,7"}, {"BEGIN", "ERROR*"}},
     "7,7"},
    {"TURN answers with a move of its own",
     {{"START 15", "OK"}, {"TURN 7,7", "<move>"}, {"TURN 3,3", "<move>"}},
     "7,7 ? 3,3 ?"},
    {"BOARD with as many stones each: we are Black",
     {{"START 15", "OK"}, {"BOARD", ""}, {"7,7,1", ""}, {"8,8,2", ""}, {"DONE", "<move>"}},
     "7,7 8,8 ?"},
    {"BOARD with one stone more for the opponent: we are White",
     {{"START 15", "OK"},
      {"BOARD", ""},
      {"7,7,2", ""},
      {"8,8,1", ""},
      {"6,6,2", ""},
      {"done", "<move>"}},
     "7,7 8,8 6,6 ?"},
    {"BOARD given colour by colour is played alternately",
     {{"START 15", "OK"},
      {"BOARD", ""},
      {"7,7,2", ""},
      {"6,6,2", ""},
      {"8,8,1", ""},
      {"DONE", "<move>"}},
     "7,7 8,8 6,6 ?"},
    {"BOARD skips winning-line marks",
     {{"START 15", "OK"}, {"BOARD", ""}, {"7,7,2", ""}, {"0,0,3", ""}, {"DONE", "<move>"}},
     "7,7 ?"},
    {"a bad BOARD leaves the game as it was",
     {{"START 15", "OK"}, {"BEGIN", "7,7"},   {"BOARD", ""},      {"8,8,1", ""},
      {"DONE", "ERROR*"},  // Black would have moved twice
      {"BOARD", ""},      {"8,8,1", ""},      {"9,9,2", ""},      {"9,9,2", ""},
      {"DONE", "ERROR*"}, {"BOARD", ""},      {"15,0,2", ""},     {"DONE", "ERROR*"},
      {"BOARD", ""},      {"3,3,4", ""},      {"DONE", "ERROR*"}, {"BOARD", ""},
      {"3;3;1", ""},      {"DONE", "ERROR*"}, {"BOARD", ""},      {"3,3", ""},
      {"DONE", "ERROR*"}},
     "7,7"},
    {"a bad TURN leaves the game as it was",
     {{"START 15", "OK"},
      {"BEGIN", "7,7"},
      {"TURN 7,7", "ERROR*"},
      {"TURN 15,0", "ERROR*"},
      {"TURN 0,15", "ERROR*"},
      {"TURN -1,3", "ERROR*"},
      {"TURN 7", "ERROR*"},
      {"TURN 7,8,1", "ERROR*"},
      {"TURN a,b", "ERROR*"},
      {"TURN", "ERROR*"}},
     "7,7"},
    {"TAKEBACK removes the last stone only",
     {{"START 15", "OK"},
      {"BEGIN", "7,7"},
      {"TURN 8,8", "<move>"},
      {"TAKEBACK 8,8", "ERROR*"},
      {"TAKEBACK 0,0", "ERROR*"},
      {"TAKEBACK 15,15", "ERROR*"},
      {"TAKEBACK $", "OK"},
      {"TAKEBACK 8,8", "OK"},
      {"TAKEBACK 7,7", "OK"},
      {"BEGIN", "7,7"}},
     "7,7"},
    {"YXBOARD sets a position without thinking",
     {{"START 15", "OK"},
      {"YXBOARD", ""},
      {"7,7,2", ""},
      {"8,8,1", ""},
      {"6,6,2", ""},
      {"done", ""},
      {"TURN 9,9", "<move>"}},
     "7,7 8,8 6,6 9,9 ?"},
    {"a bad YXBOARD leaves the game as it was",
     {{"START 15", "OK"},
      {"BEGIN", "7,7"},
      {"YXBOARD", ""},
      {"8,8,1", ""},
      {"DONE", "ERROR*"},
      {"YXBOARD", ""},
      {"8,8,1", ""},
      {"8,8,2", ""},
      {"DONE", "ERROR*"}},
     "7,7"},
    {"YXSTOP and YXHASHCLEAR outside a think change nothing",
     {{"START 15", "OK"}, {"BEGIN", "7,7"}, {"YXSTOP", ""}, {"YXHASHCLEAR", ""}, {"yxstop", ""}},
     "7,7"},
    {"RESTART empties the board", {{"START 15", "OK"}, {"BEGIN", "7,7"}, {"RESTART", "OK"}}, ""},
    {"unknown commands are named, empty lines ignored",
     {{"FOO", "UNKNOWN*"}, {"SWAPBOARD", "UNKNOWN*"}, {"", ""}, {"   ", ""}},
     ""},
    {"INFO: keys in any case, unused ones pass, unknown ones named, bad values refused",
     {{"INFO folder /tmp", ""},
      {"INFO evaluate 7,7", ""},
      {"INFO GAME_TYPE 1", ""},
      {"INFO pondering 1", ""},
      {"INFO timeout_trun 5000", "MESSAGE INFO timeout_trun is not a key*"},
      {"INFO", "MESSAGE*"},
      {"INFO Timeout_Turn abc", "ERROR INFO timeout_turn needs a number*"},
      {"INFO max_memory 83886080", ""},
      {"INFO max_memory 8388608", "MESSAGE max_memory 8388608 is below what the engine needs*"},
      {"INFO max_memory 16777216", ""},
      {"INFO timeout_turn abc", "ERROR*"},
      {"INFO timeout_turn -5", "ERROR*"},
      {"INFO level 7", "ERROR*"},
      {"INFO level -1", "ERROR*"},
      {"INFO level x", "ERROR*"},
      {"INFO thread_num -2", "ERROR*"},
      {"INFO thread_num 100000", "MESSAGE thread_num 100000 is more than the *"},
      {"INFO rule", "ERROR*"},
      {"INFO rule 8", "MESSAGE*"}},
     ""},
    {"ABOUT",
     {{"ABOUT", "name=\"Quintara\", version=\"" + std::string(QUINTARA_VERSION) +
                    "\", author=\"The Quintara developers\", country=\"-\""}},
     ""},
};

TEST_F(SessionTest, Sessions) {
    const std::regex point("(\\d+),(\\d+)");
    for (const SessionCase& c : kSessions) {
        SCOPED_TRACE(c.name);
        NewSession(kDefaultTick);
        Send({"INFO timeout_turn 0"});  // the fastest thinks
        std::string lastPoint;
        std::vector<std::string> engineMoves;
        for (const Step& step : c.steps) {
            std::string line = step.send;
            if (const auto at = line.find('$'); at != std::string::npos) {
                line.replace(at, 1, lastPoint);
            }
            const std::vector<std::string> answers = Send({line});
            SCOPED_TRACE("sent '" + line + "'");
            if (step.expect.empty()) {
                EXPECT_TRUE(answers.empty()) << answers.front();
                continue;
            }
            ASSERT_EQ(answers.size(), 1u);
            const std::string& answer = answers.front();
            if (step.expect == "<move>") {
                EXPECT_TRUE(std::regex_match(answer, point)) << answer;
                lastPoint = answer;
                engineMoves.push_back(answer);
            } else if (step.expect.back() == '*') {
                EXPECT_EQ(answer.rfind(step.expect.substr(0, step.expect.size() - 1), 0), 0u)
                    << answer;
            } else {
                EXPECT_EQ(answer, step.expect);
                if (std::regex_match(answer, point)) lastPoint = answer;
            }
        }
        std::vector<std::string> stones;
        for (const CellIndex cell : session_->Moves()) stones.push_back(PointText(cell));
        std::istringstream expected(c.stones);
        std::size_t i = 0;
        std::size_t engineMove = 0;
        for (std::string want; expected >> want; ++i) {
            ASSERT_LT(i, stones.size()) << "missing stone " << want;
            if (want == "?") want = engineMoves.at(engineMove++);
            EXPECT_EQ(stones[i], want) << "stone " << i;
        }
        EXPECT_EQ(i, stones.size()) << "more stones than expected";
        std::vector<std::string> sorted = stones;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
            << "a point twice";
    }
}

TEST_F(SessionTest, InfoKeysSetTheSession) {
    struct RuleCase {
        const char* value;
        Rule rule;
    };
    for (const RuleCase& r : {RuleCase{"0", Rule::kFreeStyle}, RuleCase{"1", Rule::kStandard},
                              RuleCase{"2", Rule::kRenju}, RuleCase{"4", Rule::kRenju},
                              RuleCase{"5", Rule::kRenju}, RuleCase{"8", Rule::kFreeStyle},
                              RuleCase{"9", Rule::kStandard}, RuleCase{"12", Rule::kRenju}}) {
        Send({std::string("INFO rule ") + r.value});
        EXPECT_EQ(session_->GetRule(), r.rule) << "rule " << r.value;
        EXPECT_EQ(session_->RuleOn(), r.rule == Rule::kRenju) << "rule " << r.value;
    }
    EXPECT_EQ(session_->Level(), kStrongLevel);
    Send({"INFO level 3"});
    EXPECT_EQ(session_->Level(), 3);
    Send({"INFO level 7"});
    EXPECT_EQ(session_->Level(), 3) << "a refused level keeps the old one";
    Send({"INFO level 6"});
    EXPECT_EQ(session_->Level(), kStrongLevel);

    struct MemoryCase {
        const char* bytes;
        std::size_t hashMiB;
    };
    session_ = std::make_unique<GomocupSession>([] { return 0; }, [](std::string_view) {});
    EXPECT_EQ(session_->HashMiB(), 64u) << "the default hash";
    // Half the limit, and never so much that the engine's floor no longer fits beside it.
    for (const MemoryCase& m :
         {MemoryCase{"83886080", 40}, MemoryCase{"1000", kMinHashMiB},
          MemoryCase{"16777216", kMinHashMiB}, MemoryCase{"25165824", 9},
          MemoryCase{"33554432", 16}, MemoryCase{"68719476736", kMaxHashMiB},
          MemoryCase{"9223372036854775807", kMaxHashMiB}, MemoryCase{"0", 64}}) {
        Send({std::string("INFO max_memory ") + m.bytes});
        EXPECT_EQ(session_->HashMiB(), m.hashMiB) << "max_memory " << m.bytes;
    }
    // hash_size in KiB: whole MiB, rounded down, within the bounds.
    for (const MemoryCase& m :
         {MemoryCase{"32768", 32}, MemoryCase{"33000", 32}, MemoryCase{"100", kMinHashMiB},
          MemoryCase{"99999999", kMaxHashMiB}, MemoryCase{"0", 64}}) {
        Send({std::string("INFO hash_size ") + m.bytes});
        EXPECT_EQ(session_->HashMiB(), m.hashMiB) << "hash_size " << m.bytes;
    }
    EXPECT_EQ(session_->Threads(), 0) << "as many threads as cores";
    Send({"INFO THREAD_NUM 3"});
    EXPECT_EQ(session_->Threads(), 3) << "keys are read in any case";
    Send({"INFO thread_num 100000"});
    EXPECT_EQ(session_->Threads(), kMaxThreads);
    Send({"INFO timeout_turn 5000", "INFO timeout_match 180000", "INFO time_left 170000"});
    EXPECT_EQ(session_->Time().turnLimit, 5000);
    EXPECT_EQ(session_->Time().matchLimit, 180000);
    EXPECT_EQ(session_->Time().timeLeft, 170000);
}

// Every classic level thinks as the game's level does: the same move as Think
// itself, the odd levels under Renju (with the book), the even ones under free
// rules.
TEST_F(SessionTest, ClassicLevelsThinkAsTheGame) {
    for (int level = 0; level < kStrongLevel; ++level) {
        const bool renju = level % 2 == 1;
        SCOPED_TRACE("level " + std::to_string(level) + (renju ? ", Renju" : ", free rules"));
        NewSession(kDefaultTick);
        Send({renju ? "INFO rule 4" : "INFO rule 0", "INFO level " + std::to_string(level),
              "START 15"});
        Send({"BOARD", "7,7,2", "8,8,1", "9,7,2", "6,6,1", "7,9,2", "DONE"});
        ASSERT_EQ(session_->Moves().size(), 6u);
        const std::string answer = PointText(session_->Moves().back());
        ASSERT_FALSE(Reports().empty());
        EXPECT_EQ(Reports().front().rfind("MESSAGE depth 3 score ", 0), 0u)
            << "the classic report starts at horizon 3";

        std::vector<CellIndex> game(session_->Moves().begin(), session_->Moves().end() - 1);
        ClassicEngine classic;
        classic.engine.SelectRuleTables(renju ? 1 : 0);
        for (const CellIndex c : game) classic.engine.MakeMove(c);
        classic.engine.random.Seed(1);
        EXPECT_EQ(PointText(classic.Think(LevelDepth(level), LevelStyle(level))), answer);
    }
}

// The exact-five rule: an overline wins under free rules, for neither colour
// under the standard rule, and for White only under Renju. The engine to move
// ('*' marks the overline point) has a line that only an overline completes
// and the opponent a four: it takes the overline where that wins, and blocks
// the four where it does not.
struct OverlineCase {
    const char* name;
    const char* rule;
    bool engineIsBlack;
    const char* answer;
};

// Black to move: X's row 3 fills only to six, O's row 7 is a four.
const std::vector<std::string> kBlackOverline = {
    "...............", "...............", "...............", "OXXXX*X........", "...............",
    "...............", "...............", "XOOOO..........", "...............", "...............",
    "...............", "...............", "...............", "...............", "..............O"};
// White to move: the colours exchanged, and one Black stone more.
const std::vector<std::string> kWhiteOverline = {
    "...............", "...............", "...............", "XOOOO*O........", "...............",
    "...............", "...............", "OXXXX..........", "...............", "...............",
    "...............", "...............", "...............", "..............X", "..............X"};

const std::vector<OverlineCase> kOverlineCases = {
    {"free rules: Black's overline wins", "0", true, "5,3"},
    {"standard rule: Black's overline does not win", "1", true, "5,7"},
    {"Renju: Black's overline does not win", "4", true, "5,7"},
    {"free rules: White's overline wins", "0", false, "5,3"},
    {"standard rule: White's overline does not win", "1", false, "5,7"},
    {"Renju: White's overline wins", "4", false, "5,3"},
};

TEST_F(SessionTest, AnOverlineWinsAsTheRuleSays) {
    for (const OverlineCase& c : kOverlineCases) {
        SCOPED_TRACE(c.name);
        NewSession(kDefaultTick);
        Send({std::string("INFO rule ") + c.rule, "INFO timeout_turn 0", "START 15"});
        const std::vector<std::string> board =
            BoardCommand(c.engineIsBlack ? kBlackOverline : kWhiteOverline, c.engineIsBlack);
        EXPECT_EQ(Ask(board), c.answer);
    }
}

// Black to move on each board; the engine's answer is taken back before the
// question, so the points are those of the drawn board.
struct ForbidCase {
    const char* name;
    std::vector<std::string> picture;
    const char* renju;
};

const std::vector<ForbidCase> kForbidCases = {
    {"double three",
     {"...........", "...........", "...........", "....X......", "...X.X.....", "....X......",
      "...........", "...........", "...........", "...........", "O.O.O.O...."},
     "FORBID 0404."},
    {"double four",
     {"....O......", "....X......", "....X......", "....X......", "OXXX.......", "...........",
      "...........", "...........", "...........", "...........", "O.O.O.O...."},
     "FORBID 0404."},
    {"overline",
     {"...........", "...........", "...........", "...........", ".XXX.XX....", "...........",
      "...........", "...........", "...........", "...........", "O.O.O.O.O.."},
     "FORBID 0404."},
    // H10 (7,5) reads as two threes line by line, but the row's only straight
    // four would be made at F10 (5,5), itself a double three: only F10 is
    // forbidden.
    {"a false three",
     {"...............", "...............", "...............", "......O.O......", ".....XOXX......",
      "....X.X..O.....", ".....XXOXXO....", "....O.XXOO.....", "......OO......."},
     "FORBID 0505."},
    {"no forbidden shape", {".......", "...X...", "...O..."}, "FORBID ."},
};

TEST_F(SessionTest, ShowForbidListsBlacksForbiddenPointsUnderRenjuOnly) {
    for (const ForbidCase& c : kForbidCases) {
        for (const bool renju : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (renju ? ", Renju" : ", free rules"));
            NewSession(kDefaultTick);
            Send({"INFO timeout_turn 0", renju ? "INFO rule 4" : "INFO rule 0", "START 15"});
            std::vector<std::string> board = BoardCommand(c.picture, true);
            const std::string answer = Ask(board);
            EXPECT_EQ(Ask({"TAKEBACK " + answer}), "OK");
            EXPECT_EQ(Ask({"YXSHOWFORBID"}), renju ? c.renju : "FORBID .");
        }
    }
}

// Answers quote at most a few dozen bytes of what was sent, on one line, however
// long the input.
TEST_F(SessionTest, AnswersQuoteLongInputCut) {
    constexpr std::size_t kLongestAnswer = 100;
    const std::string word(100000, 'w');
    const std::string digits(100000, '7');
    struct EchoCase {
        std::vector<std::string> lines;
        const char* answer;  // how the answer starts
    };
    const EchoCase cases[] = {
        {{word}, "UNKNOWN "},
        {{"TURN " + word}, "ERROR "},
        {{"TURN 7," + digits}, "ERROR "},
        {{"TURN " + std::string(50000, ' ') + "7, " + std::string(50000, ' ') + "77"}, "ERROR "},
        {{"TAKEBACK " + word}, "ERROR "},
        {{"INFO timeout_turn " + word}, "ERROR "},
        {{"BOARD", word, "DONE"}, "ERROR "},
        {{"BOARD", "7,7," + digits, "DONE"}, "ERROR "},
        {{"TURN 7,\x01\x7f"}, "ERROR "},
        {{"\x1b[2J\x07"}, "UNKNOWN "},
    };
    Send({"START 15"});
    for (const EchoCase& c : cases) {
        SCOPED_TRACE(c.lines.front().substr(0, 20));
        const std::string answer = Ask(c.lines);
        EXPECT_EQ(answer.rfind(c.answer, 0), 0u) << answer;
        EXPECT_LE(answer.size(), kLongestAnswer) << answer;
        EXPECT_TRUE(std::none_of(answer.begin(), answer.end(), [](unsigned char ch) {
            return ch < 0x20 || ch == 0x7f;
        })) << answer;
    }
    EXPECT_TRUE(session_->Moves().empty());
}

// A line the reader dropped as too long gets one ERROR; inside a BOARD the
// board is refused at its DONE. Neither changes the game.
TEST_F(SessionTest, ATooLongLineIsOneErrorAndChangesNothing) {
    Send({"INFO timeout_turn 0", "START 15"});
    EXPECT_EQ(Ask({"BEGIN"}), "7,7");
    std::size_t before = output_.size();
    session_->HandleTooLongLine();
    ASSERT_EQ(output_.size(), before + 1);
    EXPECT_EQ(output_.back().rfind("ERROR ", 0), 0u) << output_.back();

    Send({"BOARD", "7,7,1", "8,8,2"});
    before = output_.size();
    session_->HandleTooLongLine();
    EXPECT_EQ(output_.size(), before) << "no answer inside a BOARD";
    const std::string answer = Ask({"DONE"});
    EXPECT_EQ(answer.rfind("ERROR ", 0), 0u) << answer;
    ASSERT_EQ(session_->Moves().size(), 1u);
    EXPECT_EQ(PointText(session_->Moves()[0]), "7,7");
    EXPECT_EQ(session_->ClassicPosition().stoneCount, 1);
}

// Under Renju the strong engine answers a book position from the book, at
// once; under the other rules it searches the same position.
TEST_F(SessionTest, StrongEngineAnswersFromTheBookUnderRenjuOnly) {
    // The book's answers to H8 H9 with Black to move, as x,y.
    const std::set<std::string> answers = {"8,6", "9,9", "9,5", "9,6", "7,8", "8,9",
                                           "8,8", "7,9", "9,7", "9,8", "7,5"};
    for (const bool renju : {true, false}) {
        SCOPED_TRACE(renju ? "renju" : "free-style");
        NewSession(kDefaultTick);
        // Free-style has no book: there a short search answers, as its
        // reports show.
        Send({renju ? "INFO rule 4" : "INFO rule 0", "INFO max_depth 3", "INFO thread_num 1",
              "START 15"});
        ASSERT_EQ(Ask({"BEGIN"}), "7,7");
        const std::string answer = Ask({"TURN 7,6"});
        EXPECT_EQ(Reports().empty(), renju);
        if (renju) {
            EXPECT_TRUE(answers.count(answer)) << answer;
        }
    }
}

// The rule switch replays the game under the other tables.
TEST_F(SessionTest, RuleChangeAppliesToTheGameInProgress) {
    Send({"INFO timeout_turn 0", "INFO rule 0", "START 15"});
    const std::string answer = Ask(BoardCommand(kForbidCases[0].picture, true));
    Ask({"TAKEBACK " + answer});
    EXPECT_EQ(Ask({"YXSHOWFORBID"}), "FORBID .");
    Send({"INFO rule 4"});
    EXPECT_EQ(Ask({"YXSHOWFORBID"}), "FORBID 0404.");
    EXPECT_EQ(session_->ClassicPosition().forbiddenRules, 1);
    EXPECT_EQ(session_->ClassicPosition().stoneCount, static_cast<int>(session_->Moves().size()));
}

}  // namespace
}  // namespace quintara
