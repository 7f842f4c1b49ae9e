#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Formatting.h"
#include "schedule/Schedule.h"

namespace rokal {

// The names the project file gives its values, shared by its writer and reader.

// The value of "format" that marks a project file.
inline constexpr char kProjectFormatName[] = "rokal-project";

// "2", "1", "0", "10", "100", as rokal-cli's --round takes them.
const char* PrecisionModeKey(PrecisionMode mode);
std::optional<PrecisionMode> ReadPrecisionModeKey(std::string_view key);

// A schedule column by its English key ("mark", "d", "hr", ..., "Nk", "N").
std::string ScheduleColumnKeyUtf8(ScheduleColumn column);
std::optional<ScheduleColumn> ReadScheduleColumnKey(std::string_view key);

}  // namespace rokal
