#include "schedule/AddedResults.h"

namespace rokal {

bool PassesWith(const RowResult& result, const AddedResults* added) {
    return result.Passes() && (added == nullptr || (!added->fails && !added->bad));
}

void AddToTally(RowTally& tally, const RowResult& result, const AddedResults* added) {
    if (!result.Computed() || (added != nullptr && added->bad)) {
        ++tally.bad;
    } else if (PassesWith(result, added)) {
        ++tally.passing;
    } else {
        ++tally.failing;
    }
    if (result.Computed() && result.socketCheck && !result.socketCheck->holds) {
        ++tally.shortSockets;
    }
    if (result.Computed() && !result.valueWarnings.empty()) {
        ++tally.implausible;
    }
}

}  // namespace rokal
