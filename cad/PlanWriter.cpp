#include <algorithm>
#include <cstdio>

#include "cad/DxfError.h"
#include "cad/PlanDrawing.h"
#include "report/CodePage.h"
#include "report/DisplayWidth.h"

namespace rokal {
namespace {

struct LayerStyle {
    const char16_t* name;
    int colour;  // AutoCAD colour index
};
// Indexed by PlanStatus.
const LayerStyle kPileLayers[] = {
    {u"桩位-满足", 3}, {u"桩位-不满足", 1}, {u"桩位-需补钻", 30}, {u"桩位-推估", 5}};
const LayerStyle kHoleLayer = {u"钻孔", 4};
const LayerStyle kTableLayer = {u"桩长表", 7};
const char kStyle[] = "HZ";

// Heights and sizes in m.
const char* const kMarkHeight = "0.35";
const char* const kTableHeight = "0.35";
const char* const kRowHeight = "0.8";
const char* const kHoleRadius = "0.3";
const char* const kGap = "5";
const char* const kCharWidth = "0.3";  // a column's width per display column, and margins

Decimal Dec(const char* text) {
    return *Decimal::Read(std::string_view(text));
}

std::string Hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

// A text as an R12 value in GBK, shown by CAD exactly as given.
std::string TextValue(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            throw DxfError(0, "文字“" + Utf16ToUtf8(text) +
                                  "”含有基本多文种平面以外的字符，无法写入 DXF 文件");
        }
        if (c == u'%') {
            out += "%%%";
        } else if (c == u'\\' || c < 0x20 || c == 0x7F) {
            out += "\\U+" + Hex4(c);
        } else if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            const std::string bytes = EncodeToSystemCodePage(std::u16string_view(&c, 1));
            out += bytes == "?" ? "\\U+" + Hex4(c) : bytes;
        }
    }
    return out;
}

class DxfOut {
  public:
    DxfOut(const Decimal& metresPerUnit, const std::optional<GridFit>& fit)
        : unit_(metresPerUnit), fit_(fit) {}

    void Pair(int code, const std::string& value) {
        text_ += std::to_string(code);
        text_ += '\n';
        text_ += value;
        text_ += '\n';
    }
    void Name(int code, const std::u16string& name) { Pair(code, TextValue(name)); }
    // A length in m, in the drawing's unit (and scale).
    void Length(int code, const Decimal& metres) {
        Decimal length = metres;
        if (fit_ && fit_->scale != 1.0) {
            char text[64];
            std::snprintf(text, sizeof text, "%.4f", metres.ToDouble() / fit_->scale);
            length = *Decimal::Read(std::string_view(text));
        }
        Coordinate(code, length);
    }
    // A place on the grid in m, in the drawing's coordinates.
    void Point(int code, const Decimal& x, const Decimal& y) {
        const DxfPoint at = fit_ ? DrawingPlace(*fit_, x, y) : DxfPoint{x, y};
        Coordinate(code, at.x);
        Coordinate(code + 10, at.y);
        Pair(code + 20, "0");
    }
    // A text's angle: the grid's x axis as the drawing has it.
    void TextAngle() {
        if (fit_ && fit_->rotationDegrees != 0.0) {
            char text[64];
            std::snprintf(text, sizeof text, "%.6f", -fit_->rotationDegrees);
            Pair(50, text);
        }
    }
    std::string Take() { return std::move(text_); }

  private:
    void Coordinate(int code, const Decimal& metres) {
        Pair(code, Decimal::Divide(metres, unit_, 6).Trimmed().Text());
    }

    Decimal unit_;
    std::optional<GridFit> fit_;
    std::string text_;
};

void Table(DxfOut& out, const char* name, const std::vector<LayerStyle>& layers) {
    out.Pair(0, "TABLE");
    out.Pair(2, name);
    out.Pair(70, std::to_string(layers.size()));
    for (const LayerStyle& layer : layers) {
        out.Pair(0, name);
        out.Name(2, layer.name);
        out.Pair(70, "0");
        if (std::string(name) == "LAYER") {
            out.Pair(62, std::to_string(layer.colour));
            out.Pair(6, "CONTINUOUS");
        }
    }
    out.Pair(0, "ENDTAB");
}

void Header(DxfOut& out) {
    out.Pair(0, "SECTION");
    out.Pair(2, "HEADER");
    out.Pair(9, "$ACADVER");
    out.Pair(1, "AC1009");
    out.Pair(9, "$DWGCODEPAGE");
    out.Pair(3, "ANSI_936");
    out.Pair(9, "$TEXTSTYLE");
    out.Pair(7, kStyle);
    out.Pair(0, "ENDSEC");
    out.Pair(0, "SECTION");
    out.Pair(2, "TABLES");
    out.Pair(0, "TABLE");
    out.Pair(2, "LTYPE");
    out.Pair(70, "1");
    out.Pair(0, "LTYPE");
    out.Pair(2, "CONTINUOUS");
    out.Pair(70, "0");
    out.Pair(3, "Solid line");
    out.Pair(72, "65");
    out.Pair(73, "0");
    out.Pair(40, "0.0");
    out.Pair(0, "ENDTAB");
    std::vector<LayerStyle> layers = {{u"0", 7}};
    layers.insert(layers.end(), std::begin(kPileLayers), std::end(kPileLayers));
    layers.push_back(kHoleLayer);
    layers.push_back(kTableLayer);
    Table(out, "LAYER", layers);
    out.Pair(0, "TABLE");
    out.Pair(2, "STYLE");
    out.Pair(70, "1");
    out.Pair(0, "STYLE");
    out.Pair(2, kStyle);
    out.Pair(70, "0");
    out.Pair(40, "0.0");
    out.Pair(41, "0.8");
    out.Pair(50, "0.0");
    out.Pair(71, "0");
    out.Pair(42, "2.5");
    out.Pair(3, "simsun.ttc");  // 宋体, on every Chinese desktop
    out.Pair(0, "ENDTAB");
    out.Pair(0, "ENDSEC");
}

void Text(DxfOut& out, const std::u16string& layer, const Decimal& x, const Decimal& y,
          const char* height, const std::u16string& text) {
    out.Pair(0, "TEXT");
    out.Name(8, layer);
    out.Point(10, x, y);
    out.Length(40, Dec(height));
    out.TextAngle();
    out.Pair(1, TextValue(text));
    out.Pair(7, kStyle);
}

void Line(DxfOut& out, const Decimal& x1, const Decimal& y1, const Decimal& x2, const Decimal& y2) {
    out.Pair(0, "LINE");
    out.Name(8, kTableLayer.name);
    out.Point(10, x1, y1);
    out.Point(11, x2, y2);
}

void Circle(DxfOut& out, const std::u16string& layer, const Decimal& x, const Decimal& y,
            const Decimal& radius) {
    out.Pair(0, "CIRCLE");
    out.Name(8, layer);
    out.Point(10, x, y);
    out.Length(40, radius);
}

void Piles(DxfOut& out, const PlanDrawing& plan) {
    for (const PlanPile& pile : plan.piles) {
        const std::u16string layer = kPileLayers[static_cast<int>(pile.status)].name;
        const Decimal radius = Decimal::Divide(pile.diameterMm, Decimal(2000), 6);
        Circle(out, layer, pile.x, pile.y, radius);
        const Decimal textX = pile.x + radius + Dec("0.1");
        Text(out, layer, textX, pile.y + Dec("0.05"), kMarkHeight, pile.mark);
        if (!pile.secondLine.empty()) {
            Text(out, layer, textX, pile.y - Dec("0.45"), kMarkHeight, pile.secondLine);
        }
    }
    for (const PlanHole& hole : plan.holes) {
        const Decimal r = Dec(kHoleRadius);
        Circle(out, kHoleLayer.name, hole.x, hole.y, r);
        Text(out, kHoleLayer.name, hole.x + r + Dec("0.1"), hole.y - Dec("0.15"), kMarkHeight,
             hole.id);
    }
}

// Each column as wide as its widest text (display columns) plus a margin.
std::vector<Decimal> ColumnWidths(const PlanTable& table) {
    std::vector<int> widths(table.header.size(), 0);
    const auto widen = [&](const std::vector<std::u16string>& row) {
        for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i) {
            widths[i] = std::max(widths[i], DisplayWidth(row[i]));
        }
    };
    widen(table.header);
    for (const auto& row : table.rows) {
        widen(row);
    }
    std::vector<Decimal> result;
    for (const int width : widths) {
        result.push_back(Dec(kCharWidth) * Decimal(width + 2));
    }
    return result;
}

void DrawTable(DxfOut& out, const PlanDrawing& plan, const Decimal& left, const Decimal& top) {
    const PlanTable& table = plan.table;
    if (table.header.empty()) {
        return;
    }
    const std::vector<Decimal> widths = ColumnWidths(table);
    Decimal right = left;
    for (const Decimal& w : widths) {
        right += w;
    }
    const Decimal rowHeight = Dec(kRowHeight);
    Text(out, kTableLayer.name, left, top + Dec("0.4"), "0.5", table.title);
    const std::size_t lines = table.rows.size() + 1;
    const Decimal bottom = top - rowHeight * Decimal(static_cast<long long>(lines));
    for (std::size_t i = 0; i <= lines; ++i) {
        const Decimal y = top - rowHeight * Decimal(static_cast<long long>(i));
        Line(out, left, y, right, y);
    }
    Decimal x = left;
    for (std::size_t c = 0; c <= widths.size(); ++c) {
        Line(out, x, top, x, bottom);
        if (c < widths.size()) {
            x += widths[c];
        }
    }
    for (std::size_t r = 0; r < lines; ++r) {
        const std::vector<std::u16string>& row = r == 0 ? table.header : table.rows[r - 1];
        const Decimal y = top - rowHeight * Decimal(static_cast<long long>(r + 1)) + Dec("0.25");
        Decimal cellX = left + Dec(kCharWidth);
        for (std::size_t c = 0; c < widths.size(); ++c) {
            if (c < row.size() && !row[c].empty()) {
                Text(out, kTableLayer.name, cellX, y, kTableHeight, row[c]);
            }
            cellX += widths[c];
        }
    }
}

}  // namespace

std::string WritePlanDxf(const PlanDrawing& plan) {
    DxfOut out(plan.metresPerUnit, plan.gridFit);
    Header(out);
    out.Pair(0, "SECTION");
    out.Pair(2, "ENTITIES");
    Piles(out, plan);
    Decimal right(0), top(0);
    bool any = false;
    const auto extend = [&](const Decimal& x, const Decimal& y) {
        right = any ? std::max(right, x) : x;
        top = any ? std::max(top, y) : y;
        any = true;
    };
    for (const PlanPile& pile : plan.piles) {
        extend(pile.x + Decimal::Divide(pile.diameterMm, Decimal(2000), 6), pile.y);
    }
    for (const PlanHole& hole : plan.holes) {
        extend(hole.x, hole.y);
    }
    DrawTable(out, plan, right + Dec(kGap), top);
    out.Pair(0, "ENDSEC");
    out.Pair(0, "EOF");
    return out.Take();
}

}  // namespace rokal
