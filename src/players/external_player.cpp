#include "players/external_player.h"

#include <utility>
#include <vector>

namespace quintara {

ExternalPlayer::ExternalPlayer(client::EngineConfig config) : config_(std::move(config)) {}

ExternalPlayer::~ExternalPlayer() = default;

pid_t ExternalPlayer::pid() const {
    return client_ ? client_->pid() : -1;
}

CellIndex ExternalPlayer::Think(const PlayerPosition& position, const PlayerLimits& limits,
                                const std::atomic<bool>* stop, const PlayerProgress& progress) {
    error_ = {};
    if (!client_ || !client_->Running() || config_.rule != position.rule) {
        client_.reset();  // ends an engine under another rule before the next starts
        config_.rule = position.rule;
        client_ = std::make_unique<client::EngineClient>(config_);
        if (client::ClientError e = client_->Start()) {
            client_->End();
            error_ = std::move(e);
            return 0;
        }
    }
    client::ThinkLimits sent;
    if (limits.turnTimeMs > 0) sent.turnMs = limits.turnTimeMs;
    if (limits.matchTimeLeftMs > 0) sent.timeLeftMs = limits.matchTimeLeftMs;
    client::ProgressCallback heard;
    if (progress) {
        heard = [&progress](const client::SearchInfo& info) {
            PlayerReport report;
            report.kind = PlayerReport::kIteration;
            report.depth = info.depth.value_or(0);
            report.selectiveDepth = info.selectiveDepth.value_or(0);
            report.score = info.score.value_or(0);
            report.mate = info.mate.value_or(0);
            report.nodes = info.nodes.value_or(0);
            report.nodesPerSecond = info.speed.value_or(0);
            report.timeMs = info.timeMs.value_or(0);
            report.line = info.line;
            progress(report);
        };
    }
    const std::vector<CellIndex> moves(position.moves.begin(), position.moves.end());
    client::ThinkResult result = client_->Think(moves, sent, stop, heard);
    if (result.error) {
        client_->End();  // a bad request leaves the engine running; the next think restarts it
        error_ = std::move(result.error);
        return 0;
    }
    return result.move();
}

}  // namespace quintara
