#include "ground/TipSettings.h"

#include <vector>

namespace rokal {
namespace {

std::u16string Compact(std::u16string_view text) {
    std::u16string compact;
    for (char16_t c : text) {
        if (c == u' ' || c == u'\t' || c == u'\u3000') {
            continue;
        }
        if (c == u'，') {
            c = u',';
        }
        compact += c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    return compact;
}

bool EndsWith(std::u16string_view text, std::u16string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A plain number of 0 or more: digits with at most one ".", no sign, no exponent.
std::optional<Decimal> ReadPlain(std::u16string_view text) {
    if (text.empty() || text.find_first_not_of(u"0123456789.") != std::u16string_view::npos) {
        return std::nullopt;
    }
    return Decimal::Read(text);
}

std::vector<std::u16string_view> SplitCommas(std::u16string_view text) {
    std::vector<std::u16string_view> parts;
    while (true) {
        const std::size_t comma = text.find(u',');
        parts.push_back(text.substr(0, comma));
        if (comma == std::u16string_view::npos) {
            return parts;
        }
        text.remove_prefix(comma + 1);
    }
}

std::u16string Text16(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

}  // namespace

std::optional<CheckZone> ReadCheckZone(std::u16string_view text) {
    const std::u16string compact = Compact(text);
    if (compact == u"0") {
        return CheckZone{Decimal(), Decimal()};
    }
    std::optional<Decimal> timesD;
    std::optional<Decimal> metres;
    const std::vector<std::u16string_view> parts = SplitCommas(compact);
    if (parts.size() > 2) {
        return std::nullopt;
    }
    for (std::u16string_view part : parts) {
        if (EndsWith(part, u"d") && !timesD) {
            timesD = ReadPlain(part.substr(0, part.size() - 1));
            if (!timesD) {
                return std::nullopt;
            }
        } else if (!metres && (EndsWith(part, u"m"))) {
            metres = ReadMetres(part);
            if (!metres) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    return CheckZone{timesD.value_or(Decimal()), metres.value_or(Decimal())};
}

std::u16string CheckZoneText(const CheckZone& zone) {
    std::u16string text;
    if (zone.timesD.Sign() > 0) {
        text = Text16(zone.timesD.Text()) + u"d";
    }
    if (zone.metres.Sign() > 0) {
        text += (text.empty() ? u"" : u",") + Text16(zone.metres.Text()) + u"m";
    }
    return text.empty() ? u"0" : text;
}

Decimal ZoneDepth(const CheckZone& zone, const Decimal& diameterMetres) {
    const Decimal byD = zone.timesD * diameterMetres;
    return byD > zone.metres ? byD : zone.metres;
}

std::optional<EstimateMethod> ReadEstimateMethod(std::u16string_view text) {
    const std::u16string compact = Compact(text);
    if (compact == u"lowest" || compact == u"最低") {
        return EstimateMethod::Lowest;
    }
    if (compact == u"nearest" || compact == u"最近") {
        return EstimateMethod::Nearest;
    }
    if (compact == u"tin" || compact == u"三角网") {
        return EstimateMethod::Tin;
    }
    return std::nullopt;
}

const char* EstimateMethodKey(EstimateMethod method) {
    switch (method) {
        case EstimateMethod::Nearest:
            return "nearest";
        case EstimateMethod::Tin:
            return "tin";
        case EstimateMethod::Lowest:
            break;
    }
    return "lowest";
}

std::u16string EstimateMethodText(EstimateMethod method, int nearestCount) {
    switch (method) {
        case EstimateMethod::Nearest:
            return u"最近孔";
        case EstimateMethod::Tin:
            return u"三角网插值";
        case EstimateMethod::Lowest:
            break;
    }
    return u"最近 " + Text16(std::to_string(nearestCount)) + u" 孔中最低";
}

std::optional<Decimal> ReadMetres(std::u16string_view text) {
    const std::u16string compact = Compact(text);
    std::u16string_view number = compact;
    int shift = 0;
    if (EndsWith(number, u"mm")) {
        number.remove_suffix(2);
        shift = 3;
    } else if (EndsWith(number, u"m")) {
        number.remove_suffix(1);
    }
    const std::optional<Decimal> value = ReadPlain(number);
    if (!value) {
        return std::nullopt;
    }
    return Decimal(value->Units(), value->Scale() + shift);
}

}  // namespace rokal
