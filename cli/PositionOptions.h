#pragma once

#include <array>
#include <optional>
#include <string>

#include "cad/DrawingPiles.h"

namespace CLI {
class App;
}

namespace rokal {

// Where the piles are, from a DXF drawing: the file and how its piles are drawn.
struct PositionRequest {
    std::string drawing;  // --positions: a DXF file; empty: none
    PileReadOptions options;
    // --grid-points: two points in the drawing's coordinates (its units) and on the
    // survey grid (m), x1,y1,X1,Y1,x2,y2,X2,Y2; --grid-scale allows a scale.
    std::optional<std::array<Decimal, 8>> gridPoints;
    bool gridScale = false;

    bool Requested() const { return !drawing.empty(); }
};

// The option texts read after the parse.
struct PositionOptionTexts {
    std::string block;
    std::string tag;
    std::string layer;
    std::string textLayer;
    std::string units;
    std::string textRadius = "2";
    std::string gridPoints;
};

// Adds --positions, --block, --tag, --circles, --units and --text-radius to a
// schedule command.
void AddPositionOptions(CLI::App& command, PositionRequest& request, PositionOptionTexts& texts);

// Reads the texts into the request. Throws CLI::ValidationError for a text that
// cannot be read, for --positions without exactly one of --block and --circles, and
// for a setting given without --positions.
void ReadPositionOptions(const CLI::App& command, const PositionOptionTexts& texts,
                         PositionRequest& request);

}  // namespace rokal
