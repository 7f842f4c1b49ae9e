#pragma once

#include <string>
#include <vector>

#include "ground/TipSettings.h"

namespace CLI {
class App;
}

namespace rokal {

// Where the piles end, from boreholes: the files, their sheets and the settings of
// the rule. Texts are UTF-8.
struct GroundRequest {
    std::string boreholes;    // --boreholes: the layer table (or a workbook); empty: none
    std::string holes;        // --holes: a holes table beside it; empty: none
    std::string layersSheet;  // --layers-sheet
    std::string holesSheet;   // --holes-sheet
    TipSettings settings;

    bool Requested() const { return !boreholes.empty(); }
};

// The option texts read after the parse.
struct GroundOptionTexts {
    std::string zone = "3d,5m";
    std::string bearing = "中风化";
    std::string lengthStep = "0.1";
    std::string estimate = "lowest";
    std::string nearestCount = "3";
    std::string nearestLimit = "25";
    std::string spreadLimit = "2";
};

// Adds --boreholes, --holes, --layers-sheet, --holes-sheet, --estimate, --zone,
// --bearing, --length-step, --nearest-count, --nearest-limit and --spread-limit to
// a schedule command.
void AddGroundOptions(CLI::App& command, GroundRequest& request, GroundOptionTexts& texts);

// Reads the settings' texts into the request. Throws CLI::ValidationError for a text
// that cannot be read, for --holes and the sheets given without --boreholes, and for
// a setting given without --boreholes unless the schedule is a project file (whose
// holes the settings may be for).
void ReadGroundOptions(const CLI::App& command, const GroundOptionTexts& texts,
                       GroundRequest& request, bool projectFile = false);

// The options that set where the piles end, as a project file's settings hold them.
const std::vector<const char*>& GroundSettingOptions();

}  // namespace rokal
