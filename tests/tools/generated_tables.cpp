#include "generated_tables.h"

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

}  // namespace

const Table& ThreatTable4() {
    return Threats().dict4;
}
const Table& ThreatTable5() {
    return Threats().dict5;
}

}  // namespace quintara
