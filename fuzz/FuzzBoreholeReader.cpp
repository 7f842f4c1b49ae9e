// Any bytes as borehole files. The first byte picks the decimal separator ("." or
// ","), whether the rest is split at its first "\f" into a holes table and a layer
// table, and the estimate. Reading gives boreholes or a BoreholeFileError, never
// anything else; every hole read has layers whose bottoms increase; and a pile on
// each hole finds a tip by the rule: an intact one keeps nothing but bearing rock
// between its rock top and the bottom of its check zone.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ground/BoreholeFile.h"
#include "ground/TipSolver.h"

using namespace rokal;

namespace {

void CheckHoles(const BoreholeSet& set) {
    for (const Borehole& hole : set.Holes()) {
        if (hole.layers.empty()) {
            std::abort();
        }
        for (std::size_t i = 0; i < hole.layers.size(); ++i) {
            if (hole.layers[i].bottom <= hole.LayerTop(i)) {
                std::abort();
            }
        }
    }
}

void CheckTips(const std::shared_ptr<const BoreholeSet>& set, EstimateMethod method) {
    TipSettings settings;
    settings.estimate = method;
    std::unique_ptr<TipSolver> solver;
    try {
        solver = std::make_unique<TipSolver>(set, settings);
    } catch (const BoreholeFileError&) {
        return;  // coordinates too far apart to compare exactly
    }
    const std::size_t count = std::min<std::size_t>(set->Size(), 20);
    for (std::size_t i = 0; i < count; ++i) {
        const Borehole& hole = (*set)[i];
        PileSite site;
        site.x = hole.x + Decimal(1);
        site.y = hole.y;
        site.top = hole.collar;
        const PileTip tip = solver->Solve(site, Decimal(800), Decimal(12, 1));
        if (tip.status != TipStatus::Intact || !tip.errors.empty() || !tip.governing) {
            continue;
        }
        const Borehole& governing = (*set)[tip.holes[*tip.governing].hole];
        const Decimal top = governing.collar - *tip.rockTop;
        const Decimal bottom = governing.collar - *tip.zoneBottom;
        for (std::size_t l = 0; l < governing.layers.size(); ++l) {
            if (governing.LayerTop(l) < bottom && governing.layers[l].bottom > top &&
                !settings.bearing.Holds(governing.layers[l].kind)) {
                std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    BoreholeReading reading;
    reading.decimalSeparator = (data[0] & 1) != 0 ? u',' : u'.';
    const bool split = (data[0] & 2) != 0;
    const auto method = static_cast<EstimateMethod>((data[0] >> 2) % 3);
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::optional<BoreholeBytes> holes;
    const std::size_t mark = bytes.find('\f');
    if (split && mark != std::string::npos) {
        holes = BoreholeBytes{bytes.substr(0, mark), u"钻孔.csv"};
        bytes.erase(0, mark + 1);
    }
    std::shared_ptr<const BoreholeSet> set;
    try {
        set = std::make_shared<const BoreholeSet>(
            ParseBoreholes({std::move(bytes), u"分层.csv"}, std::move(holes), reading));
    } catch (const BoreholeFileError&) {
        return 0;
    }
    CheckHoles(*set);
    CheckTips(set, method);
    return 0;
}
