#include <algorithm>
#include <climits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "project/JsonStream.h"
#include "project/ProjectFile.h"
#include "project/ProjectFormat.h"
#include "report/CodePage.h"
#include "schedule/CellText.h"

namespace rokal {
namespace {

using nlohmann::json;

[[noreturn]] void Bad(const JsonPath& path, const std::string& why) {
    throw ProjectFileError(JsonPathText(path) + "：" + why);
}

JsonPath At(JsonPath path, std::string key) {
    path.emplace_back(std::move(key));
    return path;
}

JsonPath At(JsonPath path, std::size_t index) {
    path.emplace_back(index);
    return path;
}

// An object with the required keys and none but them and the optional ones.
void Keys(const json& value, const JsonPath& path, const std::vector<std::string>& required,
          const std::vector<std::string>& optional = {}) {
    if (!value.is_object()) {
        Bad(path, "应为对象");
    }
    for (const auto& item : value.items()) {
        if (std::find(required.begin(), required.end(), item.key()) == required.end() &&
            std::find(optional.begin(), optional.end(), item.key()) == optional.end()) {
            Bad(At(path, item.key()), "未知的项");
        }
    }
    for (const std::string& key : required) {
        if (!value.contains(key)) {
            Bad(At(path, key), "缺少此项");
        }
    }
}

const json& Array(const json& value, const JsonPath& path) {
    if (!value.is_array()) {
        Bad(path, "应为数组");
    }
    return value;
}

const std::string& Utf8Text(const json& value, const JsonPath& path) {
    if (!value.is_string()) {
        Bad(path, "应为文字");
    }
    return value.get_ref<const std::string&>();
}

std::string CodePoint(char32_t c) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (int shift = c > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) {
        hex += digits[(c >> shift) & 0xF];
    }
    return "U+" + hex;
}

// A text as the schedule and the holes hold it: no control characters.
std::u16string Text(const json& value, const JsonPath& path) {
    std::u16string text = Utf8ToUtf16(Utf8Text(value, path));
    for (char16_t c : text) {
        if (IsControlCharacter(c)) {
            Bad(path, "含有控制字符 " + CodePoint(c));
        }
    }
    return text;
}

std::vector<std::u16string> Texts(const json& value, const JsonPath& path) {
    std::vector<std::u16string> texts;
    texts.reserve(Array(value, path).size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        texts.push_back(Text(value[i], At(path, i)));
    }
    return texts;
}

int Integer(const json& value, const JsonPath& path, int least, int most) {
    if (!value.is_number_integer() || value.get<json::number_integer_t>() < least ||
        (value.is_number_unsigned() &&
         value.get<json::number_unsigned_t>() > static_cast<json::number_unsigned_t>(most)) ||
        value.get<json::number_integer_t>() > most) {
        Bad(path, "应为 " + std::to_string(least) + " 到 " + std::to_string(most) + " 的整数");
    }
    return static_cast<int>(value.get<json::number_integer_t>());
}

int Line(const json& value, const JsonPath& path) {
    return Integer(value, path, 0, INT_MAX);
}

// An exact decimal written as text, such as "1027.40".
Decimal Number(const json& value, const JsonPath& path) {
    const std::optional<Decimal> number = Decimal::Read(std::string_view(Utf8Text(value, path)));
    if (!number) {
        Bad(path, "应为写成文字的十进制数，如 \"12.5\"");
    }
    return *number;
}

// A setting read by the reader of its option's text.
template <typename Reader>
auto Setting(const json& settings, const JsonPath& path, const char* key, Reader read,
             const char* expected) {
    const JsonPath place = At(path, key);
    const auto value = read(Utf8ToUtf16(Utf8Text(settings[key], place)));
    if (!value) {
        Bad(place, std::string("应为") + expected);
    }
    return *value;
}

ScheduleColumn Column(const json& value, const JsonPath& path) {
    const std::optional<ScheduleColumn> column = ReadScheduleColumnKey(Utf8Text(value, path));
    if (!column) {
        Bad(path, "应为桩表的列：mark、d、hr、frk、grade、process、Nk 或 N");
    }
    return *column;
}

ProjectSettings ReadSettings(const json& value, const JsonPath& path) {
    Keys(value, path,
         {"rounding", "decimalSeparator", "depthStep", "minSocket", "zone", "bearing", "estimate",
          "lengthStep", "nearestCount", "nearestLimit", "spreadLimit"});
    ProjectSettings settings;
    const std::optional<PrecisionMode> mode =
        ReadPrecisionModeKey(Utf8Text(value["rounding"], At(path, "rounding")));
    if (!mode) {
        Bad(At(path, "rounding"), "应为 2、1、0、10 或 100");
    }
    settings.mode = *mode;
    const std::string& separator =
        Utf8Text(value["decimalSeparator"], At(path, "decimalSeparator"));
    if (separator != "." && separator != ",") {
        Bad(At(path, "decimalSeparator"), "应为 . 或 ,");
    }
    settings.decimalSeparator = static_cast<char16_t>(separator[0]);
    settings.step = Setting(value, path, "depthStep", ReadDepthStep, " d 的倍数或毫米数，如 0.1d");
    settings.minSocket =
        Setting(value, path, "minSocket", ReadMinSocket, "最小嵌岩深度，如 0.4d,500mm");
    TipSettings& tip = settings.tip;
    tip.zone = Setting(value, path, "zone", ReadCheckZone, "核查区，如 3d,5m");
    tip.bearing = Setting(value, path, "bearing", ReadBearingClasses, " 中风化、微风化 或 未风化");
    tip.estimate = Setting(value, path, "estimate", ReadEstimateMethod, " lowest、nearest 或 tin");
    tip.lengthStep = Setting(value, path, "lengthStep", ReadMetres, "不小于 0 的长度 (m)");
    tip.nearestCount = Integer(value["nearestCount"], At(path, "nearestCount"), 1, 9999);
    tip.nearestLimit = Setting(value, path, "nearestLimit", ReadMetres, "不小于 0 的距离 (m)");
    tip.spreadLimit = Setting(value, path, "spreadLimit", ReadMetres, "不小于 0 的高差 (m)");
    return settings;
}

book::ProjectInfo ReadInfo(const json& value, const JsonPath& path) {
    std::vector<std::string> keys;
    for (const book::ProjectFieldEntry& entry : book::ProjectFieldEntries()) {
        keys.emplace_back(entry.key);
    }
    Keys(value, path, keys);
    book::ProjectInfo info;
    for (const book::ProjectFieldEntry& entry : book::ProjectFieldEntries()) {
        const JsonPath place = At(path, entry.key);
        try {
            info.Set(entry.field, Utf8ToUtf16(Utf8Text(value[entry.key], place)));
        } catch (const book::ProjectInfoError& error) {
            Bad(place, error.what());
        }
    }
    return info;
}

std::vector<std::string> ColumnKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kScheduleColumnCount; ++i) {
        keys.push_back(ScheduleColumnKeyUtf8(static_cast<ScheduleColumn>(i)));
    }
    return keys;
}

ScheduleRow ReadRow(const json& value, const JsonPath& path) {
    static const std::vector<std::string> columnKeys = ColumnKeys();
    Keys(value, path, {"line", "cells", "extra"}, {"surplus", "headerFields", "unreadable"});
    ScheduleRow row;
    row.line = Line(value["line"], At(path, "line"));
    const JsonPath cells = At(path, "cells");
    Keys(value["cells"], cells, columnKeys);
    for (int i = 0; i < kScheduleColumnCount; ++i) {
        const std::string& key = columnKeys[static_cast<std::size_t>(i)];
        row.cells[static_cast<std::size_t>(i)] = Text(value["cells"][key], At(cells, key));
    }
    row.extra = Texts(value["extra"], At(path, "extra"));
    if (value.contains("surplus")) {
        row.surplus = Texts(value["surplus"], At(path, "surplus"));
    }
    if (value.contains("headerFields")) {
        row.headerFields = Integer(value["headerFields"], At(path, "headerFields"), 0, INT_MAX);
    }
    if (value.contains("unreadable")) {
        const JsonPath list = At(path, "unreadable");
        for (std::size_t i = 0; i < Array(value["unreadable"], list).size(); ++i) {
            const json& cell = value["unreadable"][i];
            const JsonPath place = At(list, i);
            Keys(cell, place, {"column", "text", "message"});
            row.unreadable.push_back({Column(cell["column"], At(place, "column")),
                                      Text(cell["text"], At(place, "text")),
                                      Text(cell["message"], At(place, "message"))});
        }
    }
    return row;
}

// The schedule's members besides its rows.
void ReadScheduleHead(const json& value, const JsonPath& path, Schedule& schedule) {
    Keys(value, path,
         {"extraColumns", "convertedColumns", "sheet", "sheetColumns", "extraSheetColumns",
          "hiddenRows", "rows"});
    Array(value["rows"], At(path, "rows"));
    schedule.extraColumns = Texts(value["extraColumns"], At(path, "extraColumns"));
    const JsonPath converted = At(path, "convertedColumns");
    for (std::size_t i = 0; i < Array(value["convertedColumns"], converted).size(); ++i) {
        const json& column = value["convertedColumns"][i];
        const JsonPath place = At(converted, i);
        Keys(column, place, {"column", "fileUnit", "programUnit"});
        schedule.convertedColumns.push_back(
            {Column(column["column"], At(place, "column")),
             Text(column["fileUnit"], At(place, "fileUnit")),
             Text(column["programUnit"], At(place, "programUnit"))});
    }
    schedule.sheet = Text(value["sheet"], At(path, "sheet"));
    const JsonPath letters = At(path, "sheetColumns");
    const std::vector<std::u16string> sheetColumns = Texts(value["sheetColumns"], letters);
    if (sheetColumns.size() != schedule.sheetColumns.size()) {
        Bad(letters, "应有 " + std::to_string(kScheduleColumnCount) + " 项");
    }
    std::copy(sheetColumns.begin(), sheetColumns.end(), schedule.sheetColumns.begin());
    schedule.extraSheetColumns = Texts(value["extraSheetColumns"], At(path, "extraSheetColumns"));
    const JsonPath hidden = At(path, "hiddenRows");
    for (std::size_t i = 0; i < Array(value["hiddenRows"], hidden).size(); ++i) {
        const json& row = value["hiddenRows"][i];
        const JsonPath place = At(hidden, i);
        Keys(row, place, {"line", "mark"});
        schedule.hiddenRows.push_back(
            {Line(row["line"], At(place, "line")), Text(row["mark"], At(place, "mark"))});
    }
}

Layer ReadLayer(const json& value, const JsonPath& path, LayerPool& pool) {
    Keys(value, path, {"bottom", "class", "name", "filling", "frk", "line"});
    Layer layer;
    layer.bottom = Number(value["bottom"], At(path, "bottom"));
    const std::optional<LayerClass> kind = ReadLayerClass(Text(value["class"], At(path, "class")));
    if (!kind) {
        Bad(At(path, "class"), "应为 " + Utf16ToUtf8(LayerClassList()) + " 之一");
    }
    layer.kind = *kind;
    layer.name = pool.Intern(Text(value["name"], At(path, "name")));
    layer.filling = pool.Intern(Text(value["filling"], At(path, "filling")));
    if (!value["frk"].is_null()) {
        const Decimal frk = Number(value["frk"], At(path, "frk"));
        if (frk.Sign() <= 0) {
            Bad(At(path, "frk"), "应大于 0");
        }
        layer.frk = pool.Keep(frk);
    }
    layer.line = Line(value["line"], At(path, "line"));
    return layer;
}

Borehole ReadHole(const json& value, const JsonPath& path, LayerPool& pool) {
    Keys(value, path, {"id", "x", "y", "collar", "type", "line", "layers"});
    Borehole hole;
    hole.id = Text(value["id"], At(path, "id"));
    if (HoleIdKey(hole.id).empty()) {
        Bad(At(path, "id"), "孔号为空");
    }
    hole.x = Number(value["x"], At(path, "x"));
    hole.y = Number(value["y"], At(path, "y"));
    hole.collar = Number(value["collar"], At(path, "collar"));
    hole.type = Text(value["type"], At(path, "type"));
    hole.line = Line(value["line"], At(path, "line"));
    const JsonPath layers = At(path, "layers");
    if (Array(value["layers"], layers).empty()) {
        Bad(layers, "钻孔没有分层");
    }
    for (std::size_t i = 0; i < value["layers"].size(); ++i) {
        Layer layer = ReadLayer(value["layers"][i], At(layers, i), pool);
        const Decimal above = hole.layers.empty() ? Decimal() : hole.layers.back().bottom;
        if (layer.bottom <= above) {
            Bad(At(At(layers, i), "bottom"),
                "层底深度应大于" +
                    (hole.layers.empty() ? std::string("0") : "上一层的 " + above.Text()));
        }
        hole.layers.push_back(layer);
    }
    return hole;
}

// What the streamed rows and holes become, and the first that could not be read:
// kept until the format version is known, which a newer file may explain.
struct Streamed {
    std::vector<ScheduleRow> rows;
    std::vector<Borehole> holes;
    std::unordered_set<std::u16string> holeIds;
    std::shared_ptr<LayerPool> pool = std::make_shared<LayerPool>();
    std::optional<std::string> firstError;

    void Take(json&& value, const JsonPath& path) {
        if (firstError) {
            return;
        }
        try {
            if (std::get<std::string>(path.front()) == "schedule") {
                rows.push_back(ReadRow(value, path));
                return;
            }
            Borehole hole = ReadHole(value, path, *pool);
            if (!holeIds.insert(std::u16string(HoleIdKey(hole.id))).second) {
                Bad(At(path, "id"), "孔号 " + Utf16ToUtf8(hole.id) + " 出现了两次");
            }
            holes.push_back(std::move(hole));
        } catch (const ProjectFileError& error) {
            firstError = error.what();
        }
    }
};

bool IsStreamed(const JsonPath& path) {
    static const JsonPath rows{std::string("schedule"), std::string("rows")};
    static const JsonPath holes{std::string("boreholes"), std::string("holes")};
    return path == rows || path == holes;
}

void CheckFormat(const json& root) {
    if (!root.is_object() || !root.contains("format") || root["format"] != kProjectFormatName) {
        throw ProjectFileError("不是 Rokal 工程文件（缺少 \"format\": \"rokal-project\"）");
    }
    const JsonPath path{std::string("formatVersion")};
    if (!root.contains("formatVersion")) {
        Bad(path, "缺少此项");
    }
    const int version = Integer(root["formatVersion"], path, 1, INT_MAX);
    if (version > kProjectFormatVersion) {
        const std::string program =
            root.contains("program") && root["program"].is_string() &&
                    IsValidUtf8(root["program"].get_ref<const std::string&>())
                ? "（由 " + root["program"].get<std::string>().substr(0, 100) + " 写成）"
                : "";
        throw ProjectFileError("工程文件的格式版本为 " + std::to_string(version) + program +
                               "，本程序只能读到版本 " + std::to_string(kProjectFormatVersion) +
                               "，请用新版 Rokal 打开");
    }
}

std::shared_ptr<const BoreholeSet> ReadBoreholes(const json& value, const JsonPath& path,
                                                 Streamed& streamed) {
    if (value.is_null()) {
        return nullptr;
    }
    Keys(value, path, {"layersSource", "holesSource", "holes"});
    Array(value["holes"], At(path, "holes"));
    return std::make_shared<const BoreholeSet>(
        std::move(streamed.holes), Text(value["layersSource"], At(path, "layersSource")),
        Text(value["holesSource"], At(path, "holesSource")), std::move(streamed.pool));
}

}  // namespace

Project ParseProject(std::string_view bytes) {
    Streamed streamed;
    json root;
    try {
        root = ReadJsonStream(bytes, IsStreamed, [&streamed](json&& value, const JsonPath& path) {
            streamed.Take(std::move(value), path);
        });
    } catch (const JsonStreamError& error) {
        throw ProjectFileError(error.what());
    }
    CheckFormat(root);
    if (streamed.firstError) {
        throw ProjectFileError(*streamed.firstError);
    }
    const JsonPath top;
    Keys(root, top,
         {"format", "formatVersion", "program", "sources", "settings", "projectInfo", "schedule",
          "boreholes"});
    Utf8Text(root["program"], At(top, "program"));
    Project project;
    Keys(root["sources"], At(top, "sources"), {"schedule"});
    project.scheduleSource = Text(root["sources"]["schedule"], At(At(top, "sources"), "schedule"));
    project.settings = ReadSettings(root["settings"], At(top, "settings"));
    project.info = ReadInfo(root["projectInfo"], At(top, "projectInfo"));
    ReadScheduleHead(root["schedule"], At(top, "schedule"), project.schedule);
    for (std::size_t i = 0; i < streamed.rows.size(); ++i) {
        if (streamed.rows[i].extra.size() != project.schedule.extraColumns.size()) {
            Bad(At(At(At(At(top, "schedule"), "rows"), i), "extra"),
                "应有 " + std::to_string(project.schedule.extraColumns.size()) +
                    " 项，与 extraColumns 一样多");
        }
    }
    project.schedule.rows = std::move(streamed.rows);
    project.boreholes = ReadBoreholes(root["boreholes"], At(top, "boreholes"), streamed);
    return project;
}

}  // namespace rokal
