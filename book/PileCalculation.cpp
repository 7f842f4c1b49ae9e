#include "book/PileCalculation.h"

#include "book/BasisSection.h"
#include "book/Symbols.h"
#include "engine/RockClass.h"
#include "schedule/RowReading.h"

namespace rokal::book {

namespace {

using namespace symbol;

const std::u16string kNone = u"—";

Block Line(Block::Kind kind, Inline text) {
    Block block;
    block.kind = kind;
    block.text = std::move(text);
    return block;
}

Block SentenceLine(const std::u16string& text) {
    return Line(Block::Kind::Body, Sentence(text));
}

Block FormulaLine(const std::u16string& text) {
    return Line(Block::Kind::Formula, Formula(text));
}

std::u16string S(const char16_t* symbol) {
    return symbol;
}

// The band of frk that decides the rock class: "15 MPa < f_rk ≤ 30 MPa".
std::u16string RockBand(const Shown& frk, RockClass rockClass, const NumberWriter& numbers) {
    for (const RockClassRange& range : RockClassRanges()) {
        if (range.rockClass != rockClass) {
            continue;
        }
        const std::u16string value = S(kFrk) + u" = " + frk.text + u" MPa";
        if (range.upTo == 0) {
            return value + u" > " + numbers.Exact(DecimalOf(range.above)).text + u" MPa";
        }
        return (range.above > 0 ? numbers.Exact(DecimalOf(range.above)).text + u" MPa < " : u"") +
               value + u" ≤ " + numbers.Exact(DecimalOf(range.upTo)).text + u" MPa";
    }
    return S(kFrk) + u" = " + frk.text + u" MPa";
}

class PileWork {
  public:
    PileWork(const PreparedPile& pile, const BookTexts& texts)
        : prepared_(pile),
          pile_(*pile.pile),
          r_(*pile.pile->result.pile),
          p_(*pile.exact),
          w_(*pile.numbers),
          texts_(texts),
          numbers_(texts.Numbers()) {}

    std::vector<Block> Blocks() const;

  private:
    std::u16string Num(const Decimal& v) const { return numbers_.Exact(v).text; }
    // A value of the ζr table as the table prints it: "0.90", "1.065".
    std::u16string TableNum(const Decimal& v) const { return numbers_.Exact(v, 2).text; }
    std::u16string Interpolation(ZetaColumn column) const;
    std::u16string ZetaExpression(const std::vector<std::u16string>& columns) const;
    std::u16string TableReadingText() const;
    std::u16string MinimumText() const;

    void AddKnown(std::vector<Block>& out) const;
    void AddGeometry(std::vector<Block>& out) const;
    void AddZeta(std::vector<Block>& out) const;
    void AddBearing(std::vector<Block>& out) const;
    void AddShaft(std::vector<Block>& out) const;
    void AddProposals(std::vector<Block>& out) const;
    void AddCheck(std::vector<Block>& out, const std::optional<ShownCheck>& check,
                  const char16_t* capacity, const char16_t* load, const char16_t* what) const;

    const PreparedPile& prepared_;
    const BookPile& pile_;
    const PileResult& r_;
    const ExactPile& p_;
    const WorkedNumbers& w_;
    const BookTexts& texts_;
    const NumberWriter& numbers_;
};

std::u16string PileWork::Interpolation(ZetaColumn column) const {
    const TableReading& t = p_.reading;
    return TableNum(TableValue(t.row, column)) + u" + (" + TableNum(TableValue(t.row + 1, column)) +
           u" − " + TableNum(TableValue(t.row, column)) + u") × (" + w_.hrOverD.text + u" − " +
           Num(t.xLo) + u") / (" + Num(t.xHi) + u" − " + Num(t.xLo) + u")";
}

std::u16string PileWork::ZetaExpression(const std::vector<std::u16string>& columns) const {
    std::u16string zeta = columns[0];
    if (columns.size() == 2) {
        zeta = columns[0] + u" + (" + columns[1] + u" − " + columns[0] + u") × (" + w_.frk.text +
               u" − " + Num(DecimalOf(kZetaSoftLimitFrk)) + u") / (" +
               Num(DecimalOf(kZetaHardLimitFrk)) + u" − " + Num(DecimalOf(kZetaSoftLimitFrk)) +
               u")";
    }
    if (p_.processFactor == Decimal(1)) {
        return zeta;
    }
    const bool bracket = zeta.find(u' ') != std::u16string::npos;
    return w_.processFactor.text + u" × " + (bracket ? u"[" + zeta + u"]" : zeta);
}

std::u16string PileWork::TableReadingText() const {
    const TableReading& t = p_.reading;
    std::u16string text;
    if (t.columns.size() == 2) {
        text = u"15 MPa < " + S(kFrk) + u" ≤ 30 MPa，在两列之间按 " + S(kFrk) + u" 线性内插";
    } else if (t.columns[0] == ZetaColumn::Soft) {
        text = S(kFrk) + u" ≤ 15 MPa，查极软岩、软岩一列";
    } else {
        text = S(kFrk) + u" > 30 MPa，查较硬岩、坚硬岩一列";
    }
    if (r_.capped) {
        text += u"；" + S(kHrOverD) + u" = " + w_.hrOverD.text + u" 超过该列最大值 " +
                w_.hrOverDUsed.text + u"，按 " + w_.hrOverDUsed.text + u" 取值";
    } else if (t.onRow) {
        text += u"；" + S(kHrOverD) + u" = " + Num(t.xLo) + u"，直接查得";
    } else {
        text +=
            u"；" + S(kHrOverD) + u" 在 " + Num(t.xLo) + u" 与 " + Num(t.xHi) + u" 之间，线性内插";
    }
    text +=
        u"。" + ConstructionProcessText(pile_.result.input.process) +
        (p_.processFactor == Decimal(1) ? u"，取表列数值。"
                                        : u"，取表列数值的 " + w_.processFactor.text + u" 倍。");
    return u"ζ_{r} 查表 1-2：" + text;
}

void PileWork::AddKnown(std::vector<Block>& out) const {
    const RowResult& result = pile_.result;
    std::u16string known = u"已知：" + S(kD) + u" = " + w_.d.text + u" mm，" + S(kHr) + u" = " +
                           (p_.factor ? w_.factor.text + u"`d`" : w_.hr.text + u" mm") + u"，" +
                           S(kFrk) + u" = " + w_.frk.text + u" MPa，混凝土 " +
                           ConcreteGradeText(result.input.grade) + u"，" +
                           ConstructionProcessText(result.input.process);
    if (result.nk) {
        known += u"；" + S(kNk) + u" = " + texts_.Exact(*result.nk) + u" kN";
    }
    if (result.n) {
        known += (result.nk ? u"，" : u"；") + S(kN) + u" = " + texts_.Exact(*result.n) + u" kN";
    }
    out.push_back(SentenceLine(known + u"。"));
    for (const ValueWarning& warning : result.valueWarnings) {
        out.push_back(SentenceLine(u"注意：" + warning.message + u"。"));
    }
}

std::u16string PileWork::MinimumText() const {
    const MinSocket& minimum = texts_.Options().minimumSocket;
    const Decimal timesD(Decimal::Integer(minimum.timesDThousandths), 3);
    const Decimal length(Decimal::Integer(minimum.millimetreThousandths), 3);
    const std::u16string byD = Num(timesD) + u" × " + w_.d.text;
    if (timesD.Sign() > 0 && length.Sign() > 0) {
        return u"max(" + Num(timesD) + u"`d`, " + Num(length) + u" mm) = max(" + byD + u", " +
               Num(length) + u")";
    }
    return timesD.Sign() > 0 ? Num(timesD) + u"`d` = " + byD : Num(length);
}

void PileWork::AddGeometry(std::vector<Block>& out) const {
    out.push_back(FormulaLine(S(kAp) + u" = π`d`²/4 = π × " + w_.dMetres.text + u"² / 4 = " +
                              w_.ap.text + u" m²"));
    out.push_back(SentenceLine(RockBand(w_.frk, r_.rockClass, numbers_) + u"，岩石坚硬程度为" +
                               RockClassName(r_.rockClass) + u"。"));
    if (r_.rockClass == RockClass::ExtremelySoft) {
        out.push_back(SentenceLine(u"注意：" + S(kFrk) +
                                   u" ≤ 5 MPa，持力层为极软岩，嵌岩段承载力应由载荷试验或"
                                   u"当地经验核实。"));
    }
    if (p_.factor) {
        out.push_back(FormulaLine(S(kHr) + u" = " + w_.factor.text + u"`d` = " + w_.factor.text +
                                  u" × " + w_.d.text + u" = " + w_.hr.text + u" mm"));
    }
    const MinSocket& minimum = texts_.Options().minimumSocket;
    if (minimum.timesDThousandths > 0 || minimum.millimetreThousandths > 0) {
        out.push_back(FormulaLine(S(kHmin) + u" = " + MinimumText() + u" = " + w_.hmin.text +
                                  u" mm" + (p_.belowMinimum ? u" > " : u" ≤ ") + S(kHr) + u" = " +
                                  w_.hr.text + u" mm，" +
                                  (p_.belowMinimum ? u"嵌岩深度不足" : u"满足最小嵌岩深度要求")));
    }
    out.push_back(FormulaLine(S(kHrOverD) + u" = " + w_.hr.text + u" / " + w_.d.text + u" = " +
                              w_.hrOverD.text));
}

void PileWork::AddZeta(std::vector<Block>& out) const {
    out.push_back(SentenceLine(TableReadingText()));
    const TableReading& t = p_.reading;
    std::vector<std::u16string> columnTexts;
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
        if (t.onRow) {
            columnTexts.push_back(TableNum(TableValue(t.row, t.columns[c])));
        } else if (t.columns.size() == 1) {
            columnTexts.push_back(Interpolation(t.columns[c]));
        } else {
            const std::u16string symbol = c == 0 ? S(kZetaSoft) : S(kZetaHard);
            out.push_back(FormulaLine(symbol + u" = " + Interpolation(t.columns[c]) + u" = " +
                                      w_.parts.at(c).text));
            columnTexts.push_back(w_.parts.at(c).text);
        }
    }
    const std::u16string expression = ZetaExpression(columnTexts);
    out.push_back(FormulaLine(expression.find(u' ') == std::u16string::npos
                                  ? S(kZetaR) + u" = " + w_.zetaR.text
                                  : S(kZetaR) + u" = " + expression + u" = " + w_.zetaR.text));
}

void PileWork::AddCheck(std::vector<Block>& out, const std::optional<ShownCheck>& check,
                        const char16_t* capacity, const char16_t* load,
                        const char16_t* what) const {
    if (!check) {
        out.push_back(SentenceLine(u"未给出 " + S(load) + u"，不作" + what + u"验算。"));
        return;
    }
    out.push_back(FormulaLine(S(capacity) + u" = " + check->capacity.text + u" kN" +
                              (check->holds ? u" ≥ " : u" < ") + S(load) + u" = " +
                              check->load.text + u" kN，" + texts_.VerdictPhrase(*check)));
}

void PileWork::AddBearing(std::vector<Block>& out) const {
    out.push_back(FormulaLine(S(kQrk) + u" = " + S(kZetaR) + S(kFrk) + S(kAp) + u" = " +
                              w_.zetaR.text + u" × " + w_.frk.text + u" × " + w_.ap.text +
                              u" × 10³ = " + w_.qrk.text + u" kN"));
    out.push_back(FormulaLine(S(kQuk) + u" = " + S(kQsk) + u" + " + S(kQrk) + u" = 0 + " +
                              w_.qrk.text + u" = " + w_.qrk.text + u" kN（" + S(kQsk) +
                              u" 不计）"));
    out.push_back(FormulaLine(S(kRa) + u" = " + S(kQuk) + u"/" + S(kK) + u" = " + w_.qrk.text +
                              u" / " + w_.k.text + u" = " + w_.ra.text + u" kN"));
    if (w_.raAdopted.text != w_.ra.text) {
        out.push_back(FormulaLine(u"取 " + S(kRa) + u" = " + w_.raAdopted.text + u" kN（" +
                                  PrecisionModeText(texts_.Options().mode) + u"）"));
    }
    AddCheck(out, w_.raCheck, kRa, kNk, u"竖向承载力");
}

void PileWork::AddShaft(std::vector<Block>& out) const {
    const RowResult& result = pile_.result;
    out.push_back(SentenceLine(u"混凝土 " + ConcreteGradeText(result.input.grade) + u"，" + S(kFc) +
                               u" = " + w_.fc.text + u" MPa；" +
                               ConstructionProcessText(result.input.process) + u"，" + S(kPsiC) +
                               u" = " + w_.psiC.text + u"。"));
    out.push_back(FormulaLine(S(kRc) + u" = " + S(kPsiC) + S(kFc) + S(kAp) + u" = " + w_.psiC.text +
                              u" × " + w_.fc.text + u" × " + w_.ap.text + u" × 10³ = " +
                              w_.rc.text + u" kN"));
    if (w_.rcAdopted.text != w_.rc.text) {
        out.push_back(FormulaLine(u"取 " + S(kRc) + u" = " + w_.rcAdopted.text + u" kN（" +
                                  PrecisionModeText(texts_.Options().mode) + u"）"));
    }
    AddCheck(out, w_.rcCheck, kRc, kN, u"桩身受压承载力");
}

void PileWork::AddProposals(std::vector<Block>& out) const {
    const RowResult& result = pile_.result;
    const RowDesign& design = pile_.design;
    const NumberWriter& n = numbers_;
    const PrecisionMode mode = texts_.Options().mode;
    const bool raFails = result.raCheck && !result.raCheck->holds;
    if ((raFails || p_.belowMinimum) && design.depth) {
        const DepthProposal& depth = *design.depth;
        const std::u16string ra = AdoptedCapacity(DecimalOf(depth.ra), mode, n).text;
        if (depth.kind == DepthProposal::Kind::NoDepthSuffices) {
            out.push_back(SentenceLine(u"建议：嵌岩深度加到表列最大值（" + S(kHrOverD) + u" = " +
                                       Num(DecimalOf(depth.hrOverD)) + u"）时 " + S(kRa) +
                                       u" 也只有 " + ra + u" kN，仍小于 " + S(kNk) +
                                       u"；应加大桩径或另选持力层。"));
        } else {
            out.push_back(SentenceLine(u"建议：嵌岩深度加大到 " + S(kHr) + u" = " +
                                       ProposedDepthText(depth) +
                                       (raFails ? u"，此时 " + S(kRa) + u" = " + ra + u" kN。"
                                                : u"，满足最小嵌岩深度要求。")));
        }
    }
    if (result.rcCheck && !result.rcCheck->holds && design.grade) {
        const GradeProposal& grade = *design.grade;
        const std::u16string rc = AdoptedCapacity(DecimalOf(grade.rc), mode, n).text;
        out.push_back(SentenceLine(grade.kind == GradeProposal::Kind::Grade
                                       ? u"建议：混凝土强度等级提高到 " +
                                             ConcreteGradeText(grade.grade) + u"，此时 " + S(kRc) +
                                             u" = " + rc + u" kN。"
                                       : u"建议：混凝土提高到 C60 时 " + S(kRc) + u" 也只有 " + rc +
                                             u" kN，仍小于 " + S(kN) + u"；应加大桩径。"));
    }
}

std::vector<Block> PileWork::Blocks() const {
    std::vector<Block> out;
    out.push_back(Line(Block::Kind::Heading3, Plain(pile_.mark)));
    AddKnown(out);
    AddGeometry(out);
    AddZeta(out);
    AddBearing(out);
    AddShaft(out);
    AddProposals(out);
    return out;
}

std::u16string CheckCell(const std::optional<ShownCheck>& check, const BookTexts& texts) {
    return check ? texts.VerdictCell(*check) : kNone;
}

}  // namespace

std::vector<Block> PileCalculationBlocks(const PreparedPile& pile, const BookTexts& texts) {
    return PileWork(pile, texts).Blocks();
}

Block GroupChecksTable(const std::vector<const PreparedPile*>& others, const BookTexts& texts) {
    Table table;
    table.columns = {{Plain(u"桩号"), Align::Left, 1.2},
                     {Markup(u"`N`_{k}（kN）"), Align::Right, 1},
                     {Markup(u"`R`_{a} ≥ `N`_{k}"), Align::Left, 1.4},
                     {Markup(u"`N`（kN）"), Align::Right, 1},
                     {Markup(u"`R`_{c} ≥ `N`"), Align::Left, 1.4}};
    for (const PreparedPile* other : others) {
        const RowResult& result = other->pile->result;
        const WorkedNumbers& n = *other->numbers;
        table.rows.push_back(
            {{Plain(other->pile->mark), Plain(result.nk ? texts.Exact(*result.nk) : kNone),
              Plain(CheckCell(n.raCheck, texts)), Plain(result.n ? texts.Exact(*result.n) : kNone),
              Plain(CheckCell(n.rcCheck, texts))}});
    }
    Block block;
    block.kind = Block::Kind::Table;
    block.table = std::move(table);
    return block;
}

}  // namespace rokal::book
