#include "ground/BoreholeColumns.h"

#include <algorithm>

#include "ground/GroundError.h"
#include "report/CodePage.h"

namespace rokal {
namespace {

enum class Unit { None, Length, Strength };

struct ColumnNames {
    std::array<const char16_t*, 5> names;  // compact, lower case; nullptr for none
    Unit unit;
};

// Indexed by BoreholeColumn; the first name is the one messages use.
const std::array<ColumnNames, kBoreholeColumnCount> kColumns = {{
    {{u"孔号", u"hole", u"id", u"holeid", u"borehole"}, Unit::None},
    {{u"x", u"x坐标", u"坐标x", nullptr, nullptr}, Unit::Length},
    {{u"y", u"y坐标", u"坐标y", nullptr, nullptr}, Unit::Length},
    {{u"孔口标高", u"collar", u"elevation", u"collarelevation", nullptr}, Unit::Length},
    {{u"层底深度", u"层底埋深", u"bottom", u"depth", nullptr}, Unit::Length},
    {{u"岩土名称", u"name", nullptr, nullptr, nullptr}, Unit::None},
    {{u"类别", u"class", nullptr, nullptr, nullptr}, Unit::None},
    {{u"frk", u"岩石强度", nullptr, nullptr, nullptr}, Unit::Strength},
    {{u"充填", u"filling", nullptr, nullptr, nullptr}, Unit::None},
    {{u"孔深", u"holedepth", nullptr, nullptr, nullptr}, Unit::Length},
    {{u"类型", u"type", nullptr, nullptr, nullptr}, Unit::None},
}};

struct UnitName {
    const char16_t* name;
    int powerOfTen;
};

const UnitName kLengthUnits[] = {{u"m", 0},  {u"cm", -2},   {u"mm", -3},
                                 {u"米", 0}, {u"厘米", -2}, {u"毫米", -3}};
const UnitName kStrengthUnits[] = {{u"mpa", 0},  {u"n/mm²", 0}, {u"n/mm2", 0},
                                   {u"kpa", -3}, {u"兆帕", 0},  {u"千帕", -3}};

struct HeaderName {
    std::u16string key;
    std::optional<std::u16string> unit;
};

char16_t AsciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// The header without spaces, in lower case, and its unit in brackets, if any.
HeaderName SplitHeader(std::u16string_view header) {
    static constexpr std::pair<char16_t, char16_t> kBrackets[] = {
        {u'(', u')'}, {u'（', u'）'}, {u'[', u']'}};
    std::u16string compact;
    for (char16_t c : header) {
        if (c != u' ' && c != u'\t' && c != u'\u3000') {
            compact += AsciiLower(c);
        }
    }
    HeaderName name;
    for (const auto& [open, close] : kBrackets) {
        const std::size_t at = compact.find(open);
        if (at != std::u16string::npos && at > 0 && compact.back() == close) {
            name.unit = compact.substr(at + 1, compact.size() - at - 2);
            compact.erase(at);
            break;
        }
    }
    name.key = std::move(compact);
    return name;
}

std::optional<BoreholeColumn> ColumnOfKey(const std::u16string& key) {
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        for (const char16_t* name : kColumns[i].names) {
            if (name != nullptr && key == name) {
                return static_cast<BoreholeColumn>(i);
            }
        }
    }
    return std::nullopt;
}

std::optional<int> UnitPower(Unit unit, const std::u16string& name) {
    const auto find = [&name](const auto& units) -> std::optional<int> {
        for (const UnitName& candidate : units) {
            if (name == candidate.name) {
                return candidate.powerOfTen;
            }
        }
        return std::nullopt;
    };
    switch (unit) {
        case Unit::Length:
            return find(kLengthUnits);
        case Unit::Strength:
            return find(kStrengthUnits);
        case Unit::None:
            break;
    }
    return 0;
}

const char* AcceptedUnits(Unit unit) {
    return unit == Unit::Length ? "m、cm 或 mm" : "MPa、N/mm² 或 kPa";
}

}  // namespace

const std::u16string& BoreholeColumnName(BoreholeColumn column) {
    static const auto names = [] {
        std::array<std::u16string, kBoreholeColumnCount> texts;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            texts[i] = kColumns[i].names[0];
        }
        texts[static_cast<std::size_t>(BoreholeColumn::X)] = u"X";
        texts[static_cast<std::size_t>(BoreholeColumn::Y)] = u"Y";
        return texts;
    }();
    return names.at(static_cast<std::size_t>(column));
}

std::optional<BoreholeColumn> BoreholeColumnOfHeader(std::u16string_view header) {
    return ColumnOfKey(SplitHeader(header).key);
}

BoreholeHeader MapBoreholeHeader(const std::vector<std::u16string>& fields,
                                 const std::vector<std::string>& places) {
    BoreholeHeader header;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const HeaderName name = SplitHeader(fields[i]);
        const std::optional<BoreholeColumn> column = ColumnOfKey(name.key);
        if (!column) {
            continue;
        }
        const auto c = static_cast<std::size_t>(*column);
        if (header.fieldOf[c]) {
            throw BoreholeFileError(places[i] + "：列重复：" +
                                    Utf16ToUtf8(BoreholeColumnName(*column)));
        }
        header.fieldOf[c] = i;
        const Unit unit = kColumns[c].unit;
        if (name.unit && unit != Unit::None) {
            const std::optional<int> power = UnitPower(unit, *name.unit);
            if (!power) {
                throw BoreholeFileError(places[i] + "：“" + Utf16ToUtf8(fields[i]) + "”的单位“" +
                                        Utf16ToUtf8(*name.unit) + "”不可用：" +
                                        Utf16ToUtf8(BoreholeColumnName(*column)) + " 的单位应为 " +
                                        AcceptedUnits(unit));
            }
            header.powerOfTen[c] = *power;
        }
    }
    return header;
}

int BoreholeHeaderNames(const std::vector<std::u16string>& fields) {
    return static_cast<int>(std::count_if(fields.begin(), fields.end(), [](const auto& field) {
        return BoreholeColumnOfHeader(field).has_value();
    }));
}

}  // namespace rokal
