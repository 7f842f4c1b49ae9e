#pragma once

#include "book/BookDocument.h"
#include "book/CalculationBook.h"

namespace rokal::book {

// "1 设计依据": the standards and the clauses that supply each value, the
// formulas, every symbol with its meaning and unit, the rock classes, the ζr
// table as the standard prints it, fc by grade, the process coefficients, the
// minimum socket depth in force, how numbers are rounded and checks decided, and
// what the calculation does not consider.
Unit BasisSection(const BookOptions& options);

// The lower bound (exclusive) and upper bound (inclusive) of frk in MPa of each
// rock class as the basis prints them; the last class has no upper bound (0).
struct RockClassRange {
    RockClass rockClass;
    double above;
    double upTo;
};
const std::vector<RockClassRange>& RockClassRanges();

}  // namespace rokal::book
