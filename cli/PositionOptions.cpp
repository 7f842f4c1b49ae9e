#include "cli/PositionOptions.h"

#include <CLI/CLI.hpp>

#include "report/CodePage.h"

namespace rokal {
namespace {

const char* const kGroup = "桩位（由 DXF 图读取 X、Y）";

const char* const kSettingOptions[] = {"--block",       "--tag",         "--circles",
                                       "--units",       "--text-radius", "--text-layer",
                                       "--grid-points", "--grid-scale"};

[[noreturn]] void Unusable(const std::string& message) {
    throw CLI::ValidationError(message);
}

std::u16string Name(const std::string& text, const char* option) {
    if (!IsValidUtf8(text) || text.empty() || text.size() > 255) {
        Unusable(std::string(option) + " 应为 1 到 255 字节的名称");
    }
    return Utf8ToUtf16(text);
}

std::array<Decimal, 8> ReadGridPoints(const std::string& text) {
    std::array<Decimal, 8> values;
    std::size_t start = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t end = i + 1 < values.size() ? text.find(',', start) : text.size();
        const std::optional<Decimal> value =
            end == std::string::npos
                ? std::nullopt
                : Decimal::Read(std::string_view(text).substr(start, end - start));
        if (!value || *value > Decimal(1000000000000LL) || *value < Decimal(-1000000000000LL)) {
            Unusable("--grid-points 应为用逗号分开的 8 个数：x1,y1,X1,Y1,x2,y2,X2,Y2");
        }
        values[i] = *value;
        start = end + 1;
    }
    return values;
}

}  // namespace

void AddPositionOptions(CLI::App& command, PositionRequest& request, PositionOptionTexts& texts) {
    command
        .add_option("--positions", request.drawing,
                    "桩位图：ASCII 格式的 DXF 文件（R12 或 AutoCAD 2000–2018）；"
                    "按桩号取得各桩的 X、Y（桩径为空时也取圆的直径）后计算")
        ->type_name("FILE")
        ->group(kGroup);
    command.add_option("--block", texts.block, "桩画成此图块的插入")
        ->type_name("NAME")
        ->group(kGroup);
    command.add_option("--tag", texts.tag, "桩号所在的图块属性（不给时取最近的文字）")
        ->type_name("TAG")
        ->group(kGroup);
    command.add_option("--circles", texts.layer, "桩画成此图层上的圆，桩号取最近的文字")
        ->type_name("LAYER")
        ->group(kGroup);
    command
        .add_option("--units", texts.units,
                    "图形单位 mm 或 m，图中未注明单位（$INSUNITS）时用；注明时以图为准")
        ->type_name("UNIT")
        ->group(kGroup);
    command
        .add_option("--grid-points", texts.gridPoints,
                    "两点转换：两个点在图中的坐标（图形单位）与测量坐标 (m)，"
                    "x1,y1,X1,Y1,x2,y2,X2,Y2；图中桩位经旋转与平移换到测量坐标")
        ->type_name("POINTS")
        ->group(kGroup);
    command.add_flag("--grid-scale", request.gridScale, "两点转换允许缩放")->group(kGroup);
    command.add_option("--text-layer", texts.textLayer, "只取此图层上的文字作桩号（默认任何图层）")
        ->type_name("LAYER")
        ->group(kGroup);
    command.add_option("--text-radius", texts.textRadius, "桩号文字距桩中心的最大距离 (m)，默认 2")
        ->type_name("M")
        ->group(kGroup);
}

void ReadPositionOptions(const CLI::App& command, const PositionOptionTexts& texts,
                         PositionRequest& request) {
    if (!request.Requested()) {
        for (const char* option : kSettingOptions) {
            if (command.count(option) > 0) {
                Unusable(std::string(option) + " 要与 --positions 同用");
            }
        }
        return;
    }
    const bool block = command.count("--block") > 0;
    const bool circles = command.count("--circles") > 0;
    if (block == circles) {
        Unusable("--positions 要与 --block NAME（桩为图块）或 --circles LAYER（桩为圆）之一同用");
    }
    PileSource& source = request.options.source;
    if (block) {
        source.block = Name(texts.block, "--block");
        if (command.count("--tag") > 0) {
            source.tag = Name(texts.tag, "--tag");
        }
    } else {
        if (command.count("--tag") > 0) {
            Unusable("--tag 要与 --block 同用：圆的桩号取最近的文字");
        }
        source.layer = Name(texts.layer, "--circles");
    }
    if (command.count("--text-layer") > 0) {
        source.textLayer = Name(texts.textLayer, "--text-layer");
    }
    if (command.count("--units") > 0) {
        if (texts.units != "mm" && texts.units != "m") {
            Unusable("--units 应为 mm 或 m");
        }
        request.options.fallbackMetresPerUnit =
            Decimal::Read(std::string_view(texts.units == "mm" ? "0.001" : "1"));
    }
    if (command.count("--grid-points") > 0) {
        request.gridPoints = ReadGridPoints(texts.gridPoints);
    } else if (request.gridScale) {
        Unusable("--grid-scale 要与 --grid-points 同用");
    }
    const std::optional<Decimal> radius = Decimal::Read(std::string_view(texts.textRadius));
    if (!radius || radius->Sign() <= 0 || *radius > Decimal(1000)) {
        Unusable("--text-radius 应为大于 0、不超过 1000 的距离 (m)，如 2 或 0.8");
    }
    request.options.textRadius = *radius;
}

}  // namespace rokal
