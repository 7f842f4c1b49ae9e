#pragma once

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
