#include "book/TipSection.h"

#include <algorithm>

#include "book/CalculationBook.h"
#include "ground/TipTexts.h"
#include "ground/TipTotals.h"

namespace rokal::book {

namespace {

constexpr int kPlaces = 2;

std::u16string Count(std::size_t n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

// A line of the program's sentences with texts the user gave (hole ids) set
// apart, so that no markup is read into them.
class Words {
  public:
    Words& S(std::u16string_view markup) {
        Append(text_, Sentence(markup));
        return *this;
    }
    Words& P(std::u16string text) {
        Append(text_, Plain(std::move(text)));
        return *this;
    }
    Block Body() const { return TextBlock(Block::Kind::Body, text_); }
    Block Note() const { return TextBlock(Block::Kind::Note, text_); }

  private:
    Inline text_;
};

// Writes the tip numbers of one book: lengths and elevations in m with at least
// two places, every exact digit.
class TipWriter {
  public:
    explicit TipWriter(const BookTexts& texts)
        : options_(texts.Options()),
          holes_(*options_.holes),
          settings_(*options_.tipSettings),
          separator_(options_.decimalSeparator) {}

    std::u16string M(const Decimal& value) const { return value.Text16(separator_, kPlaces); }
    std::u16string N(const Decimal& value) const { return value.Text16(separator_); }
    const Borehole& Hole(const PileTip& tip, std::size_t i) const {
        return holes_[tip.holes[i].hole];
    }
    const BoreholeSet& Holes() const { return holes_; }
    const TipSettings& Settings() const { return settings_; }
    char16_t Separator() const { return separator_; }

    // "孔深 4.00–6.50 m 的溶洞": a layer of a hole by its depths and its name (or class).
    Words& Layer(Words& words, const Borehole& hole, std::size_t layer) const {
        const rokal::Layer& l = hole.layers[layer];
        words.S(u"孔深 " + M(hole.LayerTop(layer)) + u"–" + M(l.bottom) + u" m 的");
        if (l.name.empty()) {
            words.S(LayerClassName(l.kind));
        } else {
            words.P(std::u16string(l.name));
            words.S(u"（" + LayerClassName(l.kind) + u"）");
        }
        return words;
    }

    // "Z = max(3d, 5 m) = max(3 × 0.80, 5.00) = 5.00 m".
    std::u16string ZoneFormula(const PileTip& tip) const {
        const CheckZone& zone = settings_.zone;
        const std::u16string z = M(tip.demand.zone) + u" m";
        const bool byD = zone.timesD.Sign() > 0;
        const bool byM = zone.metres.Sign() > 0;
        if (byD && byM) {
            return u"`Z` = max(" + N(zone.timesD) + u"`d`, " + N(zone.metres) + u" m) = max(" +
                   N(zone.timesD) + u" × " + M(tip.diameter) + u", " + M(zone.metres) + u") = " + z;
        }
        if (byD) {
            return u"`Z` = " + N(zone.timesD) + u"`d` = " + N(zone.timesD) + u" × " +
                   M(tip.diameter) + u" = " + z;
        }
        return u"`Z` = " + z;
    }

  private:
    const BookOptions& options_;
    const BoreholeSet& holes_;
    const TipSettings& settings_;
    char16_t separator_;
};

// ---- the section ----

// A file's name without its folders, as the 工程概况 page names the schedule.
std::u16string FileName(const std::u16string& path) {
    const std::size_t slash = path.find_last_of(u"/\\");
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// "max(3`d`, 5 m)", "3`d`", "5 m" or "0 m".
std::u16string ZoneRuleText(const CheckZone& zone, const TipWriter& w) {
    const bool byD = zone.timesD.Sign() > 0;
    const bool byM = zone.metres.Sign() > 0;
    const std::u16string d = w.N(zone.timesD) + u"`d`";
    const std::u16string m = w.N(zone.metres) + u" m";
    if (byD && byM) {
        return u"max(" + d + u", " + m + u")";
    }
    return byD ? d : m;
}

void AddRule(Unit& unit, const TipWriter& w, bool anyEstimated) {
    const TipSettings& s = w.Settings();
    unit.blocks.push_back(TextBlock(Block::Kind::Heading2, Plain(u"3.1 确定方法")));
    unit.blocks.push_back(TextBlock(
        Block::Kind::Body,
        Sentence(u"桩端持力层为" + BearingClassesText(s.bearing) +
                 u"岩层。每根桩依据其超前钻孔（一桩一孔）确定桩底：桩表“孔号”栏列出的钻孔；"
                 u"未列出时，取孔位在桩截面内（距桩中心不大于 `d`/2）的钻孔。")));
    unit.blocks.push_back(TextBlock(
        Block::Kind::Body,
        Sentence(u"对每个钻孔，自上而下取第一段能容纳嵌岩段及其下核查区的连续持力层（层顶孔深 "
                 u"`t`，层底孔深 `b`），孔口标高为 `z`_{0}，嵌岩深度为 `h`_{r}：")));
    unit.blocks.push_back(
        TextBlock(Block::Kind::Formula, Formula(u"`E` = `z`_{0} − `t` − `h`_{r}")));
    if (s.lengthStep.Sign() > 0) {
        unit.blocks.push_back(TextBlock(
            Block::Kind::Body, Sentence(u"有桩顶标高 `T` 时，桩长按 `s` = " + w.M(s.lengthStep) +
                                        u" m 的整倍数向上取整，桩底标高随之下移：")));
        unit.blocks.push_back(
            TextBlock(Block::Kind::Formula,
                      Formula(u"`L` = ⌈(`T` − `E`) / `s`⌉ × `s`，桩底标高 = `T` − `L`")));
    } else {
        unit.blocks.push_back(TextBlock(
            Block::Kind::Body, Sentence(u"桩长不取整：桩底标高 = `E`，桩长 `L` = `T` − `E`。")));
    }
    unit.blocks.push_back(TextBlock(
        Block::Kind::Body,
        Sentence(
            u"桩端以下核查区深度 `Z` = " + ZoneRuleText(s.zone, w) +
            u" 范围内应无溶洞、破碎带、软弱夹层（GB 50007-2011 第 8.5.6 条），即该段持力层须延伸至"
            u"核查区底：`b` ≥ (`z`_{0} − 桩底标高) + `Z`。不满足时取其下的下一段持力层，"
            u"故薄层岩石下有溶洞的，桩穿过溶洞至其下的持力层。")));
    unit.blocks.push_back(TextBlock(
        Block::Kind::Body,
        Sentence(u"一根桩有几个钻孔时逐孔确定，取最低的桩底（岩面倾斜时的低侧）。钻孔终于持力层而"
                 u"未达核查区底的，需补钻至孔深 (`z`_{0} − 桩底标高) + `Z`；钻孔终于溶洞、土等而无"
                 u"合格持力层段的，为未揭露持力层。两者都不能确定桩底，须补钻后复核。")));
    if (anyEstimated) {
        std::u16string how;
        switch (s.estimate) {
            case EstimateMethod::Lowest:
                how = u"取最近 " + Count(static_cast<std::size_t>(s.nearestCount)) +
                      u" 个钻孔中最低的桩底";
                break;
            case EstimateMethod::Nearest:
                how = u"取最近钻孔的桩底";
                break;
            case EstimateMethod::Tin:
                how =
                    u"在全部钻孔的 Delaunay 三角网上按面积坐标对桩底和岩面线性插值，各向下取至 "
                    u"0.01 m，桩底不高于岩面减 `h`_{r}，再按桩长取整；桩位在三角网之外的取最近钻孔";
                break;
        }
        unit.blocks.push_back(TextBlock(
            Block::Kind::Body,
            Sentence(u"没有钻孔的桩按周边钻孔推估：各孔按本桩的 `h`_{r}、`Z`、`T` 求桩底，" + how +
                     u"。推估的桩底须由施工时的超前钻复核。")));
    }
    unit.blocks.push_back(TextBlock(
        Block::Kind::Body,
        Sentence(u"桩长 `L` = `T` − 桩底标高；实际嵌岩深度 = 岩面标高 − 桩底标高；混凝土体积 `V` = "
                 u"π`d`²/4 × `L`，四舍五入至 0.01 m³。")));
}

void AddSettings(Unit& unit, const TipWriter& w) {
    const TipSettings& s = w.Settings();
    unit.blocks.push_back(TextBlock(Block::Kind::Heading2, Plain(u"3.2 计算参数")));
    Table table;
    table.columns = {{Plain(u"项目"), Align::Left, 2}, {Plain(u"取值"), Align::Left, 4}};
    const auto row = [&](const std::u16string& what, Inline value) {
        table.rows.push_back({{Term(what), std::move(value)}});
    };
    row(u"持力层", Plain(BearingClassesText(s.bearing)));
    row(u"核查区深度", Sentence(ZoneRuleText(s.zone, w)));
    row(u"桩长取整", Sentence(s.lengthStep.Sign() > 0 ? w.M(s.lengthStep) + u" m" : u"不取整"));
    row(u"推估方法", Sentence(EstimateMethodText(s.estimate, s.nearestCount)));
    row(u"最近钻孔距离限值", Sentence(w.N(s.nearestLimit) + u" m"));
    row(u"岩面高差限值", Sentence(w.N(s.spreadLimit) + u" m"));
    Inline files = Plain(FileName(w.Holes().LayersSource()));
    if (!w.Holes().HolesSource().empty()) {
        Append(files, Plain(u"、" + FileName(w.Holes().HolesSource())));
    }
    row(u"钻孔资料", std::move(files));
    row(u"钻孔数", Plain(Count(w.Holes().Size())));
    unit.blocks.push_back(TableBlock(std::move(table)));
}

TableRow LengthRow(const PreparedPile& pile, const TipWriter& w) {
    const PileTip& tip = *pile.pile->tip;
    TableRow row;
    row.cells.push_back(Plain(pile.pile->mark));
    if (tip.Bad()) {
        row.spanRest = true;
        std::u16string errors;
        for (const std::u16string& error : TipErrors(tip)) {
            errors += (errors.empty() ? u"" : u"；") + error;
        }
        row.cells.push_back(Plain(errors));
        return row;
    }
    if (tip.mode == TipMode::None) {
        row.spanRest = true;
        row.cells.push_back(Plain(u"无钻孔，也无桩位，未定桩底"));
        return row;
    }
    const TipTexts t = FormatTip(tip, nullptr, w.Holes(), w.Settings(), w.Separator());
    row.cells.push_back(Plain(tip.mode == TipMode::Estimate ? u"（" + t.holes + u"）" : t.holes));
    row.cells.push_back(Sentence(tip.demand.top ? w.M(*tip.demand.top) : u"—"));
    for (const std::u16string* text :
         {&t.rockTop, &t.tip, &t.length, &t.socket, &t.zoneBottom, &t.caves, &t.concrete}) {
        row.cells.push_back(Sentence(text->empty() ? u"—" : *text));
    }
    row.cells.push_back(Term(t.verdict));
    return row;
}

Table LengthTable(const std::vector<const PreparedPile*>& piles, const TipWriter& w) {
    Table table;
    table.size = Table::Size::Small;
    // Each header a term over its unit, so that no word of it breaks.
    const auto column = [&](const char16_t* header, const char16_t* unit, Align align) {
        Inline text = Term(header);
        if (*unit != u'\0') {
            Append(text, Plain(std::u16string(u"\n") + unit));
        }
        table.columns.push_back({std::move(text), align, 1});
    };
    column(u"桩号", u"", Align::Left);
    column(u"孔号", u"", Align::Left);
    column(u"桩顶标高", u"(m)", Align::Right);
    column(u"岩面标高", u"(m)", Align::Right);
    column(u"桩底标高", u"(m)", Align::Right);
    column(u"桩长", u"(m)", Align::Right);
    column(u"实际嵌岩", u"(m)", Align::Right);
    column(u"核查区底", u"(m)", Align::Right);
    column(u"穿越溶洞", u"(个/m)", Align::Right);
    column(u"混凝土", u"(m³)", Align::Right);
    column(u"核查结果", u"", Align::Left);
    for (const PreparedPile* pile : piles) {
        table.rows.push_back(LengthRow(*pile, w));
    }
    return table;
}

void AddStatistics(Unit& unit, const std::vector<const PreparedPile*>& piles, const TipWriter& w) {
    TipTotals totals;
    for (const PreparedPile* pile : piles) {
        totals.Add(*pile->pile->tip);
    }
    unit.blocks.push_back(TextBlock(Block::Kind::Heading2, Plain(u"3.4 统计")));
    std::u16string text = u"共 " + Count(piles.size()) + u" 根桩：";
    std::u16string counts;
    const std::pair<std::size_t, const char16_t*> parts[] = {
        {totals.intact, u" 根桩底完整"},
        {totals.tooShallow, u" 根需补钻"},
        {totals.noBearingRock, u" 根未揭露持力层"},
        {totals.estimated, u" 根推估"},
        {totals.withoutTip, u" 根无钻孔与桩位"},
        {totals.bad, u" 根桩位数据有误"},
    };
    for (const auto& [count, label] : parts) {
        if (count > 0) {
            counts += (counts.empty() ? u"" : u"，") + Count(count) + label;
        }
    }
    if (totals.provisional > 0) {
        counts += u"（推估中 " + Count(totals.provisional) + u" 根为暂定）";
    }
    text += counts + u"。桩长合计 " + w.M(totals.length) + u" m，混凝土合计 " +
            w.M(totals.concrete) + u" m³；桩身穿越溶洞 " + Count(totals.caves) + u" 个，共 " +
            w.M(totals.caveHeight) + u" m。";
    unit.blocks.push_back(TextBlock(Block::Kind::Body, Sentence(text)));
    if (totals.lengthBands.empty()) {
        return;
    }
    Table bands;
    bands.columns = {{Sentence(u"桩长 (m)"), Align::Left, 1}, {Plain(u"根数"), Align::Right, 1}};
    for (const auto& [band, count] : totals.lengthBands) {
        const std::string from = band.str();
        const std::string to = Decimal::Integer(band + 1).str();
        bands.rows.push_back({{Sentence(std::u16string(from.begin(), from.end()) + u" ≤ `L` < " +
                                        std::u16string(to.begin(), to.end())),
                               Plain(Count(count))}});
    }
    unit.blocks.push_back(TextBlock(Block::Kind::Body, Plain(u"桩长分布：")));
    unit.blocks.push_back(TableBlock(std::move(bands)));
}

void AddTipConclusion(Unit& unit, const std::vector<const PreparedPile*>& piles,
                      const BookTexts& texts) {
    Words words;
    words.S(u"结论：");
    bool any = false;
    for (const PreparedPile* pile : piles) {
        const std::vector<std::u16string> why = TipFailureTexts(*pile, texts);
        if (why.empty()) {
            continue;
        }
        words.S(any ? u"；" : u"以下各桩的钻孔不能确定桩底，须补钻后复核：");
        words.P(pile->pile->mark);
        std::u16string joined;
        for (const std::u16string& line : why) {
            joined += (joined.empty() ? u"" : u"，") + line;
        }
        words.S(std::u16string(1, kWordJoiner) + u"（");
        words.P(joined);
        words.S(u"）");
        any = true;
    }
    words.S(any ? u"。" : u"各桩的钻孔均能确定桩底。");
    unit.blocks.push_back(words.Body());
}

// ---- the trace of one pile ----

class TipTrace {
  public:
    TipTrace(const PreparedPile& pile, const TipWriter& w) : tip_(*pile.pile->tip), w_(w) {}

    std::vector<Block> Blocks() {
        out_.push_back(Words().S(u"桩底标高与桩长：").Body());
        if (tip_.Bad()) {
            std::u16string errors;
            for (const std::u16string& error : TipErrors(tip_)) {
                errors += (errors.empty() ? u"" : u"；") + error;
            }
            out_.push_back(Words().S(u"桩位数据有误，未定桩底：").P(errors).Body());
            return std::move(out_);
        }
        out_.push_back(TextBlock(
            Block::Kind::Formula,
            Formula(u"`h`_{r} = " + w_.M(tip_.demand.socket) + u" m，" + w_.ZoneFormula(tip_))));
        if (tip_.mode == TipMode::Hole) {
            for (std::size_t i = 0; i < tip_.holes.size(); ++i) {
                AddHole(i);
            }
            AddChoice();
        } else {
            AddEstimate();
        }
        AddPile();
        AddWarnings();
        return std::move(out_);
    }

  private:
    void AddHole(std::size_t i) {
        const HoleTip& h = tip_.holes[i];
        const Borehole& hole = w_.Hole(tip_, i);
        out_.push_back(Words()
                           .S(u"钻孔 ")
                           .P(hole.id)
                           .S(u"：孔口标高 `z`_{0} = " + w_.M(hole.collar) + u" m，孔深 " +
                              w_.M(hole.Depth()) + u" m。")
                           .Body());
        for (const PassedRun& passed : h.passed) {
            Words words;
            words.S(u"孔深 " + w_.M(passed.at.run.top) + u"–" + w_.M(passed.at.run.bottom) +
                    u" m 的持力层，桩底 " + w_.M(passed.at.tip) + u" m 时核查区底孔深为 " +
                    w_.M(passed.at.zoneBottomDepth) + u" m，");
            if (passed.feature) {
                w_.Layer(words.S(u"其中有"), hole, *passed.feature).S(u"，不能作持力层。");
            } else {
                words.S(u"钻孔在此之前终孔，不能作持力层。");
            }
            out_.push_back(words.Body());
        }
        if (!h.at) {
            const rokal::Layer& last = hole.layers.back();
            out_.push_back(Words()
                               .S(u"孔深 " + w_.M(hole.Depth()) +
                                  u" m 内未揭露能容纳嵌岩段及核查区的"
                                  u"持力层，终孔于" +
                                  LayerClassName(last.kind) + u"：未揭露持力层，不能确定桩底。")
                               .Body());
            return;
        }
        AddRun(hole, h);
    }

    void AddRun(const Borehole& hole, const HoleTip& h) {
        const TipInRun& at = *h.at;
        const PileDemand& d = tip_.demand;
        out_.push_back(TextBlock(Block::Kind::Formula,
                                 Formula(u"`E` = `z`_{0} − `t` − `h`_{r} = " + w_.M(hole.collar) +
                                         u" − " + w_.M(at.run.top) + u" − " + w_.M(d.socket) +
                                         u" = " + w_.M(at.rawTip) + u" m")));
        if (d.top && d.lengthStep.Sign() > 0) {
            const Decimal length = *d.top - at.tip;
            const Decimal steps = Decimal::Divide(length, d.lengthStep, 0);
            out_.push_back(TextBlock(
                Block::Kind::Formula,
                Formula(u"`L` = ⌈(`T` − `E`) / `s`⌉ × `s` = ⌈(" + w_.M(*d.top) + u" − " +
                        w_.M(at.rawTip) + u") / " + w_.M(d.lengthStep) + u"⌉ × " +
                        w_.M(d.lengthStep) + u" = " + w_.N(steps) + u" × " + w_.M(d.lengthStep) +
                        u" = " + w_.M(length) + u" m，桩底 = `T` − `L` = " + w_.M(*d.top) + u" − " +
                        w_.M(length) + u" = " + w_.M(at.tip) + u" m")));
        }
        Words zone;
        zone.S(u"核查区底孔深 = (`z`_{0} − 桩底) + `Z` = (" + w_.M(hole.collar) + u" − " +
               w_.M(at.tip) + u") + " + w_.M(d.zone) + u" = " + w_.M(at.zoneBottomDepth) + u" m");
        if (h.status == HoleStatus::Intact) {
            zone.S(u" ≤ 持力层底孔深 `b` = " + w_.M(at.run.bottom) + u" m：持力层顶 ")
                .P(hole.id)
                .S(u" 孔深 " + w_.M(at.run.top) + u" m，标高 " + w_.M(at.rockTop) + u" m；桩底 " +
                   w_.M(at.tip) + u" m；其下 " + w_.M(d.zone) + u" m（至 " + w_.M(at.zoneBottom) +
                   u" m）内无溶洞、破碎带、软弱夹层。");
        } else {
            zone.S(u" > 孔深 " + w_.M(hole.Depth()) + u" m（终孔于" +
                   LayerClassName(hole.layers.back().kind) + u"）：需补钻至 " +
                   w_.M(*h.requiredDepth) + u" m。");
        }
        out_.push_back(zone.Body());
    }

    void AddChoice() {
        if (tip_.holes.size() < 2 || !tip_.governing || !tip_.tip) {
            return;
        }
        Words words;
        words.S(u"取各孔中最低的桩底：");
        const Borehole& governing = w_.Hole(tip_, *tip_.governing);
        words.P(governing.id).S(u" 的 " + w_.M(*tip_.tip) + u" m");
        if (tip_.spread) {
            words.S(u"；各孔岩面高差 " + w_.M(*tip_.spread) + u" m");
        }
        words.S(u"。");
        out_.push_back(words.Body());
    }

    void AddEstimate() {
        Words lead;
        lead.S(u"本桩没有自己的钻孔，按周边钻孔推估（" +
               EstimateMethodText(tip_.method, w_.Settings().nearestCount) + u"）：");
        for (std::size_t i = 0; i < tip_.holes.size(); ++i) {
            const HoleTip& h = tip_.holes[i];
            lead.S(i == 0 ? u"" : u"；").P(w_.Hole(tip_, i).id);
            if (!h.at) {
                lead.S(u" 未揭露持力层");
                continue;
            }
            lead.S(u" 岩面 " + w_.M(h.at->rockTop) + u" m、桩底 " + w_.M(h.at->tip) + u" m" +
                   (h.status == HoleStatus::TooShallow
                        ? u"（孔深不足，需补钻至 " + w_.M(*h.requiredDepth) + u" m）"
                        : u""));
        }
        lead.S(u"。");
        out_.push_back(lead.Body());
        if (tip_.tin) {
            AddTin(*tip_.tin);
        } else if (tip_.governing && tip_.tip) {
            out_.push_back(Words()
                               .S(u"取 ")
                               .P(w_.Hole(tip_, *tip_.governing).id)
                               .S(u"：桩底 " + w_.M(*tip_.tip) + u" m（推估）。")
                               .Body());
        }
    }

    void AddTin(const TinInterpolation& tin) {
        std::u16string tips;
        std::u16string tops;
        std::u16string weights;
        for (std::size_t k = 0; k < 3; ++k) {
            const HoleTip& h = tip_.holes[tin.corners[k]];
            const std::u16string sep = k == 0 ? u"" : u" + ";
            tips += sep + w_.N(tin.numerators[k]) + u" × " + w_.M(h.at->tip);
            tops += sep + w_.N(tin.numerators[k]) + u" × " + w_.M(h.at->rockTop);
            weights += (k == 0 ? u"" : u"、") + w_.N(tin.numerators[k]);
        }
        out_.push_back(Words()
                           .S(u"三角形面积坐标的分子依次为 " + weights + u"，分母 " +
                              w_.N(tin.denominator) + u"（向下取至 0.01 m）：")
                           .Body());
        out_.push_back(TextBlock(Block::Kind::Formula,
                                 Formula(u"插值桩底 = (" + tips + u") / " + w_.N(tin.denominator) +
                                         u" = " + w_.M(tin.tip) + u" m")));
        out_.push_back(TextBlock(Block::Kind::Formula,
                                 Formula(u"插值岩面 = (" + tops + u") / " + w_.N(tin.denominator) +
                                         u" = " + w_.M(tin.rockTop) + u" m")));
        out_.push_back(Words()
                           .S(u"桩底取 min(插值桩底, 插值岩面 − `h`_{r}) 并按桩长取整：" +
                              w_.M(*tip_.tip) + u" m（推估）。")
                           .Body());
    }

    void AddPile() {
        if (!tip_.tip) {
            return;
        }
        const PileDemand& d = tip_.demand;
        if (tip_.length && d.top) {
            out_.push_back(TextBlock(
                Block::Kind::Formula,
                Formula(u"`L` = `T` − 桩底 = " + w_.M(*d.top) + u" − " + w_.M(*tip_.tip) + u" = " +
                        w_.M(*tip_.length) + u" m，实际嵌岩深度 = " + w_.M(*tip_.rockTop) + u" − " +
                        w_.M(*tip_.tip) + u" = " + w_.M(*tip_.socket) + u" m")));
        } else {
            out_.push_back(TextBlock(
                Block::Kind::Formula,
                Formula(u"实际嵌岩深度 = " + w_.M(*tip_.rockTop) + u" − " + w_.M(*tip_.tip) +
                        u" = " + w_.M(*tip_.socket) + u" m（未给桩顶标高，不计桩长）")));
        }
        AddCaves();
        if (tip_.concreteVolume) {
            out_.push_back(TextBlock(
                Block::Kind::Formula,
                Formula(u"`V` = π`d`²/4 × `L` = π × " + w_.M(tip_.diameter) + u"² / 4 × " +
                        w_.M(*tip_.length) + u" = " + w_.M(*tip_.concreteVolume) + u" m³")));
        }
        const TipTexts t = FormatTip(tip_, nullptr, w_.Holes(), w_.Settings(), w_.Separator());
        out_.push_back(
            Words().S(u"桩底核查：" + t.verdict + (tip_.Fails() ? u"，不满足。" : u"。")).Body());
    }

    void AddCaves() {
        if (!tip_.governing) {
            return;
        }
        const Borehole& hole = w_.Hole(tip_, *tip_.governing);
        Words words;
        if (tip_.caves.empty()) {
            words.S(u"桩身在 ").P(hole.id).S(u" 中未穿越溶洞。");
        } else {
            words.S(u"桩身在 ").P(hole.id).S(u" 中穿越溶洞 " + Count(tip_.caves.size()) + u" 个：");
            for (std::size_t i = 0; i < tip_.caves.size(); ++i) {
                const CaveCrossing& cave = tip_.caves[i];
                words.S((i == 0 ? u"孔深 " : u"、") + w_.M(cave.top) + u"–" + w_.M(cave.bottom) +
                        u" m");
            }
            words.S(u"，共 " + w_.M(tip_.caveHeight) + u" m。");
        }
        out_.push_back(words.Body());
    }

    void AddWarnings() {
        const std::vector<std::u16string> warnings =
            TipWarnings(tip_, w_.Holes(), w_.Settings(), w_.Separator());
        if (warnings.empty()) {
            return;
        }
        std::u16string text;
        for (const std::u16string& warning : warnings) {
            text += (text.empty() ? u"" : u"；") + warning;
        }
        out_.push_back(Words().S(u"注意：").P(text + u"。").Note());
    }

    const PileTip& tip_;
    const TipWriter& w_;
    std::vector<Block> out_;
};

}  // namespace

bool HasTips(const BookOptions& options) {
    return options.holes != nullptr && options.tipSettings.has_value();
}

Unit TipSection(const std::vector<PreparedPile>& piles, const BookTexts& texts) {
    const TipWriter w(texts);
    std::vector<const PreparedPile*> withTips;
    bool anyEstimated = false;
    for (const PreparedPile& pile : piles) {
        if (pile.pile->tip) {
            withTips.push_back(&pile);
            anyEstimated = anyEstimated || pile.pile->tip->mode == TipMode::Estimate;
        }
    }
    Unit unit;
    unit.newPage = true;
    unit.blocks.push_back(TextBlock(Block::Kind::Heading1, Plain(u"3 桩长确定")));
    AddRule(unit, w, anyEstimated);
    AddSettings(unit, w);
    unit.blocks.push_back(TextBlock(Block::Kind::Heading2, Plain(u"3.3 桩底标高及桩长表")));
    unit.blocks.push_back(TableBlock(LengthTable(withTips, w)));
    unit.blocks.push_back(TextBlock(
        Block::Kind::Note,
        Sentence(u"注：孔号加括号的为推估所用的周边钻孔；穿越溶洞为桩身在依据钻孔中穿过的溶洞个数"
                 u"与总高；标高、长度单位 m。")));
    AddStatistics(unit, withTips, w);
    AddTipConclusion(unit, withTips, texts);
    return unit;
}

std::vector<Block> TipTraceBlocks(const PreparedPile& pile, const BookTexts& texts) {
    if (!HasTips(texts.Options()) || !pile.pile->tip ||
        (pile.pile->tip->mode == TipMode::None && !pile.pile->tip->Bad())) {
        return {};
    }
    const TipWriter w(texts);
    return TipTrace(pile, w).Blocks();
}

std::vector<std::u16string> TipFailureTexts(const PreparedPile& pile, const BookTexts& texts) {
    if (!HasTips(texts.Options()) || !pile.pile->tip) {
        return {};
    }
    const BookOptions& options = texts.Options();
    std::vector<std::u16string> lines =
        TipFailures(*pile.pile->tip, *options.holes, options.decimalSeparator);
    // A depth stays on one line with its unit: the lines break between Chinese
    // characters only.
    for (std::u16string& line : lines) {
        std::replace(line.begin(), line.end(), u' ', kNoBreakSpace);
    }
    return lines;
}

}  // namespace rokal::book
