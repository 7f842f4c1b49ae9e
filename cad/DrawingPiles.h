#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cad/DxfDrawing.h"
#include "decimal/Decimal.h"

namespace rokal {

// How piles are drawn: as references of one block, marked by one of their
// attributes (or, without a tag, by the nearest text), or as circles on one layer,
// marked by the nearest text.
struct PileSource {
    std::u16string block;      // the pile block's name
    std::u16string tag;        // the attribute holding the mark; empty: the nearest text
    std::u16string layer;      // non-empty: circles on this layer are the piles
    std::u16string textLayer;  // non-empty: only texts on this layer are marks
    bool Circles() const { return !layer.empty(); }
};

struct PileReadOptions {
    PileSource source;
    // Metres per drawing unit when the drawing's $INSUNITS is unset or 0 (the
    // user's choice: 0.001 for mm, 1 for m); without it such a drawing is refused.
    std::optional<Decimal> fallbackMetresPerUnit;
    // How far from a pile its mark's text may stand, in m.
    Decimal textRadius{2};
};

// A pile as drawn, in world coordinates in m. Exact where every map on its way was
// (the decimals the file writes, multiplied by the unit's), else rounded to µm.
struct DrawnPile {
    std::u16string mark;  // empty when none was found
    Decimal x;
    Decimal y;
    std::optional<Decimal> diameterMm;  // circles only
    bool rounded = false;
    long long line = 0;  // the line of its INSERT or CIRCLE
};

// A TEXT or MTEXT, in world coordinates in m.
struct DrawnText {
    std::u16string text;
    Decimal x;
    Decimal y;
    long long line = 0;
};

struct DrawingPiles {
    std::vector<DrawnPile> piles;
    // The texts no pile took as its mark (every text when marks are attributes).
    std::vector<DrawnText> freeTexts;
    // True when the texts are of the marks' layer alone: every free text is a mark
    // without a pile, not only those a schedule holds.
    bool textsAreMarks = false;
    // Texts two piles would take as their mark, or a pile with two nearest texts.
    std::vector<std::u16string> ambiguities;
    // "mm（$INSUNITS=4）" or "m（按所选）".
    std::u16string units;
    Decimal metresPerUnit{1};
};

// The piles of a drawing read by ReadDxfDrawing. Throws DxfError for a drawing
// without units when none was chosen, units a plan cannot be in, an unknown block,
// a block that holds itself, nesting beyond 32 levels or beyond 1,000,000 entities,
// and a pile circle drawn as an ellipse.
DrawingPiles FindDrawnPiles(const DxfDrawing& drawing, const PileReadOptions& options);

}  // namespace rokal
