#include "book/ProjectInfo.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "report/BookPile.h"
#include "report/CodePage.h"

namespace rokal::book {

namespace {

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Characters, not UTF-16 units: a character beyond the BMP counts once.
std::size_t CharacterCount(std::u16string_view text) {
    return text.size() -
           static_cast<std::size_t>(std::count_if(text.begin(), text.end(), IsLowSurrogate));
}

bool IsLineBreakOrControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

std::string LabelUtf8(ProjectField field) {
    return Utf16ToUtf8(ProjectFieldEntries()[static_cast<std::size_t>(field)].label);
}

const ProjectFieldEntry* FindEntry(const std::string& key) {
    const std::u16string label = Utf8ToUtf16(key);
    for (const ProjectFieldEntry& entry : ProjectFieldEntries()) {
        if (key == entry.key || label == entry.label) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

const std::array<ProjectFieldEntry, kProjectFieldCount>& ProjectFieldEntries() {
    static const std::array<ProjectFieldEntry, kProjectFieldCount> entries = {{
        {ProjectField::Name, u"工程名称", "project-name"},
        {ProjectField::Number, u"工程编号", "project-number"},
        {ProjectField::Part, u"子项/部位", "project-part"},
        {ProjectField::Stage, u"设计阶段", "design-stage"},
        {ProjectField::Organisation, u"设计单位", "design-organisation"},
        {ProjectField::Location, u"工程地点", "project-location"},
        {ProjectField::SurveyReport, u"勘察报告", "survey-report"},
        {ProjectField::SurveyNumber, u"勘察报告编号", "survey-number"},
        {ProjectField::SurveyUnit, u"勘察单位", "survey-unit"},
        {ProjectField::BearingStratum, u"持力层", "bearing-stratum"},
        {ProjectField::LoadSource, u"荷载来源", "load-source"},
        {ProjectField::CalculatedBy, u"计算人", "calculated-by"},
        {ProjectField::CalculatedOn, u"计算日期", "calculated-on"},
        {ProjectField::CheckedBy, u"校对人", "checked-by"},
        {ProjectField::CheckedOn, u"校对日期", "checked-on"},
        {ProjectField::ReviewedBy, u"审核人", "reviewed-by"},
        {ProjectField::ReviewedOn, u"审核日期", "reviewed-on"},
        {ProjectField::ApprovedBy, u"审定人", "approved-by"},
        {ProjectField::ApprovedOn, u"审定日期", "approved-on"},
        {ProjectField::Date, u"日期", "book-date"},
    }};
    return entries;
}

const std::array<SignatureRole, 4>& SignatureRoles() {
    static const std::array<SignatureRole, 4> roles = {{
        {u"计算", ProjectField::CalculatedBy, ProjectField::CalculatedOn},
        {u"校对", ProjectField::CheckedBy, ProjectField::CheckedOn},
        {u"审核", ProjectField::ReviewedBy, ProjectField::ReviewedOn},
        {u"审定", ProjectField::ApprovedBy, ProjectField::ApprovedOn},
    }};
    return roles;
}

void ProjectInfo::Set(ProjectField field, std::u16string raw) {
    std::u16string text = WithoutDirectionMarks(raw);
    if (CharacterCount(text) > kMaxProjectFieldLength) {
        throw ProjectInfoError(LabelUtf8(field) + "超过" + std::to_string(kMaxProjectFieldLength) +
                               "个字符");
    }
    if (std::any_of(text.begin(), text.end(), IsLineBreakOrControl)) {
        throw ProjectInfoError(LabelUtf8(field) + "含有换行或控制字符");
    }
    values_[static_cast<std::size_t>(field)] = std::move(text);
}

std::u16string CleanProjectField(std::u16string_view text) {
    std::u16string out(text);
    std::replace_if(out.begin(), out.end(), IsLineBreakOrControl, u' ');
    const std::size_t first = out.find_first_not_of(u' ');
    if (first == std::u16string::npos) {
        return {};
    }
    out = out.substr(first, out.find_last_not_of(u' ') - first + 1);
    std::size_t cut = 0;
    for (std::size_t characters = 0; cut < out.size() && characters < kMaxProjectFieldLength;
         ++characters) {
        cut += out[cut] >= 0xD800 && out[cut] <= 0xDBFF && cut + 1 < out.size() &&
                       IsLowSurrogate(out[cut + 1])
                   ? 2
                   : 1;
    }
    out.resize(cut);
    return out;
}

void ReadProjectInfoJson(std::string_view utf8, ProjectInfo& info) {
    // A key given twice would otherwise silently take its last value.
    std::set<std::string> keys;
    const nlohmann::json::parser_callback_t refuseRepeatedKeys =
        [&keys](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            if (event == nlohmann::json::parse_event_t::key && depth == 1 &&
                !keys.insert(parsed.get<std::string>()).second) {
                throw ProjectInfoError("字段 \"" + parsed.get<std::string>() + "\" 出现了两次");
            }
            return true;
        };
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(utf8.begin(), utf8.end(), refuseRepeatedKeys);
    } catch (const nlohmann::json::exception& error) {
        throw ProjectInfoError(std::string("不是有效的JSON：") + error.what());
    }
    if (!json.is_object()) {
        throw ProjectInfoError("应为一个JSON对象，如 {\"project-name\": \"…\"}");
    }
    ProjectInfo read = info;
    std::array<std::optional<std::string>, kProjectFieldCount> keyOf;
    for (const auto& [key, value] : json.items()) {
        const ProjectFieldEntry* entry = FindEntry(key);
        if (entry == nullptr) {
            throw ProjectInfoError("未知的字段 \"" + key + "\"");
        }
        std::optional<std::string>& given = keyOf[static_cast<std::size_t>(entry->field)];
        if (given) {
            throw ProjectInfoError("字段 \"" + *given + "\" 与 \"" + key +
                                   "\" 是同一项，只能给出一个");
        }
        given = key;
        if (!value.is_string()) {
            throw ProjectInfoError("字段 \"" + key + "\" 的值应为文字");
        }
        read.Set(entry->field, Utf8ToUtf16(value.get<std::string>()));
    }
    info = std::move(read);
}

std::string WriteProjectInfoJson(const ProjectInfo& info) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const ProjectFieldEntry& entry : ProjectFieldEntries()) {
        json[entry.key] = Utf16ToUtf8(info.Get(entry.field));
    }
    return json.dump(2) + "\n";
}

}  // namespace rokal::book
