// The tactics fixtures of the strong engine: positions with a forced win by
// continuous fours (VCF) or by fours and threes (VCT) for the side to move,
// with both colours under the three rules, and Renju traps. The wins were
// found by the engine's solvers and are checked by the tests' plain solver.
#pragma once

#include "board_fixture.h"

namespace quintara::strong {

// A table of positions, each with the answer the solvers must give for its side to move. The
// solver tests walk the whole list and set each board up under its own rule. The kind then decides
// which solver runs and what counts as right, and plies bounds the length of a win by fours. The
// last four entries are two pairs: the same stones and side to move under Renju and then
// free-style, so that only the rule can change the answer. An edit to one board of a pair has to
// be made in the other too.
enum TacticKind {
    // A shorter win than plies passes and a longer one fails. The plain solver then checks the
    // first move with (vcf - 3) / 2 as its limit, so a win in 9 plies gives it 3. The line is also
    // played out to its five in a test of its own.
    kVcf,    // a win by continuous fours
    // Vcf must return 0 here before Vct is tried, so a board that also wins by fours alone fails
    // the test. Both the depth-first and the proof-number search must then find a win.
    kVct,    // a win by fours and threes, and no win by fours alone
    // The plain solver must agree within its own depth of 5. Vct is not run on these boards, so
    // the kind leaves open whether fours and threes would win.
    kNoVcf,  // no win by continuous fours
};

// A plain aggregate filled by position: the entries below depend on the order of these fields.
struct TacticCase {
    // Only a label for the failure trace. Two entries share the same text, so it cannot serve as a
    // key.
    const char* name;
    Rule rule;
    // The attacker: the kind speaks of this side's win and says nothing of what the other side
    // could do.
    Colour toMove;
    TacticKind kind;
    // Both sides' moves count, so a win has an odd length: 9 plies are five attacking moves and
    // four replies. Only kVcf cases are compared with it; for kVct it is a record, and kNoVcf
    // entries hold 0.
    int plies;  // the length of the win the solvers found, to the five
    // Fifteen strings of fifteen characters, x for Black and o for White, from row 15 down to row
    // 1 and from column A. The seventh character of the seventh string is therefore G9. In the
    // last pair White's I7, J6 and K5 run down to the right from there, and the * between them and
    // G9 is H8.
    Board board;
};

// The list is built on the first call, not before main, so it does not depend on the order in
// which other files' globals are set up. Being inline, the function shares one list among all the
// files that include it.
inline const std::vector<TacticCase>& TacticCases() {
    // The first entry must stay a win by fours that one node cannot find: the node budget test
    // takes front() and expects 0 from Vcf(1), then a win with the full budget. Every kVct entry
    // must be solvable at depth 6 within 2,000,000 nodes, and must fail with a proof tree of size
    // 1.
    static const std::vector<TacticCase> cases = {
        {"free-style, Black: VCF in 9 plies", Rule::kFreeStyle, Colour::Black, kVcf, 9,
         Board{"...............", "...............", "...............", "...............",
               "...............", "...............", ".......o.......", "........xo.....",
               "....o.x.ox.o...", ".....oo.oxxx...", "....x.x.ox.....", "........x..o...",
               "...............", "...............", "..............."}},
        {"free-style, White: VCF in 13 plies", Rule::kFreeStyle, Colour::White, kVcf, 13,
         Board{"...............", "...............", "...xx.x........", ".ooxooo........",
               "..oo..xo.......", ".xox.ox.x......", ".xx.oxo........", ".o.oxxoox......",
               "....oxx.x......", ".xox..o........", "..xo.o.........", "...x...........",
               "...xo..........", "...............", "..............."}},
        {"Renju, Black: VCF in 17 plies", Rule::kRenju, Colour::Black, kVcf, 17,
         Board{"...............", "...............", ".......o.......", "......x.x.ox...",
               "......oooxo.o..", ".......xoxxx...", ".....o.oxox....", "......x..x..o..",
               "...............", "...............", "...............", "...............",
               "...............", "...............", "..............."}},
        {"Renju, Black: VCF in 13 plies", Rule::kRenju, Colour::Black, kVcf, 13,
         Board{"...............", "...............", "...............", "...............",
               "...............", ".......x.xo....", "........oxo.o..", "........xoox...",
               ".......xoxxo...", "......ox.xo....", ".......oox.....", "........x......",
               ".........o.x...", "...............", "..............."}},
        {"Renju, White: VCF in 11 plies", Rule::kRenju, Colour::White, kVcf, 11,
         Board{"..xx.x.........", "....ox.........", "...x.ox........", "....oox........",
               ".....o..x......", "......o..o.....", "...............", "...............",
               "...............", "...............", "...............", "...............",
               "...............", "...............", "..............."}},
        {"Renju, White: VCF in 13 plies", Rule::kRenju, Colour::White, kVcf, 13,
         Board{"..x............", "....ox.........", "..o.xoo.ox.....", "....oxo.xxxo...",
               "..oxxxo.xxo....", "...xoox.xoo.o..", "..oxxo..x.ox...", "..xoo...o.x....",
               "...oxx.........", "..x..o.........", "...............", "...............",
               "...............", "...............", "..............."}},
        {"standard, Black: VCF in 21 plies", Rule::kStandard, Colour::Black, kVcf, 21,
         Board{"...............", "...............", "......o........", ".....ooxo......",
               "....oxox.x.....", ".....xxxox.....", ".....xoo.ox....", "....o...ox.....",
               "........x......", "......xo.......", "...............", "...............",
               "...............", "...............", "..............."}},
        {"standard, White: VCF in 37 plies", Rule::kStandard, Colour::White, kVcf, 37,
         Board{"...............", "...............", "...xxxo........", ".ooxoxo........",
               "..oo.oxo.......", ".xoxxoxo.......", "..x.ooxo.o.....", ".o.ox..x.......",
               ".....x...o.....", ".x.xx.x........", "...xo.oo.......", "....oxxx.......",
               "......x........", "...............", "..............."}},
        {"Renju, Black: VCT in 7 plies", Rule::kRenju, Colour::Black, kVct, 7,
         Board{"...............", "............o..", "..........ooxo.", "...........xxo.",
               "..........oxx..", "..........xx...", "..........x.o..", ".........o.....",
               "...............", "...............", "...............", "...............",
               "...............", "...............", "..............."}},
        {"Renju, Black: VCT in 13 plies", Rule::kRenju, Colour::Black, kVct, 13,
         Board{"...............", "...............", "...............", "...............",
               "...o..x........", ".....xox.......", "....xxo........", "...o.o.........",
               "....ox.........", "...............", "...............", "...............",
               "...............", "...............", "..............."}},
        {"Renju, White: VCT in 9 plies", Rule::kRenju, Colour::White, kVct, 9,
         Board{"...............", "...............", "...............", "...............",
               "...............", "...............", "...............", "...............",
               "...............", "...............", ".....o.o.......", "....xoo.xx.....",
               ".....oxx.......", "....xxo........", "..............."}},
        {"Renju, White: VCT in 9 plies", Rule::kRenju, Colour::White, kVct, 9,
         Board{"...............", "...............", "...............", "...............",
               "...............", "...............", "...............", "...............",
               "...............", ".........x.....", "......oxoo.x...", "......xox......",
               "....o.o.x......", "........x......", "..............."}},
        {"free-style, Black: VCT in 13 plies", Rule::kFreeStyle, Colour::Black, kVct, 13,
         Board{"...............", "...............", "...............", "...............",
               "...............", "...............", "...............", ".....o..xo.o...",
               "......xoo.x....", ".......xxxo....", "........xo.....", "...............",
               "...............", "...............", "..............."}},
        {"free-style, White: VCT in 11 plies", Rule::kFreeStyle, Colour::White, kVct, 11,
         Board{"...............", "...............", "...............", "...............",
               "...............", "...............", "......oo.......", ".....oxx.......",
               "....xoxx.......", "....o.ox.x.....", "......o........", "......xo.......",
               ".........xo....", ".........x.....", "..............."}},
        // Renju traps. H8 would be a four-three for Black, but it makes a second
        // three as well: under Renju it is a foul and wins nothing.
        {"Renju trap: Black's four-three on a foul point is no win", Rule::kRenju, Colour::Black,
         kNoVcf, 0,
         Board{"....o.o.o......", "...............", "...............", "...............",
               "...............", ".......x.......", ".......x.......", "...oxxx*.......",
               "......x........", ".....x.........", "...............", "...............",
               "...............", "...............", "o.o.o.........."}},
        {"the same four-three wins in free-style", Rule::kFreeStyle, Colour::Black, kVcf, 5,
         Board{"....o.o.o......", "...............", "...............", "...............",
               "...............", ".......x.......", ".......x.......", "...oxxx*.......",
               "......x........", ".....x.........", "...............", "...............",
               "...............", "...............", "o.o.o.........."}},
        // White's four at G9 leaves one five point, H8, which is a double three
        // for Black: under Renju Black cannot stop the five.
        {"Renju trap: White wins by forcing Black onto a foul", Rule::kRenju, Colour::White, kVcf,
         3,
         Board{"o..............", "...............", "...............", "...............",
               "...............", ".......x.......", ".......x.......", ".....xx*.......",
               "........o......", ".........o.....", "..........o....", "...........x...",
               "...............", "...............", "..............."}},
        {"no foul to force in free-style", Rule::kFreeStyle, Colour::White, kNoVcf, 0,
         Board{"o..............", "...............", "...............", "...............",
               "...............", ".......x.......", ".......x.......", ".....xx*.......",
               "........o......", ".........o.....", "..........o....", "...........x...",
               "...............", "...............", "..............."}},
    };
    // The static list outlives every caller, so a reference to one of its entries may be kept, as
    // the node budget test does.
    return cases;
}

}  // namespace quintara::strong
