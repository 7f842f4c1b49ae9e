#pragma once

#include <istream>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "decimal/Decimal.h"

namespace rokal {

// A point as the drawing writes it, exact.
struct DxfPoint {
    Decimal x;
    Decimal y;
};

enum class DxfEntityKind { Insert, Circle, Text, MText };

// A block reference's attribute: its tag and its text as shown.
struct DxfAttribute {
    std::u16string tag;
    std::u16string text;
};

// The entities a pile plan is read from, with what reading it needs. Points are in
// the entity's coordinate system (OCS), except MTEXT's, which are in the world's.
struct DxfEntity {
    DxfEntityKind kind = DxfEntityKind::Insert;
    long long line = 0;  // the line of its "0" group
    std::u16string layer = u"0";
    DxfPoint point;         // insertion point, centre, or a text's alignment point
    bool mirrored = false;  // extrusion (0, 0, -1): the OCS's x axis points to -x
    // INSERT
    std::u16string block;
    Decimal xScale{1};
    Decimal yScale{1};
    Decimal rotation{0};  // degrees
    std::vector<DxfAttribute> attributes;
    // CIRCLE
    Decimal radius{0};
    // TEXT, MTEXT: as shown, escapes and formatting resolved
    std::u16string text;
};

struct DxfBlock {
    std::u16string name;
    DxfPoint base;
    long long line = 0;
    std::vector<DxfEntity> entities;
};

// What a pile plan needs of a drawing: its version and text encoding, its units,
// the model space's entities and the blocks.
struct DxfDrawing {
    std::string version;          // $ACADVER, "AC1009"
    std::string codePage;         // $DWGCODEPAGE, "ANSI_936"
    std::optional<int> insUnits;  // $INSUNITS when the header has it
    long long insUnitsLine = 0;
    std::vector<DxfEntity> modelSpace;
    // Keyed by the name with ASCII letters in upper case, as CAD compares them.
    std::unordered_map<std::u16string, DxfBlock> blocks;

    const DxfBlock* FindBlock(const std::u16string& name) const;
};

// A block name as the drawing's blocks are keyed.
std::u16string BlockKey(std::u16string_view name);

// Reads an ASCII DXF drawing of AutoCAD R12 or 2000 to 2018 (AC1009, AC1012 to
// AC1032) as a stream. Throws DxfError naming the line for anything it cannot read
// for sure: binary DXF, DWG, a damaged or truncated file, a number that is none, a
// text its encoding does not hold, an entity outside the plan's plane.
DxfDrawing ReadDxfDrawing(std::istream& in);

}  // namespace rokal
