#include "cad/DrawingPiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "cad/DxfError.h"
#include "cad/PlaneTransform.h"
#include "report/CodePage.h"

namespace rokal {
namespace {

constexpr int kMaxDepth = 32;
constexpr long long kMaxVisits = 1000000;
constexpr int kRoundedDecimals = 6;

struct UnitOfDrawing {
    int code;
    const char* metres;
    const char16_t* name;
};
// $INSUNITS codes a plan may be drawn in.
const UnitOfDrawing kUnits[] = {{1, "0.0254", u"in"}, {2, "0.3048", u"ft"}, {4, "0.001", u"mm"},
                                {5, "0.01", u"cm"},   {6, "1", u"m"},       {7, "1000", u"km"},
                                {14, "0.1", u"dm"}};

bool SameName(std::u16string_view a, std::u16string_view b) {
    return BlockKey(a) == BlockKey(b);
}

// A point still in drawing units, with whether it is exact.
struct WorldPoint {
    DxfPoint point;
    bool exact;
};

struct RawPile {
    std::u16string mark;
    WorldPoint at;
    std::optional<Decimal> radius;  // drawing units
    long long line;
};

struct RawText {
    std::u16string text;
    WorldPoint at;
    long long line;
};

class Walker {
  public:
    Walker(const DxfDrawing& drawing, const PileSource& source)
        : drawing_(drawing), source_(source) {}

    void Walk(const std::vector<DxfEntity>& entities, const PlaneTransform& map,
              const std::u16string& layer, int depth) {
        for (const DxfEntity& entity : entities) {
            if (++visits_ > kMaxVisits) {
                throw DxfError(entity.line, "图块嵌套展开后实体超过 100 万个，无法读取");
            }
            const std::u16string& own = depth > 0 && entity.layer == u"0" ? layer : entity.layer;
            Visit(entity, map, own, depth);
        }
    }

    std::vector<RawPile> piles;
    std::vector<RawText> texts;

  private:
    void Visit(const DxfEntity& entity, const PlaneTransform& map, const std::u16string& layer,
               int depth) {
        switch (entity.kind) {
            case DxfEntityKind::Insert:
                Insert(entity, map, layer, depth);
                break;
            case DxfEntityKind::Circle:
                if (source_.Circles() && SameName(layer, source_.layer)) {
                    Circle(entity, map);
                }
                break;
            case DxfEntityKind::Text:
            case DxfEntityKind::MText:
                if (source_.textLayer.empty() || SameName(layer, source_.textLayer)) {
                    Text(entity, map);
                }
                break;
        }
    }

    // MTEXT's point is in world coordinates already, TEXT's in its OCS.
    void Text(const DxfEntity& entity, const PlaneTransform& map) {
        const DxfPoint at = entity.kind == DxfEntityKind::Text ? PlanePoint(entity) : entity.point;
        texts.push_back({entity.text, {map.Apply(at), map.exact}, entity.line});
    }

    void Insert(const DxfEntity& insert, const PlaneTransform& map, const std::u16string& layer,
                int depth) {
        if (!source_.Circles() && SameName(insert.block, source_.block)) {
            RawPile pile{{}, {map.Apply(PlanePoint(insert)), map.exact}, std::nullopt, insert.line};
            for (const DxfAttribute& attribute : insert.attributes) {
                if (!source_.tag.empty() && SameName(attribute.tag, source_.tag)) {
                    pile.mark = attribute.text;
                    break;
                }
            }
            piles.push_back(std::move(pile));
            return;
        }
        const DxfBlock* block = drawing_.FindBlock(insert.block);
        if (block == nullptr) {
            throw DxfError(insert.line, "插入的图块“" + Utf16ToUtf8(insert.block) + "”没有定义");
        }
        if (depth + 1 > kMaxDepth) {
            throw DxfError(insert.line, "图块嵌套超过 32 层（或图块包含自身），无法读取");
        }
        const PlaneTransform inner = map.Then(InsertTransform(insert, block->base));
        if (inner.TooLarge()) {
            throw DxfError(insert.line, "图块的缩放与位置合起来超出可读的范围（±10¹²）");
        }
        Walk(block->entities, inner, layer, depth + 1);
    }

    void Circle(const DxfEntity& circle, const PlaneTransform& map) {
        const std::optional<Decimal> scale = map.Scale();
        if (!scale) {
            throw DxfError(circle.line, "桩位圆在不等比缩放的图块中，画出的是椭圆：无法确定桩径");
        }
        piles.push_back(
            {{}, {map.Apply(PlanePoint(circle)), map.exact}, circle.radius * *scale, circle.line});
    }

    const DxfDrawing& drawing_;
    const PileSource& source_;
    long long visits_ = 0;
};

std::pair<Decimal, std::u16string> DrawingUnits(const DxfDrawing& drawing,
                                                const PileReadOptions& options) {
    const int code = drawing.insUnits.value_or(0);
    if (code != 0) {
        for (const UnitOfDrawing& unit : kUnits) {
            if (unit.code == code) {
                return {*Decimal::Read(std::string_view(unit.metres)),
                        std::u16string(unit.name) + u"（$INSUNITS=" +
                            Utf8ToUtf16(std::to_string(code)) + u"）"};
            }
        }
        throw DxfError(drawing.insUnitsLine, "图形单位（$INSUNITS=" + std::to_string(code) +
                                                 "）不是平面图可用的长度单位");
    }
    if (!options.fallbackMetresPerUnit) {
        throw DxfError(0, "图形没有注明单位（$INSUNITS）：请选择图形单位 mm 或 m");
    }
    const bool metres = *options.fallbackMetresPerUnit == Decimal(1);
    return {*options.fallbackMetresPerUnit, metres ? u"m（按所选）" : u"mm（按所选）"};
}

Decimal InMetres(const Decimal& value, const Decimal& metresPerUnit, bool exact) {
    const Decimal metres = value * metresPerUnit;
    return exact ? metres.Trimmed() : metres.Rounded(kRoundedDecimals).Trimmed();
}

// A grid of square cells of the text radius over the texts, to find those near a
// pile without looking at all.
class TextGrid {
  public:
    TextGrid(const std::vector<DrawnText>& texts, double cell) : texts_(texts), cell_(cell) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            cells_[Key(Cell(texts[i].x.ToDouble()), Cell(texts[i].y.ToDouble()))].push_back(i);
        }
    }

    // The texts within radius of (x, y), nearest first.
    std::vector<std::pair<double, std::size_t>> Near(double x, double y, double radius) const {
        std::vector<std::pair<double, std::size_t>> found;
        const long long cx = Cell(x), cy = Cell(y);
        for (long long i = cx - 1; i <= cx + 1; ++i) {
            for (long long j = cy - 1; j <= cy + 1; ++j) {
                const auto cell = cells_.find(Key(i, j));
                if (cell == cells_.end()) {
                    continue;
                }
                for (std::size_t t : cell->second) {
                    const double distance =
                        std::hypot(texts_[t].x.ToDouble() - x, texts_[t].y.ToDouble() - y);
                    if (distance <= radius) {
                        found.push_back({distance, t});
                    }
                }
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

  private:
    long long Cell(double v) const {
        const double cell = std::floor(v / cell_);
        return cell > 4e15    ? 4000000000000000LL
               : cell < -4e15 ? -4000000000000000LL
                              : static_cast<long long>(cell);
    }
    static std::uint64_t Key(long long i, long long j) {
        return static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ULL ^
               static_cast<std::uint64_t>(j);
    }

    const std::vector<DrawnText>& texts_;
    double cell_;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells_;
};

std::u16string LineText(long long line) {
    return u"第" + Utf8ToUtf16(std::to_string(line)) + u"行";
}

// Each pile without a mark takes the nearest text within the radius, when that text
// is no other pile's nearest and no other text is as near.
void MarkFromTexts(DrawingPiles& result, const Decimal& radius) {
    const double r = std::max(radius.ToDouble(), 1e-9);
    const TextGrid grid(result.freeTexts, r);
    std::vector<std::optional<std::size_t>> nearest(result.piles.size());
    std::vector<int> claims(result.freeTexts.size(), 0);
    for (std::size_t p = 0; p < result.piles.size(); ++p) {
        const DrawnPile& pile = result.piles[p];
        const auto found = grid.Near(pile.x.ToDouble(), pile.y.ToDouble(), r);
        if (found.empty()) {
            continue;
        }
        if (found.size() > 1 && found[1].first == found[0].first) {
            result.ambiguities.push_back(LineText(pile.line) + u" 的桩与两段文字“" +
                                         result.freeTexts[found[0].second].text + u"”“" +
                                         result.freeTexts[found[1].second].text + u"”同样近");
            continue;
        }
        nearest[p] = found[0].second;
        ++claims[found[0].second];
    }
    std::vector<bool> taken(result.freeTexts.size(), false);
    for (std::size_t p = 0; p < result.piles.size(); ++p) {
        if (!nearest[p]) {
            continue;
        }
        const DrawnText& text = result.freeTexts[*nearest[p]];
        if (claims[*nearest[p]] > 1) {
            result.ambiguities.push_back(LineText(text.line) + u" 的文字“" + text.text +
                                         u"”是几根桩最近的文字，未用作桩号（" +
                                         LineText(result.piles[p].line) + u" 的桩）");
            continue;
        }
        result.piles[p].mark = text.text;
        taken[*nearest[p]] = true;
    }
    std::vector<DrawnText> free;
    for (std::size_t t = 0; t < result.freeTexts.size(); ++t) {
        if (!taken[t]) {
            free.push_back(std::move(result.freeTexts[t]));
        }
    }
    result.freeTexts = std::move(free);
}

}  // namespace

DrawingPiles FindDrawnPiles(const DxfDrawing& drawing, const PileReadOptions& options) {
    const PileSource& source = options.source;
    if (!source.Circles() && drawing.FindBlock(source.block) == nullptr) {
        throw DxfError(0, "图形中没有名为“" + Utf16ToUtf8(source.block) + "”的图块");
    }
    DrawingPiles result;
    result.textsAreMarks = !source.textLayer.empty();
    std::tie(result.metresPerUnit, result.units) = DrawingUnits(drawing, options);
    Walker walker(drawing, source);
    walker.Walk(drawing.modelSpace, PlaneTransform{}, u"0", 0);
    const Decimal& unit = result.metresPerUnit;
    for (RawPile& raw : walker.piles) {
        DrawnPile pile;
        pile.mark = std::move(raw.mark);
        pile.x = InMetres(raw.at.point.x, unit, raw.at.exact);
        pile.y = InMetres(raw.at.point.y, unit, raw.at.exact);
        pile.rounded = !raw.at.exact;
        if (raw.radius) {
            const Decimal d = *raw.radius * Decimal(2) * unit * Decimal(1000);
            pile.diameterMm = raw.at.exact ? d.Trimmed() : d.Rounded(3).Trimmed();
        }
        pile.line = raw.line;
        result.piles.push_back(std::move(pile));
    }
    for (RawText& raw : walker.texts) {
        if (raw.text.empty()) {
            continue;
        }
        result.freeTexts.push_back({std::move(raw.text),
                                    InMetres(raw.at.point.x, unit, raw.at.exact),
                                    InMetres(raw.at.point.y, unit, raw.at.exact), raw.line});
    }
    if (source.Circles() || source.tag.empty()) {
        MarkFromTexts(result, options.textRadius);
    }
    return result;
}

}  // namespace rokal
