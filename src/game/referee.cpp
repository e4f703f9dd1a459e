#include "game/referee.h"

#include <string>

#include "engine/types.h"

namespace quintara {
namespace {

constexpr const char* kBlackWord = "黑";
constexpr const char* kWhiteWord = "白";

// Words of the shapes; the three building shapes end in a space so that they can
// follow one another on the panel.
constexpr const char* kFiveText = "赢了（成5子了)";
constexpr const char* kOpenFourText = "活四了 ";
constexpr const char* kFourText = "成四了 ";
constexpr const char* kThreeText = "活三了 ";
constexpr const char* kDoubleThreeText = "双三了";
constexpr const char* kDoubleFourText = "双四了";
constexpr const char* kOverlineText = "长连了";

constexpr const char* kForbiddenQuestion = "黑棋是否要走禁手？";
constexpr const char* kForbiddenCaption = "黑棋当前走禁手";
constexpr const char* kForbiddenLossText = "黑棋禁手负，白胜";

constexpr const char* kMoveNumberPrefix = "第";
constexpr const char* kMoveNumberSuffix = "手";

// Black's stones are the odd-numbered ones.
bool IsBlackCount(int stoneCount) {
    return stoneCount % 2 != 0;
}

// The side of the stone that brought the count to `stoneCount`.
std::string ColourWord(int stoneCount) {
    return IsBlackCount(stoneCount) ? kBlackWord : kWhiteWord;
}

bool Has(int flags, VerdictFlags bit) {
    return (flags & bit) != 0;
}

}  // namespace

RefereeOutcome AnnounceVerdict(GameWindow& window, int verdictFlags, bool ruleEnforced,
                               int stoneCount) {
    const std::string colour = ColourWord(stoneCount);
    if (Has(verdictFlags, kMadeFive)) {
        window.SetPanelText(kPanelVerdict, colour + kFiveText);
        return RefereeOutcome::Five;
    }

    // Later checks replace or extend what earlier ones wrote, so the last
    // forbidden shape found names the stone.
    std::string text;
    if (Has(verdictFlags, kMadeOpenFour)) text = colour + kOpenFourText;
    if (Has(verdictFlags, kMadeFour)) text += colour + kFourText;
    if (Has(verdictFlags, kMadeThree)) text += colour + kThreeText;
    if (Has(verdictFlags, kMadeDoubleThree)) text = colour + kDoubleThreeText;
    if (Has(verdictFlags, kMadeDoubleFour)) text = colour + kDoubleFourText;
    if (Has(verdictFlags, kMadeOverline)) text = colour + kOverlineText;
    window.SetPanelText(kPanelVerdict, text);

    const bool forbidden = Has(verdictFlags, kForbiddenShapes);
    if (!forbidden || !ruleEnforced || !IsBlackCount(stoneCount)) return RefereeOutcome::PlayOn;

    if (window.AskOkCancel(kForbiddenQuestion, kForbiddenCaption)) {
        window.SetPanelText(kPanelVerdict, kForbiddenLossText);
        return RefereeOutcome::ForbiddenLoss;
    }
    return RefereeOutcome::ForbiddenWithdrawn;
}

void ShowMoveNumber(GameWindow& window, int stoneCount) {
    std::string text;
    if (stoneCount > 0) {
        text = ColourWord(stoneCount) + kMoveNumberPrefix + std::to_string(stoneCount) +
               kMoveNumberSuffix;
    }
    window.SetPanelText(kPanelMoveNumber, text);
    window.SetPanelText(kPanelPointer, "");
}

}  // namespace quintara
