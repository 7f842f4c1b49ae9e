#pragma once

#include <string>
#include <vector>

#include "ground/Borehole.h"
#include "ground/PileTip.h"
#include "ground/TipSettings.h"
#include "schedule/AddedResults.h"

namespace rokal {

// What the outputs write about a pile's tip. Elevations, lengths and volumes are
// the exact decimals with at least two places ("1021.45", "23.60", "1021.455").

// The columns the results files gain: 孔号(依据), 岩面标高, 桩底标高, 桩长,
// 实际嵌岩深度, 核查区底标高, 核查结果, 穿越溶洞(个/m), 混凝土(m³), 建议桩底标高,
// 建议桩长, 桩底说明.
const std::vector<AddedColumn>& TipColumns();

// The texts of those columns for one pile, in their order.
struct TipTexts {
    std::u16string holes;  // "ZK12", "ZK12、ZK13"
    std::u16string rockTop;
    std::u16string tip;
    std::u16string length;
    std::u16string socket;
    std::u16string zoneBottom;
    // 完整, 需补钻至 23.60 m, 未揭露持力层, 推估, 推估（暂定）, 未揭露持力层（推估）.
    std::u16string verdict;
    std::u16string caves;  // "2/3.40", "0"
    std::u16string concrete;
    std::u16string proposedTip;
    std::u16string proposedLength;
    std::u16string notes;  // errors and warnings, "；" between them
};

// The texts of a pile's tip, numbers with the run's decimal separator; proposed is
// the tip with design's proposed socket (null for none).
TipTexts FormatTip(const PileTip& tip, const PileTip* proposed, const BoreholeSet& holes,
                   const TipSettings& settings, char16_t separator = u'.');

// Why a pile fails, one line a hole: "ZK12 孔深 18.40 m 不足，需钻至 23.60 m",
// "ZK13 孔深 15.00 m 未揭露持力层（终孔于溶洞）"; empty for a pile that does not.
std::vector<std::u16string> TipFailures(const PileTip& tip, const BoreholeSet& holes,
                                        char16_t separator = u'.');

// The warnings that leave the verdict as it is: a nearest hole beyond the limit, a
// named hole far from the pile, a rock-top spread beyond the limit, a least frk
// below the row's, a provisional estimate, a place outside the holes' hull.
std::vector<std::u16string> TipWarnings(const PileTip& tip, const BoreholeSet& holes,
                                        const TipSettings& settings, char16_t separator = u'.');

// The errors of the pile's site cells, each with its column: "孔号：钻孔 ZK99 不在钻孔资料中".
std::vector<std::u16string> TipErrors(const PileTip& tip);

// The pile's "tip" member of the results JSON, as JSON text ("null" for a pile
// without a tip or an error): mode, status, holes, governingHole, the exact
// decimals as strings (rockTop, tip, zoneBottom, length, socket,
// requiredHoleDepth, caveHeight, spread, concreteVolume), cavesCrossed,
// provisional, outsideHull, the flags, each hole's result, the proposal and the
// errors.
std::string TipJson(const PileTip& tip, const PileTip* proposed, const BoreholeSet& holes);

// Everything the results files add for one pile; the JSON member (its decimals
// always with ".") only when asked for, since it is the costliest part.
AddedResults TipResults(const PileTip& tip, const PileTip* proposed, const BoreholeSet& holes,
                        const TipSettings& settings, bool withJson = true,
                        char16_t separator = u'.');

}  // namespace rokal
