#include "book/CalculationBook.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "book/BasisSection.h"
#include "book/BookMaker.h"
#include "book/OverviewSection.h"
#include "book/PileCalculation.h"
#include "book/SummarySection.h"
#include "book/TipSection.h"
#include "schedule/CalcTime.h"

namespace rokal::book {

namespace {

std::u16string Digits(int n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

Block MakeBlock(Block::Kind kind, Inline text) {
    Block block;
    block.kind = kind;
    block.text = std::move(text);
    return block;
}

// Piles with the same inputs have the same worked calculation.
using InputKey = std::tuple<std::u16string, std::u16string, std::u16string, int, int>;

InputKey KeyOf(const PreparedPile& pile) {
    const WorkedNumbers& n = *pile.numbers;
    const PileInput& input = pile.pile->result.input;
    return {n.d.text, pile.exact->factor ? n.factor.text + u"d" : n.hr.text, n.frk.text,
            static_cast<int>(input.grade), static_cast<int>(input.process)};
}

// How close a pile comes to failing, least first: a failing pile before every
// passing one, then the smaller margin on Ra, then on Rc. A check not made counts
// as no risk at all.
struct Closeness {
    bool fails = false;
    std::optional<Decimal> ra;
    std::optional<Decimal> rc;
};

Closeness ClosenessOf(const PreparedPile& pile) {
    const auto margin = [](const std::optional<LoadCheck>& check,
                           const Decimal& capacity) -> std::optional<Decimal> {
        if (!check || check->load <= 0) {
            return std::nullopt;
        }
        return Decimal::Divide(capacity, DecimalOf(check->load), kExactPlaces);
    };
    const RowResult& result = pile.pile->result;
    return {pile.Fails(), margin(result.raCheck, pile.exact->ra),
            margin(result.rcCheck, pile.exact->rc)};
}

bool Closer(const Closeness& a, const Closeness& b) {
    if (a.fails != b.fails) {
        return a.fails;
    }
    const auto before = [](const std::optional<Decimal>& x, const std::optional<Decimal>& y) {
        return x && (!y || *x < *y);
    };
    if (before(a.ra, b.ra) || before(b.ra, a.ra)) {
        return before(a.ra, b.ra);
    }
    return before(a.rc, b.rc);
}

// The computed piles to work: every one, or for each combination of inputs its
// governing pile with the others of its group.
struct WorkedPile {
    const PreparedPile* pile;
    std::vector<const PreparedPile*> others;
};

std::vector<WorkedPile> WorkedPiles(const std::vector<PreparedPile>& piles, Detail detail) {
    std::vector<WorkedPile> worked;
    std::map<InputKey, std::size_t> groups;
    for (const PreparedPile& pile : piles) {
        if (!pile.Computed()) {
            continue;
        }
        if (detail == Detail::Typical) {
            const auto [at, added] = groups.emplace(KeyOf(pile), worked.size());
            if (!added) {
                worked[at->second].others.push_back(&pile);
                continue;
            }
        }
        worked.push_back({&pile, {}});
    }
    for (WorkedPile& group : worked) {
        if (group.others.empty()) {
            continue;
        }
        group.others.insert(group.others.begin(), group.pile);
        const auto governing = std::min_element(group.others.begin(), group.others.end(),
                                                [](const PreparedPile* a, const PreparedPile* b) {
                                                    return Closer(ClosenessOf(*a), ClosenessOf(*b));
                                                });
        group.pile = *governing;
        group.others.erase(governing);
    }
    return worked;
}

Unit WorkedHeading(bool none, const BookTexts& texts) {
    Unit heading;
    heading.newPage = true;
    heading.blocks.push_back(MakeBlock(
        Block::Kind::Heading1, Plain(HasTips(texts.Options()) ? u"4 单桩计算" : u"3 单桩计算")));
    heading.blocks.push_back(MakeBlock(
        Block::Kind::Body,
        Sentence(texts.Options().detail == Detail::Typical
                     ? u"桩径、嵌岩深度、岩石强度、混凝土和工艺都相同的桩，计算过程相同。每组只列出"
                       u"最不利的一根（有不满足的取不满足者，否则取 `R`_{a} 富余最小者），同组其余"
                       u"各桩的验算列在其后。"
                     : u"逐根列出每根桩的计算。")));
    if (none) {
        heading.blocks.push_back(MakeBlock(Block::Kind::Body, Plain(u"没有算出的桩。")));
    }
    return heading;
}

Unit WorkedUnit(const WorkedPile& item, const BookTexts& texts) {
    Unit unit;
    unit.keepTogether = true;
    unit.newPage = texts.Options().pilePerPage;
    unit.blocks = PileCalculationBlocks(*item.pile, texts);
    for (Block& block : TipTraceBlocks(*item.pile, texts)) {
        unit.blocks.push_back(std::move(block));
    }
    if (!item.others.empty()) {
        unit.blocks.push_back(
            MakeBlock(Block::Kind::Body,
                      Plain(HasTips(texts.Options())
                                ? u"同组其余各桩（计算同上，桩底见 3.3 桩底标高及桩长表）的验算："
                                : u"同组其余各桩（计算同上）的验算：")));
        unit.blocks.push_back(GroupChecksTable(item.others, texts));
    }
    return unit;
}

Unit ContentsUnit() {
    Unit unit;
    unit.newPage = true;
    unit.blocks.push_back(MakeBlock(Block::Kind::Heading1, Plain(u"目录")));
    unit.blocks.push_back(MakeBlock(Block::Kind::Contents, {}));
    return unit;
}

}  // namespace

const std::u16string& BookTitleText() {
    static const std::u16string title = u"嵌岩桩计算书";
    return title;
}

std::u16string BookDateText(int year, int month, int day) {
    return Digits(year) + u"年" + Digits(month) + u"月" + Digits(day) + u"日";
}

std::u16string TodayDateText() {
    const std::tm now = CurrentLocalTime();
    return BookDateText(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
}

std::u16string ShownMark(const std::u16string& mark) {
    // Where each character starts: a surrogate pair is one character.
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < mark.size() && starts.size() <= kLongestMark; ++at) {
        starts.push_back(at);
        if (mark[at] >= 0xD800 && mark[at] <= 0xDBFF && at + 1 < mark.size() &&
            mark[at + 1] >= 0xDC00 && mark[at + 1] <= 0xDFFF) {
            ++at;
        }
    }
    if (starts.size() <= kLongestMark) {
        return mark;
    }
    return mark.substr(0, starts[kLongestMark - 1]) + u"…";
}

// A worked pile and the others of its group as indices into the book's piles.
struct WorkedIndices {
    std::size_t pile;
    std::vector<std::size_t> others;
};

struct BookMaker::State {
    State(const std::vector<BookPile>& given, const BookOptions& given_options)
        : options(given_options), piles(given), texts(options) {}

    BookOptions options;
    std::vector<BookPile> piles;
    BookTexts texts;
    std::vector<WorkedIndices> worked;
    Document front;
};

BookMaker::BookMaker(const std::vector<BookPile>& given, const ProjectInfo& project,
                     const BookOptions& options)
    : state_(std::make_unique<State>(given, options)) {
    State& state = *state_;
    bool cut = false;
    for (BookPile& pile : state.piles) {
        std::u16string shown = ShownMark(pile.mark);
        cut = cut || shown != pile.mark;
        pile.mark = std::move(shown);
    }
    // The piles prepared for the units before the worked ones, and let go after
    // them: a worked pile is prepared again when its unit is made.
    std::vector<PreparedPile> prepared;
    prepared.reserve(state.piles.size());
    for (const BookPile& pile : state.piles) {
        prepared.push_back(state.texts.Prepare(pile));
    }
    Document& document = state.front;
    document.titlePage.title = BookTitleText();
    document.titlePage.subtitle = u"依据《贵州建筑地基基础设计规范》DBJ 52/T045-2018";
    document.titlePage.info = project;
    const std::u16string& date = project.Get(ProjectField::Date);
    document.titlePage.date = date.empty() ? state.options.today : date;
    document.headerLeft = project.Get(ProjectField::Name);
    document.headerRight = BookTitleText();

    document.units.push_back(OverviewSection(project, prepared, state.options));
    document.units.push_back(ContentsUnit());
    document.units.push_back(BasisSection(state.options));
    document.units.push_back(SummarySection(prepared, state.texts, cut));
    if (HasTips(state.options)) {
        document.units.push_back(TipSection(prepared, state.texts));
    }
    const auto indexOf = [&prepared](const PreparedPile* pile) {
        return static_cast<std::size_t>(pile - prepared.data());
    };
    for (const WorkedPile& item : WorkedPiles(prepared, state.options.detail)) {
        WorkedIndices indices{indexOf(item.pile), {}};
        for (const PreparedPile* other : item.others) {
            indices.others.push_back(indexOf(other));
        }
        state.worked.push_back(std::move(indices));
    }
    document.units.push_back(WorkedHeading(state.worked.empty(), state.texts));
}

BookMaker::~BookMaker() = default;

const Document& BookMaker::Front() const {
    return state_->front;
}

std::size_t BookMaker::WorkedCount() const {
    return state_->worked.size();
}

Unit BookMaker::Worked(std::size_t index) const {
    const State& state = *state_;
    const WorkedIndices& indices = state.worked.at(index);
    const PreparedPile pile = state.texts.Prepare(state.piles[indices.pile]);
    std::vector<PreparedPile> others;
    others.reserve(indices.others.size());
    for (std::size_t other : indices.others) {
        others.push_back(state.texts.Prepare(state.piles[other]));
    }
    WorkedPile item{&pile, {}};
    for (const PreparedPile& other : others) {
        item.others.push_back(&other);
    }
    return WorkedUnit(item, state.texts);
}

Document BookMaker::Whole() const {
    Document document = Front();
    document.units.reserve(document.units.size() + WorkedCount());
    for (std::size_t i = 0; i < WorkedCount(); ++i) {
        document.units.push_back(Worked(i));
    }
    return document;
}

Document MakeCalculationBook(const std::vector<BookPile>& piles, const ProjectInfo& project,
                             const BookOptions& options) {
    return BookMaker(piles, project, options).Whole();
}

}  // namespace rokal::book
