#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "decimal/Decimal.h"
#include "ground/PileTip.h"
#include "ground/TipSettings.h"
#include "schedule/AddedResults.h"

namespace rokal {

// The totals of a schedule's tips, gathered pile by pile: the piles by status, the
// total length and concrete, the caves crossed, and the lengths by 1 m bands.
class TipTotals {
  public:
    void Add(const PileTip& tip);

    // The lines and the length table the results workbook's summary sheet gains,
    // with the settings the tips were found with.
    AddedSummary Summary(const TipSettings& settings, std::size_t holes) const;

    // "桩底：5 根完整，1 根需补钻，2 根推估", the statuses there are; empty when no
    // pile has a tip or a site error.
    std::u16string CountText() const;

    std::size_t intact = 0;
    std::size_t tooShallow = 0;
    std::size_t noBearingRock = 0;
    std::size_t estimated = 0;
    std::size_t provisional = 0;  // of the estimated
    std::size_t withoutTip = 0;   // no holes and no place
    std::size_t bad = 0;          // an error of the site cells
    Decimal length;               // of the piles with a length
    Decimal concrete;             // m³, the sum of the volumes as shown
    std::size_t caves = 0;
    Decimal caveHeight;
    // Piles by the whole metres of their length: band n holds n <= L < n + 1.
    std::map<Decimal::Integer, std::size_t> lengthBands;
};

}  // namespace rokal
