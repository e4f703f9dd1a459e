#include "generated_tables.h"

#include "score_rule.h"
#include "threat_rule.h"

namespace quintara {
namespace {

struct ThreatTables {
    Table dict4 = Table(kTableSize);
    Table dict5 = Table(kTableSize);
    ThreatTables() {
        GenerateThreatTable(dict4.data(), true);
        GenerateThreatTable(dict5.data(), false);
    }
};

const ThreatTables& Threats() {
    static const ThreatTables tables;
    return tables;
}

struct ScoreTables {
    Table dict[3] = {Table(kTableSize), Table(kTableSize), Table(kTableSize)};
    ScoreTables() {
        GenerateScoreTables(ThreatTable4().data(), ThreatTable5().data(), dict[0].data(),
                            dict[1].data(), dict[2].data());
    }
};

}  // namespace

const Table& ThreatTable4() {
    return Threats().dict4;
}
const Table& ThreatTable5() {
    return Threats().dict5;
}

const Table& ScoreTable(int number) {
    static const ScoreTables tables;
    return tables.dict[number - 1];
}

}  // namespace quintara
