#pragma once

#include <string>
#include <vector>

#include "cad/TwoPointFit.h"
#include "decimal/Decimal.h"

namespace rokal {

// How a pile of the plan came out, and so its layer and colour.
enum class PlanStatus { Passes, Fails, NeedsDrilling, Estimated };

struct PlanPile {
    std::u16string mark;
    Decimal x;           // m
    Decimal y;           // m
    Decimal diameterMm;  // the circle's diameter
    PlanStatus status = PlanStatus::Passes;
    std::u16string secondLine;  // "桩底 1027.40 桩长 3.40", or empty
};

struct PlanHole {
    std::u16string id;
    Decimal x;  // m
    Decimal y;  // m
};

// A table drawn beside the plan with lines and texts: a header row, then the rows.
struct PlanTable {
    std::u16string title;
    std::vector<std::u16string> header;
    std::vector<std::vector<std::u16string>> rows;
};

// What a plan drawing shows, in m, and the unit it is drawn in.
struct PlanDrawing {
    std::vector<PlanPile> piles;
    std::vector<PlanHole> holes;
    PlanTable table;
    Decimal metresPerUnit{1};  // 0.001: the drawing is in mm
    // The fit that brought the drawing read onto the grid: the plan is drawn back
    // through its inverse, in the drawing's own coordinates.
    std::optional<GridFit> gridFit;
};

// The plan as an AutoCAD R12 DXF file (AC1009) with its texts in GBK ($DWGCODEPAGE
// ANSI_936): the piles as circles on the layers 桩位-满足 (green), 桩位-不满足 (red),
// 桩位-需补钻 (orange) and 桩位-推估 (blue) with their marks, and the second line
// under them; the holes on the layer 钻孔 with their ids; the table on the layer 桩长表
// to the right of the plan. Texts use the style HZ in 宋体 (simsun.ttc). A character GBK lacks is
// written as \U+XXXX; "%" and "\" are written so that CAD shows them as they are. Throws DxfError
// for a text holding a character beyond the Basic Multilingual Plane, which R12 texts cannot hold.
std::string WritePlanDxf(const PlanDrawing& plan);

}  // namespace rokal
