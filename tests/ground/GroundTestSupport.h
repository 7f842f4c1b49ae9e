#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "decimal/Decimal.h"
#include "ground/Borehole.h"
#include "report/CodePage.h"

namespace rokal::test {

inline Decimal Dec(const char* text) {
    return Decimal::Read(std::string_view(text)).value();
}

// A hole from its log written as "土 4; 中风化 8; 溶洞 9.5; 中风化 25": each layer's
// class and bottom depth (m).
inline Borehole Hole(const char16_t* id, const char* x, const char* y, const char* collar,
                     const std::string& log) {
    Borehole hole;
    hole.id = id;
    hole.x = Dec(x);
    hole.y = Dec(y);
    hole.collar = Dec(collar);
    std::istringstream layers(log);
    std::string part;
    while (std::getline(layers, part, ';')) {
        std::istringstream fields(part);
        std::string kind;
        std::string bottom;
        fields >> kind >> bottom;
        Layer layer;
        layer.kind = ReadLayerClass(Utf8ToUtf16(kind)).value();
        layer.bottom = Dec(bottom.c_str());
        hole.layers.push_back(layer);
    }
    return hole;
}

inline std::shared_ptr<const BoreholeSet> Set(std::vector<Borehole> holes) {
    return std::make_shared<const BoreholeSet>(std::move(holes), u"钻孔.csv", u"");
}

// An optional decimal as the tests write it: its text with two decimals, or "-".
inline std::string Shown(const std::optional<Decimal>& value) {
    return value ? value->Text(2) : "-";
}

}  // namespace rokal::test
