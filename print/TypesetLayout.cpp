#include "print/TypesetLayout.h"

#include <QMarginsF>
#include <QPageSize>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "print/PrintBook.h"

namespace rokal {

namespace {

using book::Align;
using book::Block;
using book::Inline;

// Margins in millimetres: left, top, right, bottom.
const QMarginsF kMarginsMm(25, 12, 20, 12);

constexpr double kAscent = 0.88;  // of the text size, for the faces used
constexpr double kRunningSize = 9;
constexpr double kHeaderRule = 14;  // below the printable area's top
constexpr double kBodyTop = 28;     // below the printable area's top
constexpr double kBodyBottom = 24;  // above the printable area's bottom
constexpr double kHeavyRule = 1.0;
constexpr double kLightRule = 0.5;
constexpr double kCellPad = 3;     // left and right of a cell's text
constexpr double kCellPadV = 2;    // above and below
constexpr double kTableFloor = 6;  // the smallest size a table's text is set in
constexpr double kTableStep = 0.5;
constexpr double kColumnAir = 10;  // between the columns of a table that has room
const char16_t kEllipsis[] = u"…";

// A line of the contents: a heading's level (1 or 2), its text and its page.
struct ContentsEntry {
    int level = 1;
    Inline text;
    int page = 0;
};

struct BlockStyle {
    TextStyle text;
    double lineFactor;
    double indent;
    double spaceBefore;
    double spaceAfter;
    bool keepWithNext;
};

BlockStyle StyleOf(Block::Kind kind) {
    switch (kind) {
        case Block::Kind::Heading1:
            return {{BookFace::Sans, 14}, 1.4, 0, 6, 6, true};
        case Block::Kind::Heading2:
            return {{BookFace::Sans, 12}, 1.4, 0, 8, 3, true};
        case Block::Kind::Heading3:
            return {{BookFace::Sans, 11}, 1.4, 0, 10, 2, true};
        case Block::Kind::Formula:
            return {{BookFace::Serif, 10.5}, 1.55, 21, 0, 0, false};
        case Block::Kind::Note:
            return {{BookFace::Serif, 9}, 1.45, 0, 3, 3, false};
        case Block::Kind::Body:
        case Block::Kind::Table:
            break;
    }
    return {{BookFace::Serif, 10.5}, 1.55, 0, 0, 2, false};
}

double Baseline(double top, double height, double size) {
    return top + (height - size) / 2 + kAscent * size;
}

// Text split at its line breaks ("d\n(mm)").
std::vector<Inline> SplitLines(const Inline& text) {
    std::vector<Inline> lines(1);
    for (const book::Run& run : text) {
        std::size_t at = 0;
        while (true) {
            const std::size_t next = run.text.find(u'\n', at);
            book::Append(lines.back(), {{run.text.substr(at, next - at), run.subscript}});
            if (next == std::u16string::npos) {
                break;
            }
            lines.emplace_back();
            at = next + 1;
        }
    }
    return lines;
}

// An unbreakable strip of a page.
struct Slice {
    double height = 0;
    double spaceBefore = 0;
    bool keepWithNext = false;
    std::vector<GlyphItem> glyphs;  // y from the slice's top
    std::vector<RuleItem> rules;
    int table = -1;  // the table whose row this is
    bool lastRow = false;
    int heading = -1;  // the contents entry whose heading starts here
    int group = -1;    // slices of one group keep to one page where they can
};

// A table of at most this many rows keeps to one page, with the line before it.
constexpr std::size_t kShortTableRows = 15;

bool IsShortTable(const Block& block) {
    return block.kind == Block::Kind::Table && block.table.rows.size() <= kShortTableRows;
}

struct TableFrame {
    Slice header;  // with the rule above it and the rule below it
    double x1 = 0;
    double x2 = 0;
};

void AddLine(Slice& slice, const TextLine& line, double x, double baseline) {
    for (const PlacedGlyph& glyph : line.glyphs) {
        slice.glyphs.push_back(
            {glyph.font, glyph.glyph, x + glyph.x, baseline + glyph.dy, glyph.italic});
    }
}

void AddLine(TypesetPage& page, const TextLine& line, double x, double baseline) {
    for (const PlacedGlyph& glyph : line.glyphs) {
        page.glyphs.push_back(
            {glyph.font, glyph.glyph, x + glyph.x, baseline + glyph.dy, glyph.italic});
    }
}

bool IsContentsHeading(Block::Kind kind) {
    return kind == Block::Kind::Heading1 || kind == Block::Kind::Heading2;
}

bool HasContents(const book::Unit& unit) {
    return std::any_of(unit.blocks.begin(), unit.blocks.end(),
                       [](const Block& block) { return block.kind == Block::Kind::Contents; });
}

// Every heading the contents list: Heading1 and Heading2 outside the contents'
// own unit, in order.
std::vector<ContentsEntry> ContentsEntries(const book::Document& document) {
    std::vector<ContentsEntry> entries;
    for (const book::Unit& unit : document.units) {
        if (HasContents(unit)) {
            continue;
        }
        for (const Block& block : unit.blocks) {
            if (IsContentsHeading(block.kind)) {
                entries.push_back({block.kind == Block::Kind::Heading1 ? 1 : 2, block.text, 0});
            }
        }
    }
    return entries;
}

// Widths that share `room` among columns that need more in all: each column
// keeps what it needs up to one cap, the cap as large as the room allows, so that
// only the widest columns (a long mark, a long proposal) break their pieces and
// the narrow ones (numbers) keep theirs whole.
std::vector<double> CappedWidths(const std::vector<double>& least, double room) {
    std::vector<double> sorted = least;
    std::sort(sorted.begin(), sorted.end());
    double below = 0;  // the columns narrower than the cap
    double cap = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        cap = (room - below) / static_cast<double>(sorted.size() - i);
        if (cap <= sorted[i]) {
            break;
        }
        below += sorted[i];
    }
    std::vector<double> widths;
    for (double width : least) {
        widths.push_back(std::min(width, cap));
    }
    return widths;
}

// A table's column widths and the size its text is set in.
struct TableGeometry {
    std::vector<double> widths;
    TextStyle style;
};

class Composer {
  public:
    Composer(TypesetBook& book, QSizeF printable, std::vector<ContentsEntry>& contents)
        : book_(book),
          setter_(book.fonts),
          width_(printable.width()),
          height_(printable.height()),
          contents_(contents) {}

    void TitlePage(const book::TitlePage& title);
    void AddUnit(const book::Unit& unit);
    void Finish(const book::Document& document);

  private:
    std::vector<Slice> TextSlices(const Block& block);
    std::vector<Slice> TableSlices(const book::Table& table);
    std::vector<Slice> ContentsSlices();
    TableGeometry ColumnWidths(const book::Table& table, TextStyle style);
    Slice RowSlice(const std::vector<Inline>& cells, const std::vector<double>& widths,
                   const std::vector<Align>& aligns, double x0, TextStyle style, double factor);
    // The text in at most maxLines lines of this width, the last ending in "…"
    // when the text is cut.
    std::vector<TextLine> Fit(const Inline& text, TextStyle style, double width,
                              std::size_t maxLines);

    double Room() const { return height_ - kBodyBottom - y_; }
    double PageRoom() const { return height_ - kBodyBottom - kBodyTop; }
    bool PageEmpty() const { return y_ == kBodyTop; }
    void NewPage();
    void Place(const Slice& slice, bool atPageTop);
    void PlaceSlices(const std::vector<Slice>& slices);
    // The room slice i needs on this page: itself, a table's header before its
    // first row, and the whole of a group it starts when the group fits on a page.
    double Needed(const std::vector<Slice>& slices, std::size_t i) const;
    void CloseTable();

    TypesetBook& book_;
    LineSetter setter_;
    double width_;
    double height_;
    double y_ = kBodyTop;
    std::vector<TableFrame> tables_;
    int openTable_ = -1;  // the table whose rows stand on this page
    double lastRowBottom_ = 0;
    std::vector<ContentsEntry>& contents_;
    std::size_t nextEntry_ = 0;
    int groupBase_ = 0;  // keeps the groups of one unit apart from the next one's
};

std::vector<TextLine> Composer::Fit(const Inline& text, TextStyle style, double width,
                                    std::size_t maxLines) {
    std::vector<TextLine> lines = setter_.Set(text, style, width);
    if (lines.size() <= maxLines) {
        return lines;
    }
    lines.resize(maxLines);
    const TextLine ellipsis = setter_.Set(book::Plain(kEllipsis), style, width).front();
    TextLine& last = lines.back();
    double at = last.width;
    while (!last.glyphs.empty() && at + ellipsis.width > width) {
        at = last.glyphs.back().x;  // where the glyph taken off began
        last.glyphs.pop_back();
    }
    for (PlacedGlyph glyph : ellipsis.glyphs) {
        glyph.x += at;
        last.glyphs.push_back(glyph);
    }
    last.width = at + ellipsis.width;
    return lines;
}

void Composer::NewPage() {
    CloseTable();
    book_.pages.emplace_back();
    y_ = kBodyTop;
}

void Composer::CloseTable() {
    if (openTable_ >= 0 && !book_.pages.empty()) {
        const TableFrame& frame = tables_[static_cast<std::size_t>(openTable_)];
        book_.pages.back().rules.push_back(
            {frame.x1, lastRowBottom_, frame.x2, lastRowBottom_, kHeavyRule});
    }
    openTable_ = -1;
}

void Composer::Place(const Slice& slice, bool atPageTop) {
    const double top = y_ + (atPageTop ? 0 : slice.spaceBefore);
    TypesetPage& page = book_.pages.back();
    for (const GlyphItem& glyph : slice.glyphs) {
        page.glyphs.push_back({glyph.font, glyph.glyph, glyph.x, top + glyph.y, glyph.italic});
    }
    for (const RuleItem& rule : slice.rules) {
        page.rules.push_back({rule.x1, top + rule.y1, rule.x2, top + rule.y2, rule.width});
    }
    y_ = top + slice.height;
}

double Composer::Needed(const std::vector<Slice>& slices, std::size_t i) const {
    const Slice& slice = slices[i];
    double needed = slice.spaceBefore + slice.height;
    if (slice.table >= 0 && openTable_ != slice.table) {
        needed += tables_[static_cast<std::size_t>(slice.table)].header.height;
    }
    if (slice.group >= 0 && (i == 0 || slices[i - 1].group != slice.group)) {
        double group = 0;
        int table = -1;
        for (std::size_t j = i; j < slices.size() && slices[j].group == slice.group; ++j) {
            group += slices[j].spaceBefore + slices[j].height;
            if (slices[j].table >= 0 && slices[j].table != table && openTable_ != slices[j].table) {
                table = slices[j].table;
                group += tables_[static_cast<std::size_t>(table)].header.height;
            }
        }
        needed = std::max(needed, group <= PageRoom() ? group : 0.0);
    }
    return needed;
}

void Composer::PlaceSlices(const std::vector<Slice>& slices) {
    for (std::size_t i = 0; i < slices.size(); ++i) {
        const Slice& slice = slices[i];
        double needed = Needed(slices, i);
        if (slice.keepWithNext && i + 1 < slices.size()) {
            needed += Needed(slices, i + 1);
        }
        if (needed > Room() && !PageEmpty()) {
            NewPage();
        }
        if (slice.table >= 0 && openTable_ != slice.table) {
            CloseTable();
            Place(tables_[static_cast<std::size_t>(slice.table)].header, PageEmpty());
            openTable_ = slice.table;
        } else if (slice.table < 0) {
            CloseTable();
        }
        Place(slice, PageEmpty());
        if (slice.heading >= 0) {
            contents_.at(static_cast<std::size_t>(slice.heading)).page =
                static_cast<int>(book_.pages.size());
        }
        if (slice.table >= 0) {
            lastRowBottom_ = y_;
            if (slice.lastRow) {
                CloseTable();
            }
        }
    }
}

void Composer::AddUnit(const book::Unit& unit) {
    std::vector<Slice> slices;
    const bool contentsUnit = HasContents(unit);
    for (std::size_t b = 0; b < unit.blocks.size(); ++b) {
        const Block& block = unit.blocks[b];
        std::vector<Slice> more = block.kind == Block::Kind::Table      ? TableSlices(block.table)
                                  : block.kind == Block::Kind::Contents ? ContentsSlices()
                                                                        : TextSlices(block);
        if (!contentsUnit && IsContentsHeading(block.kind) && !more.empty() &&
            nextEntry_ < contents_.size()) {
            more.front().heading = static_cast<int>(nextEntry_++);
        }
        // A short table keeps to one page with the caption or line before it.
        const bool captioned = b + 1 < unit.blocks.size() && IsShortTable(unit.blocks[b + 1]) &&
                               (block.kind == Block::Kind::Note || block.kind == Block::Kind::Body);
        if (IsShortTable(block) || captioned) {
            const int group = static_cast<int>(b + 1 < unit.blocks.size() && captioned ? b + 1 : b);
            for (Slice& slice : more) {
                slice.group = group + groupBase_;
            }
        }
        slices.insert(slices.end(), std::make_move_iterator(more.begin()),
                      std::make_move_iterator(more.end()));
    }
    groupBase_ += static_cast<int>(unit.blocks.size()) + 1;
    if (unit.newPage && !PageEmpty()) {
        NewPage();
    }
    if (unit.keepTogether) {
        double total = 0;
        for (const Slice& slice : slices) {
            total += slice.spaceBefore + slice.height;
        }
        if (total > Room() && total - slices.front().spaceBefore <= PageRoom() && !PageEmpty()) {
            NewPage();
        }
    }
    PlaceSlices(slices);
}

std::vector<Slice> Composer::TextSlices(const Block& block) {
    const BlockStyle style = StyleOf(block.kind);
    const double lineHeight = style.text.size * style.lineFactor;
    std::vector<Slice> slices;
    for (const TextLine& line : setter_.Set(block.text, style.text, width_ - style.indent)) {
        Slice slice;
        slice.height = lineHeight;
        slice.keepWithNext = style.keepWithNext;
        AddLine(slice, line, style.indent, Baseline(0, lineHeight, style.text.size));
        slices.push_back(std::move(slice));
    }
    slices.front().spaceBefore = style.spaceBefore;
    slices.back().height += style.spaceAfter;
    return slices;
}

TableGeometry Composer::ColumnWidths(const book::Table& table, TextStyle style) {
    const std::size_t count = table.columns.size();
    for (;; style.size -= kTableStep) {
        std::vector<double> least(count, 0);
        std::vector<double> natural(count, 0);
        const auto widen = [&](std::size_t c, const Inline& text) {
            for (const Inline& line : SplitLines(text)) {
                least[c] =
                    std::max(least[c], setter_.WidestUnbreakable(line, style) + 2 * kCellPad);
                natural[c] = std::max(natural[c], setter_.Width(line, style) + 2 * kCellPad);
            }
        };
        for (std::size_t c = 0; c < count; ++c) {
            widen(c, table.columns[c].header);
        }
        for (const book::TableRow& row : table.rows) {
            for (std::size_t c = 0; c < row.cells.size() && c < count && !(row.spanRest && c > 0);
                 ++c) {
                widen(c, row.cells[c]);
            }
        }
        const double needed = std::accumulate(least.begin(), least.end(), 0.0);
        const double wanted = std::accumulate(natural.begin(), natural.end(), 0.0);
        // A table that fits keeps its natural widths, with air between the columns.
        if (wanted + kColumnAir * static_cast<double>(count) <= width_) {
            for (double& width : natural) {
                width += kColumnAir;
            }
            return {natural, style};
        }
        if (needed <= width_ || style.size - kTableStep < kTableFloor) {
            // Every column gets what keeps its pieces whole, and the room left is
            // shared by what the columns would need to stand on one line.
            const double room = std::max(0.0, width_ - needed);
            const double wish = wanted - needed;
            std::vector<double> widths = least;
            for (std::size_t c = 0; c < count; ++c) {
                widths[c] += wish > 0 ? room * (natural[c] - least[c]) / wish : 0;
            }
            if (needed > width_) {
                widths = CappedWidths(least, width_);  // at the floor: the widest pieces break
            }
            return {widths, style};
        }
    }
}

Slice Composer::RowSlice(const std::vector<Inline>& cells, const std::vector<double>& widths,
                         const std::vector<Align>& aligns, double x0, TextStyle style,
                         double factor) {
    const double lineHeight = style.size * factor;
    // A row never grows beyond most of a page: a longer cell is cut with "…".
    const auto most = static_cast<std::size_t>(std::max(1.0, PageRoom() * 0.8 / lineHeight));
    Slice slice;
    double x = x0;
    std::size_t lines = 1;
    for (std::size_t c = 0; c < cells.size() && c < widths.size(); ++c) {
        double width = widths[c];
        if (c + 1 == cells.size()) {
            for (std::size_t more = c + 1; more < widths.size(); ++more) {
                width += widths[more];  // a last cell spans the columns after it
            }
        }
        double top = kCellPadV;
        std::size_t used = 0;
        for (const Inline& part : SplitLines(cells[c])) {
            if (used == most) {
                break;
            }
            for (const TextLine& line : Fit(part, style, width - 2 * kCellPad, most - used)) {
                double left = x + kCellPad;
                if (aligns[c] == Align::Right) {
                    left = x + width - kCellPad - line.width;
                } else if (aligns[c] == Align::Centre) {
                    left = x + (width - line.width) / 2;
                }
                AddLine(slice, line, left, Baseline(top, lineHeight, style.size));
                top += lineHeight;
                ++used;
            }
        }
        lines = std::max(lines, used);
        x += width;
    }
    slice.height = static_cast<double>(lines) * lineHeight + 2 * kCellPadV;
    return slice;
}

std::vector<Slice> Composer::TableSlices(const book::Table& table) {
    const bool small = table.size == book::Table::Size::Small;
    const TableGeometry geometry = ColumnWidths(table, {BookFace::Serif, small ? 7.5 : 9});
    const std::vector<double>& widths = geometry.widths;
    const TextStyle style = geometry.style;
    const double factor = small ? 1.3 : 1.35;
    const double tableWidth = std::accumulate(widths.begin(), widths.end(), 0.0);
    const double x0 = std::max(0.0, (width_ - tableWidth) / 2);

    std::vector<Align> aligns;
    std::vector<Inline> headers;
    for (const book::TableColumn& column : table.columns) {
        aligns.push_back(column.align == Align::Left ? Align::Left : Align::Centre);
        headers.push_back(column.header);
    }
    TableFrame frame;
    frame.x1 = x0;
    frame.x2 = x0 + tableWidth;
    frame.header = RowSlice(headers, widths, aligns, x0, style, factor);
    frame.header.spaceBefore = 4;
    frame.header.rules.push_back({frame.x1, 0, frame.x2, 0, kHeavyRule});
    frame.header.rules.push_back(
        {frame.x1, frame.header.height, frame.x2, frame.header.height, kLightRule});
    const int index = static_cast<int>(tables_.size());
    tables_.push_back(std::move(frame));

    aligns.clear();
    for (const book::TableColumn& column : table.columns) {
        aligns.push_back(column.align);
    }
    std::vector<Slice> slices;
    for (const book::TableRow& row : table.rows) {
        std::vector<Align> rowAligns = aligns;
        if (row.spanRest && rowAligns.size() > 1) {
            rowAligns[1] = Align::Left;
        }
        Slice slice = RowSlice(row.cells, widths, rowAligns, x0, style, factor);
        slice.table = index;
        slices.push_back(std::move(slice));
    }
    if (slices.empty()) {
        Slice empty;
        empty.table = index;
        slices.push_back(empty);
    }
    slices.back().lastRow = true;
    slices.back().height += 4;  // room under the table's closing rule
    return slices;
}

std::vector<Slice> Composer::ContentsSlices() {
    const TextStyle style{BookFace::Serif, 10.5};
    const double lineHeight = style.size * 1.8;
    const double indent = 2 * style.size;
    const TextLine dot = setter_.Set(book::Plain(u"."), style, width_).front();
    const double dotStep = style.size * 0.5;
    std::vector<Slice> slices;
    for (const ContentsEntry& entry : contents_) {
        Slice slice;
        slice.height = lineHeight;
        const double baseline = Baseline(0, lineHeight, style.size);
        const double left = entry.level == 1 ? 0 : indent;
        const std::string digits = std::to_string(entry.page);
        const TextLine page =
            setter_.Set(book::Plain(std::u16string(digits.begin(), digits.end())), style, width_)
                .front();
        const double textWidth = width_ - left - page.width - 6 * dotStep;
        const TextLine text = Fit(entry.text, style, textWidth, 1).front();
        AddLine(slice, text, left, baseline);
        AddLine(slice, page, width_ - page.width, baseline);
        // Leader dots on a grid of their own, so that the rows' dots stand in columns.
        for (double x = std::ceil((left + text.width + dotStep) / dotStep) * dotStep;
             x + dot.width <= width_ - page.width - dotStep; x += dotStep) {
            AddLine(slice, dot, x, baseline);
        }
        slices.push_back(std::move(slice));
    }
    if (slices.empty()) {
        slices.emplace_back();
    }
    return slices;
}

void Composer::TitlePage(const book::TitlePage& title) {
    book_.pages.emplace_back();
    TypesetPage& page = book_.pages.back();
    const auto centred = [&](const Inline& text, TextStyle style, double baseline,
                             std::size_t maxLines) {
        for (const TextLine& line : Fit(text, style, width_, maxLines)) {
            AddLine(page, line, (width_ - line.width) / 2, baseline);
            baseline += style.size * 1.5;
        }
        return baseline;
    };
    double y = centred(book::Plain(title.title), {BookFace::Sans, 26}, 130, 2);
    centred(book::Plain(title.subtitle), {BookFace::Serif, 12}, y + 8, 2);

    // The project's fields: label, then the value on underlines, at most two lines
    // of it inside its box.
    const TextStyle fieldStyle{BookFace::Serif, 12};
    const double labelWidth = 84;
    const double valueWidth = 300;
    const double fieldLine = 20;
    const double left = (width_ - labelWidth - valueWidth) / 2;
    y = 230;
    for (const auto& entry : book::ProjectFieldEntries()) {
        if (entry.field > book::ProjectField::Organisation) {
            break;
        }
        AddLine(page, Fit(book::Plain(entry.label), fieldStyle, labelWidth, 1).front(), left, y);
        double baseline = y;
        for (const TextLine& line :
             Fit(book::Plain(title.info.Get(entry.field)), fieldStyle, valueWidth - 8, 2)) {
            AddLine(page, line, left + labelWidth + 4, baseline);
            page.rules.push_back({left + labelWidth, baseline + 4, left + labelWidth + valueWidth,
                                  baseline + 4, kLightRule});
            baseline += fieldLine;
        }
        y = baseline + 6;
    }

    // The signatures: role, the name typed (may be blank), a blank to sign in and
    // the date, ruled all round; beside them a box for the registration seal.
    const double columns[] = {56, 96, 104, 84};
    const double sealWidth = 112;
    const double gap = 14;
    const double tableWidth = columns[0] + columns[1] + columns[2] + columns[3];
    const double x0 = (width_ - tableWidth - gap - sealWidth) / 2;
    const double rowHeight = 26;
    const double top = y + 24;
    const TextStyle cellStyle{BookFace::Serif, 11};
    const auto cellText = [&](const std::u16string& text, double x, double w, double rowTop) {
        const TextLine line = Fit(book::Plain(text), cellStyle, w - 2 * kCellPad, 1).front();
        AddLine(page, line, x + (w - line.width) / 2, Baseline(rowTop, rowHeight, cellStyle.size));
    };
    const auto roles = book::SignatureRoles();
    for (std::size_t r = 0; r <= roles.size(); ++r) {
        const double rowTop = top + static_cast<double>(r) * rowHeight;
        page.rules.push_back({x0, rowTop, x0 + tableWidth, rowTop, kLightRule});
        double x = x0;
        const std::u16string texts[4] = {r == 0 ? u"职责" : roles[r - 1].role,
                                         r == 0 ? u"姓名" : title.info.Get(roles[r - 1].name),
                                         r == 0 ? u"签名" : u"",
                                         r == 0 ? u"日期" : title.info.Get(roles[r - 1].date)};
        for (int c = 0; c < 4; ++c) {
            cellText(texts[c], x, columns[c], rowTop);
            x += columns[c];
        }
    }
    const double bottom = top + static_cast<double>(roles.size() + 1) * rowHeight;
    page.rules.push_back({x0, bottom, x0 + tableWidth, bottom, kLightRule});
    double x = x0;
    page.rules.push_back({x, top, x, bottom, kLightRule});
    for (double w : columns) {
        x += w;
        page.rules.push_back({x, top, x, bottom, kLightRule});
    }
    const double sealLeft = x0 + tableWidth + gap;
    const double sealRight = sealLeft + sealWidth;
    for (const RuleItem& rule : {RuleItem{sealLeft, top, sealRight, top, kLightRule},
                                 RuleItem{sealLeft, bottom, sealRight, bottom, kLightRule},
                                 RuleItem{sealLeft, top, sealLeft, bottom, kLightRule},
                                 RuleItem{sealRight, top, sealRight, bottom, kLightRule}}) {
        page.rules.push_back(rule);
    }
    cellText(u"注册章", sealLeft, sealWidth, top);
    centred(book::Plain(title.date), {BookFace::Serif, 12}, std::max(height_ - 90, bottom + 36), 1);
    NewPage();
}

void Composer::Finish(const book::Document& document) {
    CloseTable();
    const int count = static_cast<int>(book_.pages.size());
    const TextStyle running{BookFace::Serif, kRunningSize};
    const TextLine right = Fit(book::Plain(document.headerRight), running, width_ / 2, 1).front();
    // The project's name fills what the title leaves, cut with "…" if it must be.
    const TextLine left =
        Fit(book::Plain(document.headerLeft), running, width_ - right.width - 24, 1).front();
    for (int n = 0; n < count; ++n) {
        TypesetPage& page = book_.pages[static_cast<std::size_t>(n)];
        AddLine(page, left, 0, kHeaderRule - 4);
        AddLine(page, right, width_ - right.width, kHeaderRule - 4);
        page.rules.push_back({0, kHeaderRule, width_, kHeaderRule, kLightRule});
        const TextLine number =
            setter_.Set(book::Plain(PageNumberText(n + 1, count)), running, width_).front();
        AddLine(page, number, (width_ - number.width) / 2, height_ - 6);
    }
}

}  // namespace

QPageLayout TypesetPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMarginsMm,
                       QPageLayout::Millimeter);
}

TypesetBook LayOutBook(const book::Document& document, QSizeF printable) {
    std::vector<ContentsEntry> contents = ContentsEntries(document);
    const auto layOut = [&] {
        TypesetBook book;
        Composer composer(book, printable, contents);
        composer.TitlePage(document.titlePage);
        for (const book::Unit& unit : document.units) {
            composer.AddUnit(unit);
        }
        composer.Finish(document);
        return book;
    };
    const bool anyContents = std::any_of(document.units.begin(), document.units.end(), HasContents);
    if (anyContents && !contents.empty()) {
        layOut();  // finds each heading's page: the contents' lines are as tall either way
    }
    return layOut();
}

}  // namespace rokal
