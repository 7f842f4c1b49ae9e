#include <nlohmann/json.hpp>
#include <string>

#include "project/ProjectFile.h"
#include "project/ProjectFormat.h"
#include "report/CodePage.h"
#include "report/VersionRecord.h"

namespace rokal {
namespace {

using Json = nlohmann::ordered_json;

std::string U8(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

Json Texts(const std::vector<std::u16string>& texts) {
    Json array = Json::array();
    for (const std::u16string& text : texts) {
        array.push_back(U8(text));
    }
    return array;
}

Json SettingsJson(const ProjectSettings& settings) {
    const TipSettings& tip = settings.tip;
    return Json{
        {"rounding", PrecisionModeKey(settings.mode)},
        {"decimalSeparator", U8(std::u16string(1, settings.decimalSeparator))},
        {"depthStep", U8(DepthStepText(settings.step))},
        {"minSocket", U8(MinSocketText(settings.minSocket))},
        {"zone", U8(CheckZoneText(tip.zone))},
        {"bearing", U8(LayerClassName(tip.bearing.shallowest))},
        {"estimate", EstimateMethodKey(tip.estimate)},
        {"lengthStep", tip.lengthStep.HeldText()},
        {"nearestCount", tip.nearestCount},
        {"nearestLimit", tip.nearestLimit.HeldText()},
        {"spreadLimit", tip.spreadLimit.HeldText()},
    };
}

Json InfoJson(const book::ProjectInfo& info) {
    Json json = Json::object();
    for (const book::ProjectFieldEntry& entry : book::ProjectFieldEntries()) {
        json[entry.key] = U8(info.Get(entry.field));
    }
    return json;
}

Json RowJson(const ScheduleRow& row) {
    Json cells = Json::object();
    for (int i = 0; i < kScheduleColumnCount; ++i) {
        const auto column = static_cast<ScheduleColumn>(i);
        cells[ScheduleColumnKeyUtf8(column)] = U8(row.Cell(column));
    }
    Json json{{"line", row.line}, {"cells", std::move(cells)}, {"extra", Texts(row.extra)}};
    if (!row.surplus.empty()) {
        json["surplus"] = Texts(row.surplus);
    }
    if (row.headerFields != 0) {
        json["headerFields"] = row.headerFields;
    }
    if (!row.unreadable.empty()) {
        Json unreadable = Json::array();
        for (const UnreadableCell& cell : row.unreadable) {
            unreadable.push_back({{"column", ScheduleColumnKeyUtf8(cell.column)},
                                  {"text", U8(cell.text)},
                                  {"message", U8(cell.message)}});
        }
        json["unreadable"] = std::move(unreadable);
    }
    return json;
}

// The schedule's members before its rows.
Json ScheduleHead(const Schedule& schedule) {
    Json converted = Json::array();
    for (const ConvertedColumn& column : schedule.convertedColumns) {
        converted.push_back({{"column", ScheduleColumnKeyUtf8(column.column)},
                             {"fileUnit", U8(column.fileUnit)},
                             {"programUnit", U8(column.programUnit)}});
    }
    Json hidden = Json::array();
    for (const HiddenRow& row : schedule.hiddenRows) {
        hidden.push_back({{"line", row.line}, {"mark", U8(row.mark)}});
    }
    Json sheetColumns = Json::array();
    for (const std::u16string& letters : schedule.sheetColumns) {
        sheetColumns.push_back(U8(letters));
    }
    return Json{{"extraColumns", Texts(schedule.extraColumns)},
                {"convertedColumns", std::move(converted)},
                {"sheet", U8(schedule.sheet)},
                {"sheetColumns", std::move(sheetColumns)},
                {"extraSheetColumns", Texts(schedule.extraSheetColumns)},
                {"hiddenRows", std::move(hidden)}};
}

Json HoleJson(const Borehole& hole) {
    Json layers = Json::array();
    for (const Layer& layer : hole.layers) {
        layers.push_back({{"bottom", layer.bottom.HeldText()},
                          {"class", U8(LayerClassName(layer.kind))},
                          {"name", U8(layer.name)},
                          {"filling", U8(layer.filling)},
                          {"frk", layer.frk != nullptr ? Json(layer.frk->HeldText()) : Json()},
                          {"line", layer.line}});
    }
    return Json{{"id", U8(hole.id)},          {"x", hole.x.HeldText()},
                {"y", hole.y.HeldText()},     {"collar", hole.collar.HeldText()},
                {"type", U8(hole.type)},      {"line", hole.line},
                {"layers", std::move(layers)}};
}

// A value on one line; a text that is not UTF-16 (a lone surrogate) is refused.
std::string Dump(const Json& json) {
    try {
        return json.dump(-1, ' ', false, Json::error_handler_t::strict);
    } catch (const Json::type_error&) {
        throw ProjectFileError("工程文件未写入：有文字含无法写成 UTF-8 的字符（不成对的代理项）");
    }
}

void Member(std::string& out, const char* key, const Json& value, bool last = false) {
    out += "  " + Json(key).dump() + ": " + Dump(value) + (last ? "\n" : ",\n");
}

// "key": [ one element a line ]
template <typename Items, typename ToJson>
void ArrayMember(std::string& out, const char* indent, const char* key, const Items& items,
                 ToJson toJson) {
    out += std::string(indent) + Json(key).dump() + ": [";
    bool first = true;
    for (const auto& item : items) {
        out += first ? "\n" : ",\n";
        out += std::string(indent) + "  " + Dump(toJson(item));
        first = false;
    }
    out += first ? "]\n" : "\n" + std::string(indent) + "]\n";
}

void CheckShape(const Schedule& schedule) {
    for (std::size_t i = 0; i < schedule.rows.size(); ++i) {
        if (schedule.rows[i].extra.size() != schedule.extraColumns.size()) {
            throw ProjectFileError("工程文件未写入：第 " + std::to_string(i + 1) + " 行有 " +
                                   std::to_string(schedule.rows[i].extra.size()) +
                                   " 个其他列的值，桩表有 " +
                                   std::to_string(schedule.extraColumns.size()) + " 个其他列");
        }
    }
}

}  // namespace

std::string ProjectBytes(const Project& project) {
    CheckShape(project.schedule);
    std::string out = "{\n";
    Member(out, "format", kProjectFormatName);
    Member(out, "formatVersion", kProjectFormatVersion);
    Member(out, "program", std::string("Rokal ") + kFileVersion);
    Member(out, "sources", Json{{"schedule", U8(project.scheduleSource)}});
    Member(out, "settings", SettingsJson(project.settings));
    Member(out, "projectInfo", InfoJson(project.info));
    out += "  \"schedule\": {\n";
    const Json head = ScheduleHead(project.schedule);
    for (const auto& [key, value] : head.items()) {
        out += "    " + Json(key).dump() + ": " + Dump(value) + ",\n";
    }
    ArrayMember(out, "    ", "rows", project.schedule.rows, RowJson);
    out += "  },\n";
    if (!project.boreholes) {
        Member(out, "boreholes", Json(), true);
    } else {
        const BoreholeSet& holes = *project.boreholes;
        out += "  \"boreholes\": {\n";
        out += "    \"layersSource\": " + Dump(U8(holes.LayersSource())) + ",\n";
        out += "    \"holesSource\": " + Dump(U8(holes.HolesSource())) + ",\n";
        ArrayMember(out, "    ", "holes", holes.Holes(), HoleJson);
        out += "  }\n";
    }
    out += "}\n";
    return out;
}

}  // namespace rokal
