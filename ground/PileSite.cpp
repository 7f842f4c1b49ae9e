#include "ground/PileSite.h"

#include <algorithm>

#include "report/CodePage.h"
#include "schedule/RowReading.h"
#include "schedule/ScheduleFileError.h"

namespace rokal {
namespace {

struct SiteNames {
    std::array<const char16_t*, 4> names;  // compact, lower case; nullptr for none
    bool length;
};

// Indexed by SiteColumn; the first name is the one messages use.
const std::array<SiteNames, kSiteColumnCount> kNames = {{
    {{u"x", u"x坐标", u"坐标x", nullptr}, true},
    {{u"y", u"y坐标", u"坐标y", nullptr}, true},
    {{u"桩顶标高", u"top", u"piletop", nullptr}, true},
    {{u"孔号", u"hole", u"holes", nullptr}, false},
}};

struct UnitName {
    const char16_t* name;
    int powerOfTen;
};
const UnitName kLengthUnits[] = {{u"m", 0},  {u"cm", -2},   {u"mm", -3},
                                 {u"米", 0}, {u"厘米", -2}, {u"毫米", -3}};

std::u16string_view Trim(std::u16string_view text) {
    const auto space = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

struct Header {
    std::u16string key;
    std::optional<std::u16string> unit;
};

Header SplitHeader(std::u16string_view header) {
    static constexpr std::pair<char16_t, char16_t> kBrackets[] = {
        {u'(', u')'}, {u'（', u'）'}, {u'[', u']'}};
    std::u16string compact;
    for (char16_t c : header) {
        if (c != u' ' && c != u'\t' && c != u'\u3000') {
            compact += c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
        }
    }
    Header split;
    for (const auto& [open, close] : kBrackets) {
        const std::size_t at = compact.find(open);
        if (at != std::u16string::npos && at > 0 && compact.back() == close) {
            split.unit = compact.substr(at + 1, compact.size() - at - 2);
            compact.erase(at);
            break;
        }
    }
    split.key = std::move(compact);
    return split;
}

std::optional<SiteColumn> ColumnOfKey(const std::u16string& key) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        for (const char16_t* name : kNames[i].names) {
            if (name != nullptr && key == name) {
                return static_cast<SiteColumn>(i);
            }
        }
    }
    return std::nullopt;
}

bool IsIdSeparator(char16_t c) {
    return c == u'、' || c == u',' || c == u'，' || c == u';' || c == u'；' || c == u' ' ||
           c == u'\t' || c == u'\u3000';
}

std::vector<std::u16string> SplitHoleIds(std::u16string_view text) {
    std::vector<std::u16string> ids;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || IsIdSeparator(text[i])) {
            if (i > start) {
                std::u16string id(text.substr(start, i - start));
                if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
                    ids.push_back(std::move(id));
                }
            }
            start = i + 1;
        }
    }
    return ids;
}

std::u16string Text16(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

}  // namespace

const std::u16string& SiteColumnName(SiteColumn column) {
    static const std::array<std::u16string, kSiteColumnCount> names = {u"X", u"Y", u"桩顶标高",
                                                                       u"孔号"};
    return names.at(static_cast<std::size_t>(column));
}

SiteColumns FindSiteColumns(const Schedule& schedule) {
    SiteColumns columns;
    for (std::size_t i = 0; i < schedule.extraColumns.size(); ++i) {
        const Header header = SplitHeader(schedule.extraColumns[i]);
        const std::optional<SiteColumn> column = ColumnOfKey(header.key);
        if (!column) {
            continue;
        }
        const auto c = static_cast<std::size_t>(*column);
        if (columns.extraOf[c]) {
            throw ScheduleFileError("桩表的列重复：" + Utf16ToUtf8(SiteColumnName(*column)));
        }
        columns.extraOf[c] = i;
        if (!header.unit || !kNames[c].length) {
            continue;
        }
        const auto unit = std::find_if(std::begin(kLengthUnits), std::end(kLengthUnits),
                                       [&](const UnitName& u) { return *header.unit == u.name; });
        if (unit == std::end(kLengthUnits)) {
            throw ScheduleFileError("桩表的列“" + Utf16ToUtf8(schedule.extraColumns[i]) +
                                    "”的单位“" + Utf16ToUtf8(*header.unit) + "”不可用：" +
                                    Utf16ToUtf8(SiteColumnName(*column)) +
                                    " 的单位应为 m、cm 或 mm");
        }
        columns.powerOfTen[c] = unit->powerOfTen;
    }
    return columns;
}

PileSite ReadPileSite(const ScheduleRow& row, const SiteColumns& columns, char16_t separator) {
    PileSite site;
    const auto cell = [&](SiteColumn column) -> std::u16string_view {
        const auto& extra = columns.extraOf[static_cast<std::size_t>(column)];
        return extra && *extra < row.extra.size() ? Trim(row.extra[*extra]) : std::u16string_view();
    };
    const std::pair<SiteColumn, std::optional<Decimal>*> numbers[] = {
        {SiteColumn::X, &site.x}, {SiteColumn::Y, &site.y}, {SiteColumn::Top, &site.top}};
    for (const auto& [column, target] : numbers) {
        const std::u16string_view text = cell(column);
        if (text.empty()) {
            continue;
        }
        const std::optional<Decimal> value = Decimal::Read(text, separator);
        if (!value) {
            site.errors.push_back({column, SiteColumnName(column) + u"“" + std::u16string(text) +
                                               u"”不是数（小数点应为“" + separator +
                                               u"”，不带单位与千位分隔符）"});
            continue;
        }
        const int power = columns.powerOfTen[static_cast<std::size_t>(column)];
        *target = power == 0 ? *value : Decimal(value->Units(), value->Scale() - power);
    }
    const bool coordinateError =
        std::any_of(site.errors.begin(), site.errors.end(), [](const SiteError& error) {
            return error.column == SiteColumn::X || error.column == SiteColumn::Y;
        });
    if (site.x.has_value() != site.y.has_value() && !coordinateError) {
        const SiteColumn missing = site.x ? SiteColumn::Y : SiteColumn::X;
        site.errors.push_back({missing, u"有" +
                                            SiteColumnName(site.x ? SiteColumn::X : SiteColumn::Y) +
                                            u"而没有" + SiteColumnName(missing)});
    }
    site.holeIds = SplitHoleIds(cell(SiteColumn::Holes));
    return site;
}

std::u16string SiteCellPlace(const Schedule& schedule, const ScheduleRow& row,
                             const SiteColumns& columns, SiteColumn column) {
    const auto& extra = columns.extraOf[static_cast<std::size_t>(column)];
    if (schedule.sheet.empty() || !extra || *extra >= schedule.extraSheetColumns.size()) {
        return RowPlace(schedule, row);
    }
    const std::u16string place = RowPlace(schedule, row);
    // RowPlace gives "Sheet1 第7行": the sheet as a formula quotes it, then the row.
    const std::u16string sheet = place.substr(0, place.rfind(u' '));
    return sheet + u"!" + schedule.extraSheetColumns[*extra] + Text16(std::to_string(row.line));
}

std::optional<Decimal> ReadSocketMetres(const std::u16string& hrText, const Decimal& diameterMm,
                                        char16_t separator) {
    std::u16string_view text = Trim(hrText);
    const bool timesD = !text.empty() && text.back() == u'd';
    if (timesD) {
        text = Trim(text.substr(0, text.size() - 1));
    }
    const std::optional<Decimal> value = Decimal::Read(text, separator);
    if (!value) {
        return std::nullopt;
    }
    const Decimal millimetres = timesD ? *value * diameterMm : *value;
    return Decimal(millimetres.Units(), millimetres.Scale() + 3);
}

std::optional<PileSize> ReadPileSize(const std::u16string& dText, const std::u16string& hrText,
                                     const std::u16string& frkText, char16_t separator) {
    const std::optional<Decimal> d = Decimal::Read(dText);
    const std::optional<Decimal> frk = Decimal::Read(frkText);
    if (!d || !frk) {
        return std::nullopt;
    }
    const std::optional<Decimal> socket = ReadSocketMetres(hrText, *d, separator);
    if (!socket) {
        return std::nullopt;
    }
    return PileSize{*d, *socket, *frk};
}

}  // namespace rokal
