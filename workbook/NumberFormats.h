#pragma once

#include <string>
#include <string_view>

namespace rokal {

// True when a number format shows a number as something other than that number:
// text beside it ("0.0\"d\"" shows 1.5 as "1.5d", "0\"根\"", a currency symbol),
// a percentage ("0%" shows 1.5 as "150%") or a number scaled by a thousand ("0,").
// Digits, decimals, grouping, exponents, fractions, colours, conditions, padding
// and the signs and brackets of negative numbers leave the number as it is; so
// does the general format ("General", "G/通用格式"). Only the sections for
// positive, negative and zero numbers count. Date formats are told apart by
// IsDateFormat first. code is the workbook's own code, empty for a built-in one.
bool ShowsOtherThanNumber(int formatId, std::string_view code);

// The format as a message names it: its code, or "内置格式 9" for a built-in one.
std::string FormatName(int formatId, std::string_view code);

}  // namespace rokal
