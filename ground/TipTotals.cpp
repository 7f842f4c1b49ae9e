#include "ground/TipTotals.h"

#include "report/CodePage.h"

namespace rokal {
namespace {

std::u16string Text(std::size_t n) {
    return Utf8ToUtf16(std::to_string(n));
}

std::u16string Text(const Decimal& value, int decimals = 2) {
    return Utf8ToUtf16(value.Text(decimals));
}

}  // namespace

void TipTotals::Add(const PileTip& tip) {
    if (tip.Bad()) {
        ++bad;
        return;
    }
    if (tip.mode == TipMode::None) {
        ++withoutTip;
        return;
    }
    switch (tip.status) {
        case TipStatus::Intact:
            ++intact;
            break;
        case TipStatus::HoleTooShallow:
            ++tooShallow;
            break;
        case TipStatus::NoBearingRock:
            ++noBearingRock;
            break;
        case TipStatus::Estimated:
            ++estimated;
            provisional += tip.provisional ? 1 : 0;
            break;
    }
    if (tip.length) {
        length += *tip.length;
        ++lengthBands[tip.length->Rounded(0, Rounding::Down).Units()];
    }
    if (tip.concreteVolume) {
        concrete += *tip.concreteVolume;
    }
    caves += tip.caves.size();
    caveHeight += tip.caveHeight;
}

AddedSummary TipTotals::Summary(const TipSettings& settings, std::size_t holes) const {
    AddedSummary summary;
    summary.lines = {
        {u"钻孔数", Text(holes)},
        {u"桩底完整", Text(intact)},
        {u"需补钻", Text(tooShallow)},
        {u"未揭露持力层", Text(noBearingRock)},
        {u"推估桩底", Text(estimated)},
        {u"其中暂定", Text(provisional)},
        {u"无桩底（无钻孔与桩位）", Text(withoutTip)},
        {u"桩位有错误", Text(bad)},
        {u"桩长合计(m)", Text(length)},
        {u"混凝土合计(m³)", Text(concrete)},
        {u"穿越溶洞(个)", Text(caves)},
        {u"穿越溶洞总高(m)", Text(caveHeight)},
        {u"核查区深度", CheckZoneText(settings.zone)},
        {u"持力层", BearingClassesText(settings.bearing)},
        {u"桩长取整(m)",
         settings.lengthStep.Sign() > 0 ? Text(settings.lengthStep, 0) : std::u16string(u"不取整")},
        {u"推估方法", EstimateMethodText(settings.estimate, settings.nearestCount)},
    };
    AddedSummary::Table bands;
    bands.header = {u"桩长(m)", u"根数"};
    for (const auto& [band, count] : lengthBands) {
        const std::u16string from = Utf8ToUtf16(band.str());
        const std::u16string to = Utf8ToUtf16(Decimal::Integer(band + 1).str());
        bands.rows.push_back({from + u"–" + to, Text(count)});
    }
    summary.tables.push_back(std::move(bands));
    return summary;
}

std::u16string TipTotals::CountText() const {
    const std::pair<std::size_t, const char16_t*> parts[] = {
        {intact, u" 根完整"},    {tooShallow, u" 根需补钻"}, {noBearingRock, u" 根未揭露持力层"},
        {estimated, u" 根推估"}, {bad, u" 根桩位有错误"},
    };
    std::u16string text;
    for (const auto& [count, label] : parts) {
        if (count > 0) {
            text += (text.empty() ? u"桩底：" : u"，") + Text(count) + label;
        }
    }
    return text;
}

}  // namespace rokal
