#include "book/BasisSection.h"

#include "book/ExactPile.h"
#include "book/ShownNumber.h"
#include "book/Symbols.h"
#include "engine/PileResult.h"
#include "engine/RockClass.h"

namespace rokal::book {

namespace {

// The standards, each with the clauses whose values the calculation takes.
const char16_t* const kStandards[] = {
    u"《贵州建筑地基基础设计规范》DBJ 52/T045-2018：第 8.5.9 条式（8.5.9-3），嵌岩桩单桩竖向"
    u"承载力特征值，式中系数 ½ 即安全系数 `K` = 2；第 8.5.10 条，桩身受压承载力。",
    u"《建筑桩基技术规范》JGJ 94-2008：表 5.3.9 及第 5.3.9 条，嵌岩段侧阻和端阻综合系数 ζ_{r}，"
    u"干作业成桩（清底干净）和泥浆护壁成桩后注浆取表列数值的 1.2 倍；第 5.2.2 条，`K` = 2；"
    u"第 3.3.3 条第 6 款，最小嵌岩深度。",
    u"《建筑地基基础设计规范》GB 50007-2011：表 4.1.3，岩石坚硬程度按 `f`_{rk} 划分；第 8.5.11 条，"
    u"灌注桩工作条件系数 ψ_{c} 取 0.6～0.8，水下灌注桩取低值。",
    u"《混凝土结构设计规范》GB 50010-2010（2015 年版）：表 4.1.4-1，混凝土轴心抗压强度设计值 "
    u"`f`_{c}。",
};

const char16_t* const kFormulas[] = {
    u"`R`_{a} = ½ζ_{r}`f`_{rk}`A`_{p}（不计 `Q`_{sk}）",
    u"`Q`_{rk} = ζ_{r}`f`_{rk}`A`_{p}，`Q`_{uk} = `Q`_{sk} + `Q`_{rk}，`R`_{a} = `Q`_{uk}/`K`",
    u"`R`_{c} = ψ_{c}`f`_{c}`A`_{p}，`A`_{p} = π`d`²/4",
    u"验算：`R`_{a} ≥ `N`_{k}，`R`_{c} ≥ `N`",
};

struct SymbolRow {
    const char16_t* symbol;
    const char16_t* meaning;
    const char16_t* unit;
};

const SymbolRow kSymbols[] = {
    {u"`R`_{a}", u"单桩竖向承载力特征值", u"kN"},
    {u"`Q`_{uk}", u"单桩竖向极限承载力标准值", u"kN"},
    {u"`Q`_{rk}", u"嵌岩段总极限阻力标准值", u"kN"},
    {u"`Q`_{sk}", u"土的总极限侧阻力标准值，本计算不计", u"kN"},
    {u"`K`", u"安全系数，取 2", u"—"},
    {u"ζ_{r}", u"嵌岩段侧阻和端阻综合系数", u"—"},
    {u"ζ′、ζ″", u"较软岩在极软岩、软岩列和较硬岩、坚硬岩列分别查得的系数", u"—"},
    {u"`f`_{rk}", u"岩石饱和单轴抗压强度标准值", u"MPa"},
    {u"`A`_{p}", u"桩身截面面积", u"m²"},
    {u"`d`", u"桩身直径", u"mm"},
    {u"`h`_{r}", u"桩身嵌岩深度", u"mm"},
    {u"`h`_{min}", u"最小嵌岩深度", u"mm"},
    {u"`h`_{r}/`d`", u"嵌岩深径比", u"—"},
    {u"`R`_{c}", u"桩身正截面受压承载力设计值", u"kN"},
    {u"ψ_{c}", u"成桩工艺系数（工作条件系数）", u"—"},
    {u"`f`_{c}", u"混凝土轴心抗压强度设计值", u"MPa"},
    {u"`N`_{k}", u"荷载效应标准组合下桩顶竖向力", u"kN"},
    {u"`N`", u"荷载效应基本组合下桩顶轴向压力设计值", u"kN"},
};

// What the calculation leaves out, and why.
const char16_t* const kNotConsidered[] = {
    u"桩周土层的侧阻力 `Q`_{sk}：式（8.5.9-3）中的 μ_{p}∑`q`_{sia}`L`_{i} 一项不计，偏于安全。",
    u"桩身受压承载力中纵向钢筋的作用（JGJ 94-2008 第 5.8.2 条）和稳定系数 φ（第 5.8.4 条），"
    u"对高承台桩或穿过软弱土层的桩应另行验算。",
    u"桩基沉降。",
    u"偏心荷载（`N`_{k,max} ≤ 1.2`R`_{a}）和地震作用（`N`_{Ek} ≤ 1.25`R`_{a}）下的验算：未给出"
    u"相应荷载，不作验算。",
    u"持力层为极软岩（`f`_{rk} ≤ 5 MPa）的桩，在单桩计算中另加提示。",
};

Table SymbolTable() {
    Table table;
    table.columns = {{Plain(u"符号"), Align::Left, 1.2},
                     {Plain(u"含义"), Align::Left, 5},
                     {Plain(u"单位"), Align::Left, 1}};
    for (const SymbolRow& row : kSymbols) {
        table.rows.push_back({{Markup(row.symbol), Sentence(row.meaning), Markup(row.unit)}});
    }
    return table;
}

Table RockClassTable(const NumberWriter& numbers) {
    Table table;
    table.columns = {{Plain(u"岩石坚硬程度"), Align::Left, 1},
                     {Markup(u"`f`_{rk}（MPa）"), Align::Left, 1.5}};
    const auto num = [&numbers](double v) { return numbers.Exact(DecimalOf(v)).text; };
    for (const RockClassRange& range : RockClassRanges()) {
        std::u16string text;
        if (range.upTo == 0) {
            text = u"`f`_{rk} > " + num(range.above);
        } else {
            text = (range.above > 0 ? num(range.above) + u" < " : u"") + u"`f`_{rk} ≤ " +
                   num(range.upTo);
        }
        table.rows.push_back({{Plain(RockClassName(range.rockClass)), Sentence(text)}});
    }
    return table;
}

Table ZetaTable(const NumberWriter& numbers) {
    Table table;
    table.columns = {{Markup(u"`h`_{r}/`d`"), Align::Right, 1},
                     {Sentence(u"极软岩、软岩\n`f`_{rk} ≤ 15 MPa"), Align::Right, 1.6},
                     {Sentence(u"较硬岩、坚硬岩\n`f`_{rk} > 30 MPa"), Align::Right, 1.6}};
    for (const CodeTableRow& row : CodeTableRows()) {
        table.rows.push_back(
            {{Plain(numbers.Exact(row.hrOverD).text), Plain(numbers.Exact(row.soft, 2).text),
              Plain(row.hard ? numbers.Exact(*row.hard, 2).text : u"—")}});
    }
    return table;
}

Table GradeTable(const NumberWriter& numbers) {
    Table table;
    table.columns = {{Plain(u"强度等级"), Align::Left, 1.6}};
    TableRow row;
    row.cells.push_back(Markup(u"`f`_{c}（MPa）"));
    for (int i = 0; i < kConcreteGradeCount; ++i) {
        const auto grade = static_cast<ConcreteGrade>(i);
        table.columns.push_back({Plain(ConcreteGradeText(grade)), Align::Right, 1});
        row.cells.push_back(Plain(numbers.Exact(DecimalOf(ConcreteFc(grade))).text));
    }
    table.rows.push_back(std::move(row));
    return table;
}

Table ProcessTable(const NumberWriter& numbers) {
    Table table;
    table.columns = {{Plain(u"成桩工艺"), Align::Left, 3},
                     {Markup(u"ψ_{c}"), Align::Right, 1},
                     {Sentence(u"ζ_{r} 取表列数值的"), Align::Right, 1.8}};
    for (int i = 0; i < kConstructionProcessCount; ++i) {
        const auto process = static_cast<ConstructionProcess>(i);
        table.rows.push_back(
            {{Plain(ConstructionProcessText(process)),
              Plain(numbers.Fixed(DecimalOf(ProcessPsiC(process)), 1).text),
              Plain(numbers.Fixed(DecimalOf(ZetaProcessFactor(process)), 1).text + u" 倍")}});
    }
    return table;
}

std::u16string Thousandths(std::int64_t thousandths, const NumberWriter& numbers) {
    return numbers.Exact(Decimal(Decimal::Integer(thousandths), 3)).text;
}

std::u16string MinimumText(const MinSocket& minimum, const NumberWriter& numbers) {
    const std::u16string byD = Thousandths(minimum.timesDThousandths, numbers) + u"`d`";
    const std::u16string length = Thousandths(minimum.millimetreThousandths, numbers) + u" mm";
    const bool isDefault = minimum == kDefaultMinSocket;
    std::u16string rule;
    if (minimum.timesDThousandths > 0 && minimum.millimetreThousandths > 0) {
        rule = u"`h`_{min} = max(" + byD + u", " + length + u")";
    } else if (minimum.timesDThousandths > 0) {
        rule = u"`h`_{min} = " + byD;
    } else if (minimum.millimetreThousandths > 0) {
        rule = u"`h`_{min} = " + length;
    } else {
        return u"按设定不检查最小嵌岩深度。";
    }
    return u"JGJ 94-2008 第 3.3.3 条第 6 款：嵌入倾斜的完整和较完整岩的全断面深度不宜小于 "
           u"0.4`d` 且不小于 0.5 m。本计算" +
           std::u16string(isDefault ? u"按此取 " : u"按设定取 ") + rule +
           u"，嵌岩深度小于 `h`_{min} 的桩在汇总表中以 * 标出，在结论中单列，并给出建议深度。";
}

std::u16string RoundingText(const BookOptions& options) {
    std::u16string capacities;
    switch (options.mode) {
        case PrecisionMode::TwoDecimals:
            capacities = u"保留 2 位小数";
            break;
        case PrecisionMode::OneDecimal:
            capacities = u"保留 1 位小数";
            break;
        case PrecisionMode::Units:
            capacities = u"取整到 1 kN";
            break;
        case PrecisionMode::Tens:
        case PrecisionMode::Hundreds:
            capacities = u"先取整到 1 kN，取值再按" + PrecisionModeText(options.mode) +
                         u"向下截取（不进位）";
            break;
    }
    return u"各数按输入的数字精确计算，π 取足够多位。书中数字一律四舍五入（尾数为 5 时进位）："
           u"`A`_{p} 和 ζ_{r} 至少 4 位小数，`h`_{r}/`d` 至少 2 "
           u"位小数，`Q`_{rk}、`R`_{a}、`R`_{c} " +
           capacities +
           u"。按所示数字代入各式复算并四舍五入，结果与所示相同，个别步骤为此多列出一两位数字。"
           u"承载力验算（`R`_{a} ≥ `N`_{k}、`R`_{c} ≥ `N`）按舍入前的计算值判定，富余率（承载力 "
           u"/ 荷载 − 1）也按计算值计算；验算式中的承载力列出足以判明结论的位数。";
}

}  // namespace

const std::vector<RockClassRange>& RockClassRanges() {
    static const std::vector<RockClassRange> ranges = {
        {RockClass::ExtremelySoft, 0, 5},
        {RockClass::Soft, 5, 15},
        {RockClass::ModeratelySoft, 15, 30},
        {RockClass::ModeratelyHard, 30, 60},
        {RockClass::Hard, 60, 0},
    };
    return ranges;
}

Unit BasisSection(const BookOptions& options) {
    const NumberWriter numbers(options.decimalSeparator);
    Unit unit;
    unit.newPage = true;
    auto& b = unit.blocks;
    const auto heading2 = [&b](const char16_t* text) {
        b.push_back(TextBlock(Block::Kind::Heading2, Markup(text)));
    };
    const auto body = [&b](const std::u16string& text) {
        b.push_back(TextBlock(Block::Kind::Body, Sentence(text)));
    };
    const auto caption = [&b](const char16_t* text) {
        b.push_back(TextBlock(Block::Kind::Note, Sentence(text)));
    };
    b.push_back(TextBlock(Block::Kind::Heading1, Plain(u"1 设计依据")));
    heading2(u"1.1 规范");
    for (const char16_t* standard : kStandards) {
        body(standard);
    }
    heading2(u"1.2 计算公式");
    for (const char16_t* formula : kFormulas) {
        b.push_back(TextBlock(Block::Kind::Formula, Formula(formula)));
    }
    body(u"式中各符号的含义和单位：");
    b.push_back(TableBlock(SymbolTable()));
    heading2(u"1.3 岩石坚硬程度");
    caption(u"表 1-1 岩石坚硬程度的划分（GB 50007-2011 表 4.1.3，区间含上限）");
    b.push_back(TableBlock(RockClassTable(numbers)));
    heading2(u"1.4 嵌岩段侧阻和端阻综合系数 ζ_{r}");
    caption(u"表 1-2 嵌岩段侧阻和端阻综合系数 ζ_{r}（JGJ 94-2008 表 5.3.9）");
    b.push_back(TableBlock(ZetaTable(numbers)));
    b.push_back(TextBlock(
        Block::Kind::Note,
        Sentence(u"注：表中数值适用于泥浆护壁成桩。`h`_{r}/`d` 不是表列值时线性内插。"
                 u"较软岩（15 MPa < `f`_{rk} ≤ 30 MPa）先在两列分别查得 ζ′、ζ″，再按 `f`_{rk} "
                 u"在 15 MPa 与 30 MPa 之间线性内插。`h`_{r}/`d` 超过该列的最大值时按最大值取"
                 u"（极软岩、软岩为 8，其余为 4）。")));
    heading2(u"1.5 混凝土强度与成桩工艺");
    caption(u"表 1-3 混凝土轴心抗压强度设计值 `f`_{c}（GB 50010-2010 表 4.1.4-1）");
    b.push_back(TableBlock(GradeTable(numbers)));
    caption(u"表 1-4 成桩工艺系数 ψ_{c}（GB 50007-2011 第 8.5.11 条）与 ζ_{r} 的调整");
    b.push_back(TableBlock(ProcessTable(numbers)));
    heading2(u"1.6 最小嵌岩深度");
    body(MinimumText(options.minimumSocket, numbers));
    heading2(u"1.7 数值、舍入与验算");
    body(RoundingText(options));
    heading2(u"1.8 本计算未考虑的内容");
    int n = 0;
    for (const char16_t* item : kNotConsidered) {
        body(std::u16string(1, static_cast<char16_t>(u'1' + n++)) + u". " + item);
    }
    return unit;
}

}  // namespace rokal::book
