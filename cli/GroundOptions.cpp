#include "cli/GroundOptions.h"

#include <CLI/CLI.hpp>
#include <optional>

#include "report/CodePage.h"

namespace rokal {
namespace {

const char* const kGroup = "桩长（由钻孔确定桩底）";

// Options that only mean something with --boreholes.
const char* const kFileOptions[] = {"--holes", "--layers-sheet", "--holes-sheet"};

[[noreturn]] void Unusable(const std::string& message) {
    throw CLI::ValidationError(message);
}

Decimal Metres(const std::string& text, const char* option, const char* what) {
    const std::optional<Decimal> value = ReadMetres(Utf8ToUtf16(text));
    if (!value) {
        Unusable(std::string(option) + " 应为" + what + "，如 " +
                 (std::string(option) == "--length-step" ? "0.1、0.5m 或 100mm" : "25 或 25m"));
    }
    return *value;
}

}  // namespace

void AddGroundOptions(CLI::App& command, GroundRequest& request, GroundOptionTexts& texts) {
    command
        .add_option("--boreholes", request.boreholes,
                    "钻孔分层表：CSV 或 .xlsx 工作簿（工作表“分层”，可含“钻孔”表）；"
                    "给出后确定每根桩的桩底标高与桩长")
        ->type_name("FILE")
        ->group(kGroup);
    command.add_option("--holes", request.holes, "钻孔表（孔号、X、Y、孔口标高），与分层表分开时")
        ->type_name("FILE")
        ->group(kGroup);
    command.add_option("--layers-sheet", request.layersSheet, "分层表所在的工作表（默认“分层”）")
        ->type_name("NAME")
        ->group(kGroup);
    command.add_option("--holes-sheet", request.holesSheet, "钻孔表所在的工作表（默认“钻孔”）")
        ->type_name("NAME")
        ->group(kGroup);
    command
        .add_option("--estimate", texts.estimate,
                    "桩位无钻孔时的推估：lowest 最近几孔中最低（默认）、nearest 最近孔、"
                    "tin 三角网插值")
        ->type_name("MODE")
        ->group(kGroup);
    command
        .add_option("--zone", texts.zone,
                    "桩底以下核查区深度：d 的倍数与长度取大，如 3d,5m（默认）；长度须带 m 或 mm")
        ->type_name("ZONE")
        ->group(kGroup);
    command
        .add_option("--bearing", texts.bearing,
                    "持力层：中风化（默认，含微风化、未风化）、微风化（含未风化）或 未风化")
        ->type_name("CLASS")
        ->group(kGroup);
    command
        .add_option("--length-step", texts.lengthStep,
                    "桩长向上取整的步长 (m)，默认 0.1；0 为不取整")
        ->type_name("M")
        ->group(kGroup);
    command
        .add_option("--nearest-count", texts.nearestCount, "lowest 推估所取的最近钻孔数（默认 3）")
        ->type_name("N")
        ->group(kGroup);
    command
        .add_option("--nearest-limit", texts.nearestLimit,
                    "最近钻孔距桩中心超过此距离 (m) 时提示（默认 25）")
        ->type_name("M")
        ->group(kGroup);
    command
        .add_option("--spread-limit", texts.spreadLimit,
                    "所用钻孔的岩面高差超过此值 (m) 时提示（默认 2）")
        ->type_name("M")
        ->group(kGroup);
}

const std::vector<const char*>& GroundSettingOptions() {
    static const std::vector<const char*> options = {
        "--estimate",      "--zone",          "--bearing",     "--length-step",
        "--nearest-count", "--nearest-limit", "--spread-limit"};
    return options;
}

void ReadGroundOptions(const CLI::App& command, const GroundOptionTexts& texts,
                       GroundRequest& request, bool projectFile) {
    if (!request.Requested()) {
        for (const char* option : kFileOptions) {
            if (command.count(option) > 0) {
                Unusable(std::string(option) + " 要与 --boreholes 同用");
            }
        }
        for (const char* option : GroundSettingOptions()) {
            if (command.count(option) > 0 && !projectFile) {
                Unusable(std::string(option) + " 要与 --boreholes 同用");
            }
        }
        if (!projectFile) {
            return;
        }
    }
    TipSettings& settings = request.settings;
    const std::optional<CheckZone> zone = ReadCheckZone(Utf8ToUtf16(texts.zone));
    if (!zone) {
        Unusable("--zone 应为 d 的倍数与带单位的长度，用逗号分开，如 3d,5m、3d、5m 或 0");
    }
    settings.zone = *zone;
    const std::optional<BearingClasses> bearing = ReadBearingClasses(Utf8ToUtf16(texts.bearing));
    if (!bearing) {
        Unusable("--bearing 应为 中风化、微风化 或 未风化");
    }
    settings.bearing = *bearing;
    const std::optional<EstimateMethod> estimate = ReadEstimateMethod(Utf8ToUtf16(texts.estimate));
    if (!estimate) {
        Unusable("--estimate 应为 lowest、nearest 或 tin");
    }
    settings.estimate = *estimate;
    settings.lengthStep = Metres(texts.lengthStep, "--length-step", "不小于 0 的长度");
    settings.nearestLimit = Metres(texts.nearestLimit, "--nearest-limit", "不小于 0 的距离");
    settings.spreadLimit = Metres(texts.spreadLimit, "--spread-limit", "不小于 0 的高差");
    const std::string& count = texts.nearestCount;
    if (count.empty() || count.size() > 4 ||
        count.find_first_not_of("0123456789") != std::string::npos || std::stoi(count) < 1) {
        Unusable("--nearest-count 应为 1 到 9999 的整数");
    }
    settings.nearestCount = std::stoi(count);
}

}  // namespace rokal
