#pragma once

#include <sstream>
#include <string>

#include "cad/DrawingPiles.h"
#include "cad/DxfDrawing.h"
#include "decimal/Decimal.h"

namespace rokal::test {

inline Decimal Dec(const char* text) {
    return Decimal::Read(std::string_view(text)).value();
}

// A drawing from its pairs written one a line, "0\nSECTION\n…".
inline DxfDrawing Drawing(const std::string& text) {
    std::istringstream in(text);
    return ReadDxfDrawing(in);
}

// An R2018 drawing in mm holding the given entities' pairs in its model space, and
// the given blocks.
inline std::string Wrap(const std::string& entities, const std::string& blocks = "",
                        const std::string& version = "AC1032", int units = 4) {
    return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n" + version + "\n9\n$INSUNITS\n70\n" +
           std::to_string(units) + "\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n" + blocks +
           "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

inline PileReadOptions Circles(const char16_t* layer) {
    PileReadOptions options;
    options.source.layer = layer;
    return options;
}

inline PileReadOptions Blocks(const char16_t* block, const char16_t* tag) {
    PileReadOptions options;
    options.source.block = block;
    options.source.tag = tag;
    return options;
}

}  // namespace rokal::test
