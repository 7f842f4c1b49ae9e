#pragma once

#include <vector>

#include "book/BookDocument.h"
#include "book/BookTexts.h"
#include "book/ProjectInfo.h"

namespace rokal::book {

// "工程概况": the project, its location, the survey report, the bearing stratum,
// where the loads come from, the piles counted, and the program, the input file
// and the time of the calculation. A field left empty shows "—".
Unit OverviewSection(const ProjectInfo& project, const std::vector<PreparedPile>& piles,
                     const BookOptions& options);

}  // namespace rokal::book
