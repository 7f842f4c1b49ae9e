#include "ground/TipTexts.h"

#include <nlohmann/json.hpp>

#include "report/CodePage.h"

namespace rokal {
namespace {

using nlohmann::ordered_json;

constexpr int kDecimals = 2;
const std::u16string kJoin = u"；";

// A length or an elevation as the tables show it, with the run's decimal separator.
std::u16string M(const Decimal& value, char16_t separator) {
    return value.Text16(separator, kDecimals);
}

std::u16string M(const std::optional<Decimal>& value, char16_t separator) {
    return value ? M(*value, separator) : std::u16string();
}

std::u16string Count(std::size_t n) {
    return Utf8ToUtf16(std::to_string(n));
}

ordered_json J(const std::optional<Decimal>& value) {
    return value ? ordered_json(value->Text(kDecimals)) : ordered_json();
}

const Borehole& HoleOf(const PileTip& tip, std::size_t i, const BoreholeSet& holes) {
    return holes[tip.holes[i].hole];
}

std::u16string HoleIds(const PileTip& tip, const BoreholeSet& holes) {
    std::u16string ids;
    for (std::size_t i = 0; i < tip.holes.size(); ++i) {
        ids += (ids.empty() ? u"" : u"、") + HoleOf(tip, i, holes).id;
    }
    return ids;
}

std::u16string Joined(const std::vector<std::u16string>& parts) {
    std::u16string text;
    for (const std::u16string& part : parts) {
        text += (text.empty() ? u"" : kJoin) + part;
    }
    return text;
}

// "需补钻至 23.60 m" for a pile of one hole, each hole named for several.
std::u16string HoleVerdicts(const PileTip& tip, const BoreholeSet& holes, char16_t separator) {
    std::vector<std::u16string> parts;
    const bool named = tip.holes.size() > 1;
    for (std::size_t i = 0; i < tip.holes.size(); ++i) {
        const HoleTip& hole = tip.holes[i];
        const std::u16string id = named ? HoleOf(tip, i, holes).id + u" " : u"";
        if (hole.status == HoleStatus::TooShallow) {
            parts.push_back(id + u"需补钻至 " + M(*hole.requiredDepth, separator) + u" m");
        } else if (hole.status == HoleStatus::NoBearingRock) {
            parts.push_back(id + u"未揭露持力层");
        }
    }
    return Joined(parts);
}

std::u16string Verdict(const PileTip& tip, const BoreholeSet& holes, char16_t separator) {
    if (tip.mode == TipMode::None || tip.Bad()) {
        return {};
    }
    switch (tip.status) {
        case TipStatus::Intact:
            return u"完整";
        case TipStatus::Estimated:
            return tip.provisional ? u"推估（暂定）" : u"推估";
        case TipStatus::HoleTooShallow:
        case TipStatus::NoBearingRock:
            break;
    }
    if (tip.mode == TipMode::Estimate) {
        return u"未揭露持力层（推估）";
    }
    return HoleVerdicts(tip, holes, separator);
}

const char* StatusKey(TipStatus status) {
    switch (status) {
        case TipStatus::HoleTooShallow:
            return "holeTooShallow";
        case TipStatus::NoBearingRock:
            return "noBearingRock";
        case TipStatus::Estimated:
            return "estimated";
        case TipStatus::Intact:
            break;
    }
    return "intact";
}

const char* HoleStatusKey(HoleStatus status) {
    switch (status) {
        case HoleStatus::TooShallow:
            return "tooShallow";
        case HoleStatus::NoBearingRock:
            return "noBearingRock";
        case HoleStatus::Intact:
            break;
    }
    return "intact";
}

ordered_json HoleResults(const PileTip& tip, const BoreholeSet& holes) {
    ordered_json results = ordered_json::array();
    for (std::size_t i = 0; i < tip.holes.size(); ++i) {
        const HoleTip& hole = tip.holes[i];
        ordered_json json;
        json["id"] = Utf16ToUtf8(HoleOf(tip, i, holes).id);
        json["status"] = HoleStatusKey(hole.status);
        json["depth"] = HoleOf(tip, i, holes).Depth().Text(kDecimals);
        json["rockTop"] = hole.at ? J(hole.at->rockTop) : ordered_json();
        json["tip"] = hole.at ? J(hole.at->tip) : ordered_json();
        json["requiredDepth"] = J(hole.requiredDepth);
        results.push_back(std::move(json));
    }
    return results;
}

ordered_json ErrorsJson(const PileTip& tip) {
    ordered_json errors = ordered_json::array();
    for (const SiteError& error : tip.errors) {
        errors.push_back(
            {{"column", error.column ? ordered_json(Utf16ToUtf8(SiteColumnName(*error.column)))
                                     : ordered_json()},
             {"message", Utf16ToUtf8(error.message)}});
    }
    return errors;
}

ordered_json ProposedJson(const PileTip& proposed) {
    ordered_json json;
    json["status"] = proposed.mode == TipMode::None ? ordered_json() : StatusKey(proposed.status);
    json["socket"] = J(proposed.socket);
    json["tip"] = J(proposed.tip);
    json["length"] = J(proposed.length);
    json["zoneBottom"] = J(proposed.zoneBottom);
    json["concreteVolume"] = J(proposed.concreteVolume);
    return json;
}

}  // namespace

const std::vector<AddedColumn>& TipColumns() {
    using Kind = AddedColumn::Kind;
    static const std::vector<AddedColumn> columns = {
        {u"孔号(依据)", Kind::Text},     {u"岩面标高", Kind::Number},
        {u"桩底标高", Kind::Number},     {u"桩长", Kind::Number},
        {u"实际嵌岩深度", Kind::Number}, {u"核查区底标高", Kind::Number},
        {u"核查结果", Kind::Verdict},    {u"穿越溶洞(个/m)", Kind::Text},
        {u"混凝土(m³)", Kind::Number},   {u"建议桩底标高", Kind::Number},
        {u"建议桩长", Kind::Number},     {u"桩底说明", Kind::Text},
    };
    return columns;
}

TipTexts FormatTip(const PileTip& tip, const PileTip* proposed, const BoreholeSet& holes,
                   const TipSettings& settings, char16_t separator) {
    TipTexts texts;
    std::vector<std::u16string> notes = TipErrors(tip);
    if (tip.mode != TipMode::None && !tip.Bad()) {
        texts.holes = HoleIds(tip, holes);
        texts.rockTop = M(tip.rockTop, separator);
        texts.tip = M(tip.tip, separator);
        texts.length = M(tip.length, separator);
        texts.socket = M(tip.socket, separator);
        texts.zoneBottom = M(tip.zoneBottom, separator);
        texts.verdict = Verdict(tip, holes, separator);
        if (tip.HasTip()) {
            texts.caves = tip.caves.empty()
                              ? u"0"
                              : Count(tip.caves.size()) + u"/" + M(tip.caveHeight, separator);
        }
        texts.concrete = M(tip.concreteVolume, separator);
        for (std::u16string& warning : TipWarnings(tip, holes, settings, separator)) {
            notes.push_back(std::move(warning));
        }
    }
    if (proposed != nullptr && !proposed->Bad()) {
        texts.proposedTip = M(proposed->tip, separator);
        texts.proposedLength = M(proposed->length, separator);
    }
    texts.notes = Joined(notes);
    return texts;
}

std::vector<std::u16string> TipFailures(const PileTip& tip, const BoreholeSet& holes,
                                        char16_t separator) {
    std::vector<std::u16string> lines;
    if (!tip.Fails() || tip.Bad()) {
        return lines;
    }
    const std::u16string lead = tip.mode == TipMode::Estimate ? u"推估所用钻孔 " : u"";
    for (std::size_t i = 0; i < tip.holes.size(); ++i) {
        const HoleTip& hole = tip.holes[i];
        const Borehole& borehole = HoleOf(tip, i, holes);
        const std::u16string depth = u" 孔深 " + M(borehole.Depth(), separator) + u" m ";
        if (hole.status == HoleStatus::TooShallow && tip.mode == TipMode::Hole) {
            lines.push_back(lead + borehole.id + depth + u"不足，需钻至 " +
                            M(*hole.requiredDepth, separator) + u" m");
        } else if (hole.status == HoleStatus::NoBearingRock) {
            lines.push_back(lead + borehole.id + depth + u"未揭露持力层（终孔于" +
                            LayerClassName(borehole.layers.back().kind) + u"）");
        }
    }
    return lines;
}

std::vector<std::u16string> TipWarnings(const PileTip& tip, const BoreholeSet& holes,
                                        const TipSettings& settings, char16_t separator) {
    std::vector<std::u16string> lines;
    const std::u16string limit = settings.nearestLimit.Text16(separator) + u" m";
    if (tip.nearestTooFar && tip.nearestHole) {
        lines.push_back(u"最近的钻孔 " + holes[*tip.nearestHole].id + u" 距桩中心 " +
                        M(*tip.nearestDistance, separator) + u" m，超过 " + limit);
    }
    for (const auto& [hole, distance] : tip.farHoles) {
        lines.push_back(u"钻孔 " + HoleOf(tip, hole, holes).id + u" 距桩中心 " +
                        M(distance, separator) + u" m，超过 " + limit);
    }
    if (tip.outsideHull && tip.nearestHole) {
        lines.push_back(u"桩位在钻孔三角网之外，取最近的钻孔 " + holes[*tip.nearestHole].id +
                        u" 推估");
    }
    if (tip.provisional) {
        std::u16string ids;
        for (std::size_t i = 0; i < tip.holes.size(); ++i) {
            if (tip.holes[i].status == HoleStatus::TooShallow) {
                ids += (ids.empty() ? u"" : u"、") + HoleOf(tip, i, holes).id;
            }
        }
        lines.push_back(u"推估所用钻孔 " + ids + u" 孔深不足，推估桩底为暂定");
    }
    if (tip.spreadTooLarge) {
        lines.push_back(u"所用钻孔的岩面高差 " + M(*tip.spread, separator) + u" m，超过 " +
                        settings.spreadLimit.Text16(separator) + u" m");
    }
    if (tip.frkBelowRow && tip.governing) {
        const Borehole& hole = HoleOf(tip, *tip.governing, holes);
        lines.push_back(u"嵌岩段岩层 frk 最小 " + tip.minFrk->Text16(separator) + u" MPa（" +
                        hole.id + u" 第" + Count(*tip.minFrkLayer + 1) + u"层），小于桩表的 " +
                        tip.rowFrk->Text16(separator) + u" MPa");
    }
    return lines;
}

std::vector<std::u16string> TipErrors(const PileTip& tip) {
    std::vector<std::u16string> lines;
    for (const SiteError& error : tip.errors) {
        lines.push_back((error.column ? SiteColumnName(*error.column) + u"：" : u"") +
                        error.message);
    }
    return lines;
}

std::string TipJson(const PileTip& tip, const PileTip* proposed, const BoreholeSet& holes) {
    if (tip.mode == TipMode::None && !tip.Bad()) {
        return "null";
    }
    ordered_json json;
    const bool found = tip.mode != TipMode::None && !tip.Bad();
    json["mode"] =
        !found ? ordered_json() : ordered_json(tip.mode == TipMode::Hole ? "hole" : "estimate");
    json["status"] = found ? ordered_json(StatusKey(tip.status)) : ordered_json();
    json["method"] = found && tip.mode == TipMode::Estimate
                         ? ordered_json(EstimateMethodKey(tip.method))
                         : ordered_json();
    ordered_json ids = ordered_json::array();
    if (found) {
        for (std::size_t i = 0; i < tip.holes.size(); ++i) {
            ids.push_back(Utf16ToUtf8(HoleOf(tip, i, holes).id));
        }
    }
    json["holes"] = std::move(ids);
    json["governingHole"] = found && tip.governing
                                ? ordered_json(Utf16ToUtf8(HoleOf(tip, *tip.governing, holes).id))
                                : ordered_json();
    json["socketDepth"] = tip.demand.socket.Text(kDecimals);
    json["zone"] = tip.demand.zone.Text(kDecimals);
    json["top"] = J(tip.demand.top);
    json["rockTop"] = J(tip.rockTop);
    json["tip"] = J(tip.tip);
    json["zoneBottom"] = J(tip.zoneBottom);
    json["length"] = J(tip.length);
    json["socket"] = J(tip.socket);
    json["requiredHoleDepth"] = J(tip.requiredHoleDepth);
    json["cavesCrossed"] = tip.caves.size();
    json["caveHeight"] = tip.caveHeight.Text(kDecimals);
    json["spread"] = J(tip.spread);
    json["concreteVolume"] = J(tip.concreteVolume);
    json["provisional"] = tip.provisional;
    json["outsideHull"] = tip.outsideHull;
    json["nearestHole"] =
        tip.nearestHole ? ordered_json(Utf16ToUtf8(holes[*tip.nearestHole].id)) : ordered_json();
    json["nearestDistance"] = J(tip.nearestDistance);
    json["nearestTooFar"] = tip.nearestTooFar;
    ordered_json far = ordered_json::array();
    for (const auto& [hole, distance] : tip.farHoles) {
        far.push_back({{"id", Utf16ToUtf8(HoleOf(tip, hole, holes).id)},
                       {"distance", distance.Text(kDecimals)}});
    }
    json["farHoles"] = std::move(far);
    json["spreadTooLarge"] = tip.spreadTooLarge;
    json["minFrk"] = tip.minFrk ? ordered_json(tip.minFrk->Text()) : ordered_json();
    json["frkBelowRow"] = tip.frkBelowRow;
    json["holeResults"] = found ? HoleResults(tip, holes) : ordered_json::array();
    json["proposed"] = proposed != nullptr ? ProposedJson(*proposed) : ordered_json();
    json["errors"] = ErrorsJson(tip);
    return json.dump();
}

AddedResults TipResults(const PileTip& tip, const PileTip* proposed, const BoreholeSet& holes,
                        const TipSettings& settings, bool withJson, char16_t separator) {
    TipTexts t = FormatTip(tip, proposed, holes, settings, separator);
    AddedResults added;
    added.texts = {std::move(t.holes),       std::move(t.rockTop),        std::move(t.tip),
                   std::move(t.length),      std::move(t.socket),         std::move(t.zoneBottom),
                   std::move(t.verdict),     std::move(t.caves),          std::move(t.concrete),
                   std::move(t.proposedTip), std::move(t.proposedLength), std::move(t.notes)};
    added.jsonName = "tip";
    if (withJson) {
        added.json = TipJson(tip, proposed, holes);
    }
    added.bad = tip.Bad();
    added.fails = tip.Fails();
    if (tip.mode != TipMode::None && !tip.Bad()) {
        added.tone = tip.Fails() ? AddedResults::Tone::Fails
                                 : (tip.status == TipStatus::Intact ? AddedResults::Tone::Holds
                                                                    : AddedResults::Tone::Plain);
    }
    return added;
}

}  // namespace rokal
