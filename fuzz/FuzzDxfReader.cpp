// Any bytes as a DXF drawing. The first byte picks how its piles are read (blocks
// marked by an attribute, blocks or circles marked by the nearest text, units from
// the choice or none); the rest is the file. Reading gives the piles or a DxfError,
// never anything else; every pile has a place, and the preview of the piles against
// a schedule of their own marks matches each mark drawn once.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "cad/DxfError.h"
#include "cad/PositionPreview.h"

using namespace rokal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t choice = data[0];
    PileReadOptions options;
    switch (choice % 3) {
        case 0:
            options.source.block = u"PILE";
            options.source.tag = u"MARK";
            break;
        case 1:
            options.source.block = u"PILE";
            break;
        default:
            options.source.layer = u"P";
            break;
    }
    if ((choice & 4) != 0) {
        options.fallbackMetresPerUnit = Decimal::Read(std::string_view("0.001"));
    }
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    DrawingPiles piles;
    try {
        piles = FindDrawnPiles(ReadDxfDrawing(in), options);
    } catch (const DxfError&) {
        return 0;
    }
    std::vector<ScheduledPile> rows;
    for (const DrawnPile& pile : piles.piles) {
        rows.push_back({pile.mark, pile.diameterMm});
    }
    const PositionPreview preview = PreviewPositions(piles, rows);
    if (preview.matched.size() + preview.rowsWithoutPosition.size() != rows.size()) {
        std::abort();
    }
    PreviewFindings(preview, piles, rows);
    return 0;
}
