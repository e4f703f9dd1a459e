#include "records/record_commands.h"

#include <optional>
#include <string>

#include "records/record_file.h"

namespace quintara {
namespace {

constexpr const char* kPromptCaption = "提示";
constexpr const char* kNothingToSaveText = "没有棋谱输入";
constexpr const char* kSaveFailedText = "保存文件错";
constexpr const char* kContinueQuestion = "是否继续本谱？";
constexpr const char* kSaveBeforeNewGameQuestion = "进行新棋局之前是否保存棋局？";
constexpr const char* kSaveOnCloseQuestion = "保存当前棋谱？";
constexpr const char* kSaveOnCloseCaption = "尚未保存棋谱";
constexpr const char* kOverwriteQuestion = "将冲掉当前棋谱，是否继续？";
constexpr const char* kOpenFailedText = "文件打开错";
constexpr const char* kBadRecordText = "谱文件不正确";
constexpr const char* kNoStonesText = "没有谱输入";

// The options in force while a record loads: the computer never moves by
// itself, shows no move notice, and Black's forbidden moves are not questioned.
constexpr GameOptions kLoadingOptions{kComputerNeverMoves, 0, 1};

}  // namespace

RecordCommands::RecordCommands(GameFlow& flow, GameWindow& window) : flow_(flow), window_(window) {}

int RecordCommands::SaveRecord(bool ask) {
    if (flow_.busy()) return 0;
    if (flow_.record().recordLength < 1) {
        window_.ShowMessage(kNothingToSaveText);
        return 0;
    }
    const std::optional<std::string> path = window_.ChooseSaveFile();
    if (!path) return 0;
    if (!WriteRecordFile(*path, FormatRecord(flow_.record()))) {
        window_.ShowMessage(kSaveFailedText);
        return 0;
    }
    if (ask && !window_.AskOkCancel(kContinueQuestion, kPromptCaption)) flow_.NewGame();
    return 1;
}

void RecordCommands::NewGameCommand() {
    if (flow_.busy()) return;
    if (flow_.record().recordLength > 0 &&
        window_.AskOkCancel(kSaveBeforeNewGameQuestion, kPromptCaption)) {
        SaveRecord(false);
    }
    flow_.NewGame();
}

bool RecordCommands::CloseQuery() {
    if (!flow_.CanClose()) return false;
    if (flow_.record().recordLength >= 1 &&
        window_.AskOkCancel(kSaveOnCloseQuestion, kSaveOnCloseCaption)) {
        SaveRecord(false);
    }
    return true;
}

int RecordCommands::LoadCommand() {
    if (flow_.busy()) return 0;
    const GameOptions kept = flow_.options();
    flow_.SetOptions(kLoadingOptions);
    const int result = LoadRecord();
    flow_.SetOptions(kept);
    return result;
}

int RecordCommands::LoadRecord() {
    if (flow_.record().recordLength > 0 &&
        !window_.AskOkCancel(kOverwriteQuestion, kPromptCaption)) {
        return 0;
    }
    // The game is cleared before the file is chosen: a cancelled dialog leaves
    // the empty board.
    flow_.NewGame();
    const std::optional<std::string> path = window_.ChooseOpenFile();
    if (!path) return 0;
    const RecordFileText file = ReadRecordFile(*path);
    if (file.status != RecordReadStatus::kRead) {
        window_.ShowMessage(file.status == RecordReadStatus::kTooLarge ? kBadRecordText
                                                                       : kOpenFailedText);
        return 0;
    }

    flow_.SetInteractive(false);
    window_.SetThinkingClock(false);  // no thinking clock during a load
    bool toldOccupied = false;
    RecordTokenReader reader(file.text);
    while (const std::optional<std::string_view> token = reader.Next()) {
        const MoveCode move = ParseRecordToken(*token);
        if (move == kNoPoint) {
            flow_.SetInteractive(true);
            window_.ShowMessage(kBadRecordText);
            return 0;
        }
        // After a five the rest of the file is only checked.
        if (flow_.gameOver()) continue;
        // The flow tells of the first repeated point; later repeats are skipped
        // without a box each.
        if (toldOccupied && flow_.record().HasStone(move)) continue;
        if (flow_.PlaceStone(move) == -1) toldOccupied = true;
    }
    flow_.SetInteractive(true);

    if (flow_.record().moveCount == 0) {
        window_.ShowMessage(kNoStonesText);
        return 0;
    }
    return 1;
}

}  // namespace quintara
