#pragma once

#include <string>
#include <vector>

#include "engine/PileResult.h"
#include "schedule/Schedule.h"

namespace rokal {

// A value that reads and computes but lies outside what piles are built with, such
// as d = 50 mm or frk = 500 MPa: most likely a slip of a unit or a digit. A warning
// naming its cell; the pile is still computed and checked.
struct ValueWarning {
    ScheduleColumn column;
    // "桩径 50 mm 不在常用范围 400～5000 mm 内，请核对"
    std::u16string message;
};

// The pile's d, hr and frk against their plausible ranges: d from 400 to 5000 mm,
// frk up to 250 MPa, hr up to 20 m. Values at a bound are plausible.
std::vector<ValueWarning> CheckPlausible(const PileResult& pile, char16_t decimalSeparator);

// The warnings as one text: "桩径 50 mm 不在…，请核对；岩石强度 …"; empty for none.
std::u16string ValueWarningsText(const std::vector<ValueWarning>& warnings);

}  // namespace rokal
