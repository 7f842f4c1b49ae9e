#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cad/DrawingPiles.h"

namespace rokal {

// A schedule row as the preview needs it: its mark and its d (mm) when it has one.
struct ScheduledPile {
    std::u16string mark;
    std::optional<Decimal> diameterMm;
};

// What taking a drawing's piles into a schedule would do, and what stands in its way.
struct PositionPreview {
    struct Match {
        std::size_t row;
        DrawnPile pile;
    };
    std::vector<Match> matched;            // one drawn pile for the row's mark
    std::vector<DrawnPile> notInSchedule;  // marks no row has
    std::vector<std::size_t> rowsWithoutPosition;
    std::vector<std::vector<DrawnPile>> duplicates;  // a mark drawn more than once: not taken
    std::vector<std::u16string> scheduleDuplicates;  // a mark of several rows: not taken
    std::vector<DrawnPile> unmarked;                 // piles without a mark
    std::vector<std::pair<DrawnPile, DrawnPile>> tooClose;  // nearer than their radii
    // A schedule's mark (any text of the marks' layer) written with no pile by it.
    std::vector<DrawnText> textsWithoutPile;
    std::vector<Match> diameterDiffers;  // a circle whose d is not the row's
};

// Matches the drawn piles to the rows by mark, exactly as written.
PositionPreview PreviewPositions(const DrawingPiles& drawing,
                                 const std::vector<ScheduledPile>& rows);

// The preview's findings, one line each, for standard error or a dialog.
std::vector<std::u16string> PreviewFindings(const PositionPreview& preview,
                                            const DrawingPiles& drawing,
                                            const std::vector<ScheduledPile>& rows);

}  // namespace rokal
