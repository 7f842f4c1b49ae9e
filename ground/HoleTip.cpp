#include "ground/HoleTip.h"

namespace rokal {
namespace {

TipInRun TipIn(const Borehole& hole, const BearingRun& run, const PileDemand& demand) {
    TipInRun at;
    at.run = run;
    at.rockTop = hole.collar - run.top;
    at.rawTip = at.rockTop - demand.socket;
    at.tip = SteppedTip(at.rawTip, demand);
    at.tipDepth = hole.collar - at.tip;
    at.zoneBottom = at.tip - demand.zone;
    at.zoneBottomDepth = at.tipDepth + demand.zone;
    return at;
}

}  // namespace

Decimal SteppedTip(const Decimal& rawTip, const PileDemand& demand) {
    if (!demand.top || demand.lengthStep.Sign() <= 0) {
        return rawTip;
    }
    const Decimal steps = Decimal::Divide(*demand.top - rawTip, demand.lengthStep, 0, Rounding::Up);
    return *demand.top - steps * demand.lengthStep;
}

std::vector<BearingRun> BearingRuns(const Borehole& hole, BearingClasses bearing) {
    std::vector<BearingRun> runs;
    bool open = false;
    for (std::size_t i = 0; i < hole.layers.size(); ++i) {
        if (!bearing.Holds(hole.layers[i].kind)) {
            open = false;
            continue;
        }
        if (open) {
            runs.back().last = i;
            runs.back().bottom = hole.layers[i].bottom;
        } else {
            runs.push_back({i, i, hole.LayerTop(i), hole.layers[i].bottom});
            open = true;
        }
    }
    return runs;
}

HoleTip EvaluateHole(const BoreholeSet& holes, std::size_t index, const PileDemand& demand,
                     BearingClasses bearing) {
    const Borehole& hole = holes[index];
    const std::vector<Layer>& layers = hole.layers;
    HoleTip result;
    result.hole = index;
    // Each run of bearing layers in turn, shallowest first.
    for (std::size_t first = 0; first < layers.size();) {
        if (!bearing.Holds(layers[first].kind)) {
            ++first;
            continue;
        }
        std::size_t last = first;
        while (last + 1 < layers.size() && bearing.Holds(layers[last + 1].kind)) {
            ++last;
        }
        const BearingRun run{first, last, hole.LayerTop(first), layers[last].bottom};
        TipInRun at = TipIn(hole, run, demand);
        if (run.bottom >= at.zoneBottomDepth) {
            result.status = HoleStatus::Intact;
            result.at = std::move(at);
            return result;
        }
        std::optional<std::size_t> feature;
        if (last + 1 < layers.size()) {
            feature = last + 1;
        }
        result.passed.push_back({std::move(at), feature});
        first = last + 1;
    }
    if (!result.passed.empty() && result.passed.back().at.run.last + 1 == layers.size()) {
        result.status = HoleStatus::TooShallow;
        result.at = std::move(result.passed.back().at);
        result.passed.pop_back();
        result.requiredDepth = result.at->zoneBottomDepth;
    } else {
        result.status = HoleStatus::NoBearingRock;
    }
    return result;
}

}  // namespace rokal
