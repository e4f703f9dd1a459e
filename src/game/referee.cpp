#include "game/referee.h"

#include <string>

#include "engine/game_end.h"
#include "engine/types.h"
#include "game/text.h"

namespace quintara {
namespace {

constexpr const char* kContext = "Referee";

// The side of a stone, the %1 of the texts below.
constexpr const char* kBlackWord = QUINTARA_TRANSLATE_NOOP("Referee", "黑");
constexpr const char* kWhiteWord = QUINTARA_TRANSLATE_NOOP("Referee", "白");

constexpr const char* kFiveText = QUINTARA_TRANSLATE_NOOP("Referee", "%1赢了（成5子了)");

// What a stone builds, by BuildingIndex: the words of the open four, the four and
// the open three it makes, in this order, each naming the side and ending in a
// space so that they can follow one another on the panel.
constexpr int kOpenFourBit = 4;
constexpr int kFourBit = 2;
constexpr int kThreeBit = 1;
constexpr const char* kBuildingTexts[] = {
    "",
    QUINTARA_TRANSLATE_NOOP("Referee", "%1活三了 "),
    QUINTARA_TRANSLATE_NOOP("Referee", "%1成四了 "),
    QUINTARA_TRANSLATE_NOOP("Referee", "%1成四了 %1活三了 "),
    QUINTARA_TRANSLATE_NOOP("Referee", "%1活四了 "),
    QUINTARA_TRANSLATE_NOOP("Referee", "%1活四了 %1活三了 "),
    QUINTARA_TRANSLATE_NOOP("Referee", "%1活四了 %1成四了 "),
    QUINTARA_TRANSLATE_NOOP("Referee", "%1活四了 %1成四了 %1活三了 "),
};

// Black's forbidden shapes; each replaces whatever the panel would say.
constexpr const char* kDoubleThreeText = QUINTARA_TRANSLATE_NOOP("Referee", "%1双三了");
constexpr const char* kDoubleFourText = QUINTARA_TRANSLATE_NOOP("Referee", "%1双四了");
constexpr const char* kOverlineText = QUINTARA_TRANSLATE_NOOP("Referee", "%1长连了");

constexpr const char* kForbiddenQuestion = QUINTARA_TRANSLATE_NOOP("Referee", "黑棋是否要走禁手？");
constexpr const char* kForbiddenCaption = QUINTARA_TRANSLATE_NOOP("Referee", "黑棋当前走禁手");
constexpr const char* kForbiddenLossText = QUINTARA_TRANSLATE_NOOP("Referee", "黑棋禁手负，白胜");

constexpr const char* kMoveNumberText = QUINTARA_TRANSLATE_NOOP("Referee", "%1第%2手");

// Black's stones are the odd-numbered ones.
bool IsBlackCount(int stoneCount) {
    return stoneCount % 2 != 0;
}

// The side of the stone that brought the count to `stoneCount`.
Text ColourWord(int stoneCount) {
    return Text::Marked(kContext, IsBlackCount(stoneCount) ? kBlackWord : kWhiteWord);
}

bool Has(int flags, VerdictFlags bit) {
    return (flags & bit) != 0;
}

// The index into kBuildingTexts of the open four, four and open three in `flags`.
int BuildingIndex(int flags) {
    return (Has(flags, kMadeOpenFour) ? kOpenFourBit : 0) | (Has(flags, kMadeFour) ? kFourBit : 0) |
           (Has(flags, kMadeThree) ? kThreeBit : 0);
}

// The verdict of a stone without five: the last forbidden shape found in the
// order double three, double four, overline names it; without one, what it builds.
Text ShapeText(int flags, const Text& colour) {
    const char* forbidden = nullptr;
    if (Has(flags, kMadeDoubleThree)) forbidden = kDoubleThreeText;
    if (Has(flags, kMadeDoubleFour)) forbidden = kDoubleFourText;
    if (Has(flags, kMadeOverline)) forbidden = kOverlineText;
    if (forbidden != nullptr) return Text::Marked(kContext, forbidden, {colour});
    const int building = BuildingIndex(flags);
    if (building == 0) return Text::Verbatim("");
    return Text::Marked(kContext, kBuildingTexts[building], {colour});
}

}  // namespace

RefereeOutcome AnnounceVerdict(GameWindow& window, int verdictFlags, bool ruleEnforced,
                               int stoneCount, MoveCode stone) {
    const Text colour = ColourWord(stoneCount);
    // The game flow itself ends a full board, after the referee.
    const EndReason end =
        EndOfStone(static_cast<VerdictFlags>(verdictFlags), RuleOfForbiddenRules(ruleEnforced),
                   IsBlackCount(stoneCount) ? Colour::Black : Colour::White, false);
    if (end == EndReason::kFive) {
        window.SetPanelText(kPanelVerdict, Text::Marked(kContext, kFiveText, {colour}));
        return RefereeOutcome::Five;
    }
    window.SetPanelText(kPanelVerdict, ShapeText(verdictFlags, colour));
    if (end == EndReason::kNone) return RefereeOutcome::PlayOn;

    // OK loses the game, so Enter must not: Cancel is the default answer.
    const Question question{Text::Marked(kContext, kForbiddenQuestion),
                            Text::Marked(kContext, kForbiddenCaption), stone, true};
    if (window.AskOkCancel(question)) {
        window.SetPanelText(kPanelVerdict, Text::Marked(kContext, kForbiddenLossText));
        return RefereeOutcome::ForbiddenLoss;
    }
    return RefereeOutcome::ForbiddenWithdrawn;
}

void ShowMoveNumber(GameWindow& window, int stoneCount) {
    Text text = Text::Verbatim("");
    if (stoneCount > 0) {
        text = Text::Marked(kContext, kMoveNumberText,
                            {ColourWord(stoneCount), Text::Verbatim(std::to_string(stoneCount))});
    }
    window.SetPanelText(kPanelMoveNumber, text);
    window.SetPanelText(kPanelPointer, Text::Verbatim(""));
}

}  // namespace quintara
