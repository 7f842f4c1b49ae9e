#include "project/ProjectFormat.h"

#include <array>

#include "report/CodePage.h"

namespace rokal {
namespace {

struct ModeKey {
    PrecisionMode mode;
    const char* key;
};

const std::array<ModeKey, kPrecisionModeCount> kModeKeys = {{
    {PrecisionMode::TwoDecimals, "2"},
    {PrecisionMode::OneDecimal, "1"},
    {PrecisionMode::Units, "0"},
    {PrecisionMode::Tens, "10"},
    {PrecisionMode::Hundreds, "100"},
}};

}  // namespace

const char* PrecisionModeKey(PrecisionMode mode) {
    for (const ModeKey& entry : kModeKeys) {
        if (entry.mode == mode) {
            return entry.key;
        }
    }
    return "0";
}

std::optional<PrecisionMode> ReadPrecisionModeKey(std::string_view key) {
    for (const ModeKey& entry : kModeKeys) {
        if (key == entry.key) {
            return entry.mode;
        }
    }
    return std::nullopt;
}

std::string ScheduleColumnKeyUtf8(ScheduleColumn column) {
    return Utf16ToUtf8(ScheduleColumnKey(column));
}

std::optional<ScheduleColumn> ReadScheduleColumnKey(std::string_view key) {
    for (int i = 0; i < kScheduleColumnCount; ++i) {
        const auto column = static_cast<ScheduleColumn>(i);
        if (key == ScheduleColumnKeyUtf8(column)) {
            return column;
        }
    }
    return std::nullopt;
}

}  // namespace rokal
