#include "book/BookTexts.h"

#include "report/TableReport.h"
#include "schedule/Design.h"

namespace rokal::book {

namespace {

std::u16string Number(long long n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

std::optional<LoadVerdict> VerdictOf(const std::optional<LoadCheck>& check) {
    if (!check) {
        return std::nullopt;
    }
    return LoadVerdict{DecimalOf(check->load), check->holds};
}

}  // namespace

bool PreparedPile::Fails() const {
    const RowResult& result = pile->result;
    return (result.raCheck && !result.raCheck->holds) || (result.rcCheck && !result.rcCheck->holds);
}

PreparedPile BookTexts::Prepare(const BookPile& pile) const {
    PreparedPile prepared;
    prepared.pile = &pile;
    if (pile.result.Computed()) {
        prepared.exact =
            MakeExactPile(pile.result, options_.decimalSeparator, options_.minimumSocket);
        prepared.numbers =
            ChooseWorkedNumbers(*prepared.exact, options_.mode, numbers_,
                                VerdictOf(pile.result.raCheck), VerdictOf(pile.result.rcCheck));
    }
    return prepared;
}

std::u16string BookTexts::SocketDepth(const PreparedPile& pile) const {
    const WorkedNumbers& n = *pile.numbers;
    return pile.exact->factor ? n.factor.text + u"d" : n.hr.text;
}

std::u16string BookTexts::Margin(const ShownCheck& check) const {
    if (!check.margin) {
        return {};
    }
    if (check.level) {
        return u"持平";
    }
    return (check.negative ? u"−" : u"+") + check.margin->text + u"%";
}

std::u16string BookTexts::VerdictCell(const ShownCheck& check) const {
    const std::u16string margin = Margin(check);
    return CheckVerdictText(check.holds) + (margin.empty() ? u"" : u" " + margin);
}

std::u16string BookTexts::VerdictPhrase(const ShownCheck& check) const {
    std::u16string text = CheckVerdictText(check.holds);
    if (check.margin) {
        text += check.level      ? u"（持平）"
                : check.negative ? u"（不足 " + check.margin->text + u"%）"
                                 : u"（富余 " + check.margin->text + u"%）";
    }
    return text;
}

std::u16string BookTexts::Proposals(const PreparedPile& pile) const {
    std::u16string text;
    const RowResult& result = pile.pile->result;
    const RowDesign& design = pile.pile->design;
    const bool raFails = result.raCheck && !result.raCheck->holds;
    if ((raFails || pile.BelowMinimum()) && design.depth) {
        text += design.depth->kind == DepthProposal::Kind::Depth
                    ? u"`h`_{r} 加大到 " + ProposedDepthText(*design.depth)
                    : u"加大 `h`_{r} 仍不满足，需改桩径或持力层";
    }
    if (result.rcCheck && !result.rcCheck->holds && design.grade) {
        text += (text.empty() ? u"" : u"；") +
                (design.grade->kind == GradeProposal::Kind::Grade
                     ? u"混凝土改用 " + ConcreteGradeText(design.grade->grade)
                     : std::u16string(u"提高混凝土等级仍不满足，需加大桩径"));
    }
    return text;
}

std::u16string BookTexts::PileName(const BookPile& pile) {
    return pile.line > 0 ? u"第 " + Number(pile.line) + u" 行 " + pile.mark : pile.mark;
}

std::u16string BookTexts::Errors(const RowResult& result) {
    std::u16string text;
    for (const CellError& error : result.errors) {
        text += (text.empty() ? u"" : u"；") + CellErrorText(error);
    }
    return text;
}

std::u16string ProposedDepthText(const DepthProposal& proposal) {
    const std::u16string& hr = proposal.hrText;
    if (!hr.empty() && hr.back() == u'd') {
        return hr.substr(0, hr.size() - 1) + u"`d`";
    }
    return hr + u" mm";
}

}  // namespace rokal::book
