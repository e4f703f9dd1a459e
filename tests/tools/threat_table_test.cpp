#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

#include "generated_tables.h"
#include "line.h"
#include "threat_rule.h"

namespace quintara {
namespace {

std::map<int, int> CodeCounts(const Table& table) {
    std::map<int, int> counts;
    for (const std::uint8_t code : table) ++counts[code];
    return counts;
}

TEST(ThreatTableTest, CodeCountsOverAllKeys) {
    struct Row {
        ThreatCode code;
        int dict4;
        int dict5;
    };
    const Row rows[] = {
        {kThreatForbidden, 5'377, 0},    {kThreatFive, 11'520, 16'384},
        {kThreatOpenFour, 2'304, 5'008}, {kThreatFourPlus, 1'206, 2'144},
        {kThreatFour, 39'240, 49'280},   {0x00, 923'202, 895'232},
    };
    const auto counts4 = CodeCounts(ThreatTable4());
    const auto counts5 = CodeCounts(ThreatTable5());
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << int{row.code});
        EXPECT_EQ(counts4.contains(row.code) ? counts4.at(row.code) : 0, row.dict4);
        EXPECT_EQ(counts5.contains(row.code) ? counts5.at(row.code) : 0, row.dict5);
    }
}

TEST(ThreatTableTest, OnlyTheKnownCombinationsOccur) {
    const std::set<int> below80 = {0x00, 0x02, 0x03, 0x04, 0x10, 0x12,
                                   0x14, 0x18, 0x30, 0x32, 0x50};
    std::set<int> expected4(below80);
    expected4.erase(0x14);
    expected4.erase(0x32);
    expected4.insert({0x80, 0x90, 0xA0, 0xC0, 0xE0});
    std::set<int> expected5(below80);
    expected5.insert({0x80, 0x90, 0xA0, 0xC0});

    std::set<int> seen4, seen5;
    for (const auto& [code, count] : CodeCounts(ThreatTable4())) seen4.insert(code);
    for (const auto& [code, count] : CodeCounts(ThreatTable5())) seen5.insert(code);
    EXPECT_EQ(seen4, expected4);
    EXPECT_EQ(seen5, expected5);
}

TEST(ThreatTableTest, ForbiddenVariantEdgeCases) {
    struct Case {
        const char* name;
        const char* line;
        ThreatCode dict4;
        ThreatCode dict5;
    };
    const Case cases[] = {
        {"empty line", ".....X.....", 0x00, 0x00},
        {"open four", ".....XXXX..", kThreatOpenFour, kThreatOpenFour},
        {"five", ".....XXXXX.", kThreatFive, kThreatFive},
        {"six is an overline under the rule", "....XXXXXX.", kThreatForbidden, kThreatFive},
        {"two fours in one line", "...X.XXX.X.", kThreatForbidden, kThreatOpenFour},
        {"gap completes six", ".....XXXX.X", kThreatFour, kThreatOpenFour},
        {"open-four point leaves a six-only four", ".....X.XX.X", 0x10, 0x30},
        {"five points not the ends of one four", "..X.XXX.X..", kThreatForbidden, kThreatOpenFour},
        {"blocked open four", "....OXXXX..", kThreatFour, kThreatFour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LineKey key = *ParseLine(c.line);
        EXPECT_EQ(ThreatTable4()[key], c.dict4);
        EXPECT_EQ(ThreatTable5()[key], c.dict5);
    }
}

TEST(ThreatTableTest, OpenFourHasItsTwoEndsAsFivePoints) {
    const LineKey key = *ParseLine(".....XXXX..");
    for (const Table* table : {&ThreatTable4(), &ThreatTable5()}) {
        std::vector<int> fivePoints;
        for (int i = 0; i < kLineLength; ++i) {
            if (i == kLineMiddle || DecodeKey(key)[i] != kCodeEmpty) continue;
            if ((*table)[WithCell(key, i, kCodeOwn)] == kThreatFive) fivePoints.push_back(i);
        }
        EXPECT_EQ(fivePoints, (std::vector<int>{kLineMiddle - 1, kLineMiddle + 4}));
    }
}

TEST(ThreatTableTest, OffBoardAndOpponentAreInterchangeable) {
    for (const Table* table : {&ThreatTable4(), &ThreatTable5()}) {
        for (LineKey key = 0; key < kTableSize; ++key) {
            const LineCells cells = DecodeKey(key);
            for (int i = 0; i < kLineLength; ++i) {
                if (cells[i] != kCodeOffBoard) continue;
                ASSERT_EQ((*table)[WithCell(key, i, kCodeOpponent)], (*table)[key])
                    << RenderKey(key) << " cell " << i;
            }
        }
    }
}

TEST(ThreatRuleTest, MatchesTheTableForKeysNotYetSeen) {
    // A fresh rule solves lines in a different order than the full table run.
    ThreatRule rule(true);
    for (const char* line : {"...X.XXX.X.", ".....XXXX.X", "..X..XX..X.", ".X.XXX.X.O#"}) {
        const LineKey key = *ParseLine(line);
        EXPECT_EQ(rule.Code(key), ThreatTable4()[key]) << line;
    }
}

}  // namespace
}  // namespace quintara
