#pragma once

#include <string>
#include <utility>
#include <vector>

#include "schedule/RowCompute.h"

namespace rokal {

// Results that another part of the program adds to each pile of the results
// files, such as where each pile ends from the boreholes (ground/): more columns
// after the schedule's own, a member of the pile's JSON object, a verdict that
// may stop the pile from passing, and more lines on the workbook's summary sheet.
// A run without them writes exactly what it writes without.

// A column added after the schedule's result columns.
struct AddedColumn {
    enum class Kind {
        Text,     // written as it is
        Number,   // a number wherever the text reads as one
        Verdict,  // coloured by the row's tone
    };
    std::u16string header;
    Kind kind = Kind::Text;
};

// One pile's added results.
struct AddedResults {
    // How the verdict column is coloured.
    enum class Tone { Plain, Holds, Fails };

    std::vector<std::u16string> texts;  // one for each added column, empty where nothing
    std::string jsonName;               // the pile's JSON member, such as "tip"
    std::string json;                   // its value as JSON text; empty: no member
    bool fails = false;                 // the pile does not pass, though it computes
    bool bad = false;                   // the pile has an error of its cells
    Tone tone = Tone::Plain;
};

// What a summary sheet gains: label and value lines, then tables, each under its
// header row. Values that read as numbers are written as numbers.
struct AddedSummary {
    std::vector<std::pair<std::u16string, std::u16string>> lines;
    struct Table {
        std::vector<std::u16string> header;
        std::vector<std::vector<std::u16string>> rows;
    };
    std::vector<Table> tables;
};

// Whether a pile passes with its added results (added may be null).
bool PassesWith(const RowResult& result, const AddedResults* added);

// Counts a pile in the tally with its added results: an error of the added cells
// makes the pile a bad one, a failing verdict a failing one.
void AddToTally(RowTally& tally, const RowResult& result, const AddedResults* added);

}  // namespace rokal
