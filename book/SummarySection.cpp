#include "book/SummarySection.h"

#include "book/Symbols.h"
#include "book/TipSection.h"
#include "engine/RockClass.h"
#include "schedule/Design.h"
#include "schedule/RowReading.h"

namespace rokal::book {

namespace {

using namespace symbol;

const std::u16string kNone = u"—";

std::u16string Count(std::size_t n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string S(const char16_t* symbol) {
    return symbol;
}

std::vector<TableColumn> SummaryColumns() {
    return {
        {Term(u"桩号"), Align::Left, 1.2},
        {Markup(u"`d`\n(mm)"), Align::Right, 0.9},
        {Markup(u"`h`_{r}\n(mm)"), Align::Right, 0.9},
        {Markup(u"`f`_{rk}\n(MPa)"), Align::Right, 1.0},
        {Term(u"岩石坚\n硬程度"), Align::Left, 0.9},
        {Term(u"混凝土"), Align::Left, 0.95},
        {Term(u"工艺"), Align::Left, 1.0},
        {Markup(u"ζ_{r}"), Align::Right, 1.15},
        {Markup(u"`R`_{a}\n(kN)"), Align::Right, 1.0},
        {Markup(u"`N`_{k}\n(kN)"), Align::Right, 1.0},
        {Markup(u"`R`_{a}≥`N`_{k}"), Align::Left, 1.3},
        {Markup(u"`R`_{c}\n(kN)"), Align::Right, 1.0},
        {Markup(u"`N`\n(kN)"), Align::Right, 1.0},
        {Markup(u"`R`_{c}≥`N`"), Align::Left, 1.3},
        {Term(u"建议"), Align::Left, 1.1},
    };
}

std::u16string LoadCell(const std::optional<double>& load, const BookTexts& texts) {
    return load ? texts.Exact(*load) : kNone;
}

// "满足" over "+28.5%".
std::u16string CheckCell(const std::optional<ShownCheck>& check, const BookTexts& texts) {
    if (!check) {
        return kNone;
    }
    const std::u16string margin = texts.Margin(*check);
    return CheckVerdictText(check->holds) + (margin.empty() ? u"" : u"\n" + margin);
}

// The capacity taken; under it, in brackets, the value the check was made with
// when the value taken alone would seem to contradict the verdict.
std::u16string CapacityCell(const Shown& adopted, const std::optional<ShownCheck>& check) {
    if (!check) {
        return adopted.text;
    }
    const bool seemsToHold = adopted.value >= check->load.value;
    if (seemsToHold == check->holds) {
        return adopted.text;
    }
    return adopted.text + u"\n(" + check->capacity.text + u")";
}

TableRow ComputedRow(const PreparedPile& prepared, const BookTexts& texts) {
    const BookPile& pile = *prepared.pile;
    const RowResult& result = pile.result;
    const WorkedNumbers& n = *prepared.numbers;
    std::u16string hr = n.hr.text + (prepared.BelowMinimum() ? u"*" : u"");
    if (prepared.exact->factor) {
        hr += u"\n(" + n.factor.text + u"d)";
    }
    const std::u16string proposals = texts.Proposals(prepared);
    return {{
        Plain(pile.mark),
        Plain(n.d.text),
        Plain(hr),
        Plain(n.frk.text),
        Term(RockClassName(result.pile->rockClass)),
        Plain(ConcreteGradeText(result.input.grade)),
        Term(ConstructionProcessShortText(result.input.process)),
        Plain(texts.Numbers().Fixed(prepared.exact->zetaR, 4).text),
        Plain(CapacityCell(n.raAdopted, n.raCheck)),
        Plain(LoadCell(result.nk, texts)),
        Term(CheckCell(n.raCheck, texts)),
        Plain(CapacityCell(n.rcAdopted, n.rcCheck)),
        Plain(LoadCell(result.n, texts)),
        Term(CheckCell(n.rcCheck, texts)),
        proposals.empty() ? Plain(kNone) : Markup(proposals),
    }};
}

TableRow ErrorRow(const PreparedPile& prepared) {
    TableRow row;
    row.cells = {Plain(prepared.pile->mark),
                 Plain(u"未能计算：" + BookTexts::Errors(prepared.pile->result))};
    row.spanRest = true;
    return row;
}

// Joins names with "、" as they are added.
class NameList {
  public:
    void Add(const Inline& name) {
        if (!text_.empty()) {
            Append(text_, Plain(u"、"));
        }
        Append(text_, name);
        ++count_;
    }
    const Inline& Text() const { return text_; }
    std::size_t Count() const { return count_; }

  private:
    Inline text_;
    std::size_t count_ = 0;
};

// "ZH3（R_a < N_k，不足 4.4%）".
Inline Failure(const PreparedPile& prepared, const BookTexts& texts) {
    std::u16string why;
    const auto add = [&](const std::optional<ShownCheck>& check, const std::u16string& text) {
        if (check && !check->holds) {
            why += (why.empty() ? u"" : u"；") + text;
            if (check->margin) {
                why += u"，不足 " + check->margin->text + u"%";
            }
        }
    };
    add(prepared.numbers->raCheck, S(kRa) + u" < " + S(kNk));
    add(prepared.numbers->rcCheck, S(kRc) + u" < " + S(kN));
    Inline text = Plain(prepared.pile->mark);
    Append(text, Sentence(std::u16string(1, kWordJoiner) + u"（" + why + u"）"));
    return text;
}

void AddPart(Inline& text, const std::u16string& lead, const NameList& names) {
    if (names.Count() == 0) {
        return;
    }
    Append(text, Sentence(u"；" + lead));
    Append(text, names.Text());
}

std::u16string ShortSocketAction(const PreparedPile& prepared) {
    const std::optional<DepthProposal>& depth = prepared.pile->design.depth;
    if (depth && depth->kind == DepthProposal::Kind::Depth) {
        return u"`h`_{r} 加大到 " + ProposedDepthText(*depth);
    }
    return u"`h`_{r} 加大到不小于 `h`_{min}";
}

// "ZH-1（桩径、岩石强度）": the pile and the cells whose values are implausible.
Inline ImplausibleName(const PreparedPile& pile) {
    std::u16string cells;
    for (const ValueWarning& warning : pile.pile->result.valueWarnings) {
        cells += (cells.empty() ? u"" : u"、") + ScheduleColumnName(warning.column);
    }
    Inline name = Plain(pile.pile->mark);
    Append(name, Sentence(std::u16string(1, kWordJoiner) + u"（" + cells + u"）"));
    return name;
}

}  // namespace

Inline ConclusionText(const std::vector<PreparedPile>& piles, const BookTexts& texts) {
    std::size_t passing = 0;
    std::size_t unchecked = 0;
    NameList failing;
    NameList bad;
    NameList shallow;
    NameList holes;
    NameList implausible;
    for (const PreparedPile& pile : piles) {
        const std::vector<std::u16string> tipFailures = TipFailureTexts(pile, texts);
        if (!tipFailures.empty()) {
            std::u16string why;
            for (const std::u16string& line : tipFailures) {
                why += (why.empty() ? u"" : u"，") + line;
            }
            Inline name = Plain(pile.pile->mark);
            Append(name, Sentence(std::u16string(1, kWordJoiner) + u"（"));
            Append(name, Plain(why));
            Append(name, Sentence(u"）"));
            holes.Add(name);
        }
        if (!pile.Computed()) {
            bad.Add(Plain(BookTexts::PileName(*pile.pile)));
            continue;
        }
        const RowResult& result = pile.pile->result;
        if (pile.BelowMinimum()) {
            Inline name = Plain(pile.pile->mark);
            Append(name, Sentence(std::u16string(1, kWordJoiner) + u"（" + ShortSocketAction(pile) +
                                  u"）"));
            shallow.Add(name);
        }
        if (!result.valueWarnings.empty()) {
            implausible.Add(ImplausibleName(pile));
        }
        if (pile.Fails()) {
            failing.Add(Failure(pile, texts));
        } else if (!pile.BelowMinimum()) {
            (result.raCheck || result.rcCheck ? passing : unchecked) += 1;
        }
    }
    Inline text = Plain(u"结论：共 " + Count(piles.size()) + u" 根桩");
    if (passing == piles.size() && holes.Count() == 0 && implausible.Count() == 0) {
        Append(text, Plain(u"，全部满足承载力验算和最小嵌岩深度要求。"));
        return text;
    }
    Append(text, Plain(u"，" + Count(passing) + u" 根满足承载力验算和最小嵌岩深度要求"));
    AddPart(text, Count(holes.Count()) + u" 根的钻孔不能确定桩底，须补钻后复核：", holes);
    AddPart(text, Count(failing.Count()) + u" 根不满足承载力验算：", failing);
    AddPart(text, Count(shallow.Count()) + u" 根嵌岩深度小于最小嵌岩深度：", shallow);
    AddPart(text, Count(implausible.Count()) + u" 根取值超出常用范围，请核对：", implausible);
    if (unchecked > 0) {
        Append(text, Plain(u"；" + Count(unchecked) + u" 根未给出荷载，只算承载力，未作验算"));
    }
    AddPart(text, Count(bad.Count()) + u" 根数据有误，未能计算：", bad);
    Append(text, Plain(u"。"));
    return text;
}

Table ConclusionTable(const std::vector<PreparedPile>& piles, const BookTexts& texts) {
    Table table;
    table.columns = {{Plain(u"桩号"), Align::Left, 1.2},
                     {Plain(u"不满足项"), Align::Left, 1.6},
                     {Plain(u"相差"), Align::Left, 2.2},
                     {Plain(u"建议处理"), Align::Left, 3}};
    const auto add = [&](const PreparedPile& pile, const std::u16string& what,
                         const std::u16string& by, const std::u16string& action) {
        table.rows.push_back(
            {{Plain(pile.pile->mark), Sentence(what), Sentence(by), Sentence(action)}});
    };
    for (const PreparedPile& pile : piles) {
        for (const std::u16string& why : TipFailureTexts(pile, texts)) {
            table.rows.push_back({{Plain(pile.pile->mark), Sentence(u"钻孔不能确定桩底"),
                                   Plain(why), Sentence(u"补钻后按揭露的岩层复核桩底和桩长")}});
        }
        if (!pile.Computed()) {
            add(pile, u"数据有误，未能计算", BookTexts::Errors(pile.pile->result),
                u"改正数据后重算");
            continue;
        }
        const WorkedNumbers& n = *pile.numbers;
        const RowDesign& design = pile.pile->design;
        if (n.raCheck && !n.raCheck->holds) {
            std::u16string action = u"加大桩径或另选持力层";
            if (design.depth && design.depth->kind == DepthProposal::Kind::Depth) {
                action = u"`h`_{r} 加大到 " + ProposedDepthText(*design.depth) + u"（`R`_{a} = " +
                         AdoptedCapacity(DecimalOf(design.depth->ra), texts.Options().mode,
                                         texts.Numbers())
                             .text +
                         u" kN）";
            }
            add(pile, S(kRa) + u" < " + S(kNk),
                n.raCheck->capacity.text + u" < " + n.raCheck->load.text + u" kN" +
                    (n.raCheck->margin ? u"，不足 " + n.raCheck->margin->text + u"%" : u""),
                action);
        }
        if (n.rcCheck && !n.rcCheck->holds) {
            std::u16string action = u"加大桩径";
            if (design.grade && design.grade->kind == GradeProposal::Kind::Grade) {
                action = u"混凝土改用 " + ConcreteGradeText(design.grade->grade) + u"（`R`_{c} = " +
                         AdoptedCapacity(DecimalOf(design.grade->rc), texts.Options().mode,
                                         texts.Numbers())
                             .text +
                         u" kN）";
            }
            add(pile, S(kRc) + u" < " + S(kN),
                n.rcCheck->capacity.text + u" < " + n.rcCheck->load.text + u" kN" +
                    (n.rcCheck->margin ? u"，不足 " + n.rcCheck->margin->text + u"%" : u""),
                action);
        }
        if (pile.BelowMinimum()) {
            add(pile, u"嵌岩深度不足",
                S(kHr) + u" = " + n.hr.text + u" mm < " + S(kHmin) + u" = " + n.hmin.text + u" mm",
                ShortSocketAction(pile));
        }
    }
    return table;
}

Unit SummarySection(const std::vector<PreparedPile>& piles, const BookTexts& texts, bool marksCut) {
    Unit unit;
    unit.newPage = true;
    Block heading;
    heading.kind = Block::Kind::Heading1;
    heading.text = Plain(u"2 计算结果汇总");
    unit.blocks.push_back(std::move(heading));

    Block table;
    table.kind = Block::Kind::Table;
    table.table.size = Table::Size::Small;
    table.table.columns = SummaryColumns();
    table.table.rows.reserve(piles.size());
    for (const PreparedPile& pile : piles) {
        table.table.rows.push_back(pile.Computed() ? ComputedRow(pile, texts) : ErrorRow(pile));
    }
    unit.blocks.push_back(std::move(table));

    Block note;
    note.kind = Block::Kind::Note;
    note.text = Sentence(
        u"注：1. `R`_{a}、`R`_{c} 为按" + PrecisionModeText(texts.Options().mode) +
        u"后的取值；验算按舍入前的计算值判定，取值与荷载相比会得出相反结论时，在取值下方括号内"
        u"列出计算值。2. 富余率 = 承载力 / 荷载 − 1。3. `h`_{r} 栏中 * 表示小于最小嵌岩深度，括号"
        u"内为输入的桩径倍数。4. 只对不满足的验算和不足的嵌岩深度给出建议。" +
        std::u16string(marksCut ? u"5. 桩号长于 40 个字的，只印前 39 个字，以 … 结尾。" : u""));
    unit.blocks.push_back(std::move(note));

    Block conclusion;
    conclusion.kind = Block::Kind::Body;
    conclusion.text = ConclusionText(piles, texts);
    unit.blocks.push_back(std::move(conclusion));

    Table mend = ConclusionTable(piles, texts);
    if (!mend.rows.empty()) {
        Block caption;
        caption.kind = Block::Kind::Body;
        caption.text = Plain(u"需处理的桩：");
        unit.blocks.push_back(std::move(caption));
        Block block;
        block.kind = Block::Kind::Table;
        block.table = std::move(mend);
        unit.blocks.push_back(std::move(block));
    }
    return unit;
}

}  // namespace rokal::book
