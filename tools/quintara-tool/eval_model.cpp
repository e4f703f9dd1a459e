#include "eval_model.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace quintara::tool {

std::vector<double> EvalModel::FromTable(const strong::EvalTable& table) {
    std::vector<double> w(kParameters, 0.0);
    for (int variant = 0; variant < strong::kCombineVariantCount; ++variant) {
        for (int code = 0; code < strong::kCellCodeCount; ++code) {
            for (int column = 0; column < 2; ++column) {
                w[CellParameter(variant, code, column)] = table.cell[variant][code][column];
            }
        }
    }
    for (int us = 0; us < strong::kThreatStates; ++us) {
        for (int them = 0; them < strong::kThreatStates; ++them) {
            w[kCellParameters + us * strong::kThreatStates + them] = table.threat[us][them];
        }
    }
    return w;
}

bool EvalModel::ToTable(const std::vector<double>& w, strong::EvalTable* table) {
    const auto fit = [](double x, std::int16_t* out) {
        const long v = std::lround(x);
        if (v < std::numeric_limits<std::int16_t>::min() ||
            v > std::numeric_limits<std::int16_t>::max()) {
            return false;
        }
        *out = static_cast<std::int16_t>(v);
        return true;
    };
    for (int variant = 0; variant < strong::kCombineVariantCount; ++variant) {
        for (int code = 0; code < strong::kCellCodeCount; ++code) {
            for (int column = 0; column < 2; ++column) {
                if (!fit(w[CellParameter(variant, code, column)],
                         &table->cell[variant][code][column])) {
                    return false;
                }
            }
        }
    }
    for (int us = 0; us < strong::kThreatStates; ++us) {
        for (int them = 0; them < strong::kThreatStates; ++them) {
            if (!fit(w[kCellParameters + us * strong::kThreatStates + them],
                     &table->threat[us][them])) {
                return false;
            }
        }
    }
    return true;
}

std::string EvalModel::Source(const strong::EvalTable& table, const std::string& origin) {
    static const char kClassNames[] = "0123456789ABC";
    std::string text =
        "// The strong engine's evaluation table, as `quintara-tool tune` fitted it:\n// " +
        origin +
        "\n// docs/strong-engine.md explains the table; this file is data.\n"
        "#include \"strong/eval_table.h\"\n\n"
        "namespace quintara::strong {\n\n"
        "// clang-format off\n"
        "extern const EvalTable kLearnedEvalTable = {\n"
        "    .cell = {\n";
    char line[200];
    for (int variant = 0; variant < strong::kCombineVariantCount; ++variant) {
        text += variant == 0 ? "        {  // every colour but Black under Renju\n"
                             : "        {  // Black under Renju\n";
        for (int code = 0; code < strong::kCellCodeCount; ++code) {
            const auto& k = strong::CellCodeClasses()[code];
            std::snprintf(line, sizeof line, "            {%6d, %6d},  // %c%c%c%c %d\n",
                          table.cell[variant][code][0], table.cell[variant][code][1],
                          kClassNames[k[0]], kClassNames[k[1]], kClassNames[k[2]],
                          kClassNames[k[3]],
                          static_cast<int>(strong::CellCodeCategory(
                              static_cast<strong::CombineVariant>(variant), code)));
            text += line;
        }
        text += "        },\n";
    }
    text += "    },\n    .threat = {\n";
    for (int us = 0; us < strong::kThreatStates; ++us) {
        text += "        {";
        for (int them = 0; them < strong::kThreatStates; ++them) {
            std::snprintf(line, sizeof line, "%s%d", them == 0 ? "" : ", ", table.threat[us][them]);
            text += line;
        }
        text += "},\n";
    }
    text += "    },\n};\n// clang-format on\n\n}  // namespace quintara::strong\n";
    return text;
}

}  // namespace quintara::tool
