// The document's body, its header and its footer.
#include <algorithm>
#include <numeric>
#include <vector>

#include "docx/TextWidth.h"
#include "docx/WordParts.h"
#include "docx/WordXml.h"

namespace rokal::docx {

namespace {

using book::Align;
using book::Block;
using book::Inline;

struct ParagraphFormat {
    const char* style = "Normal";
    bool keepNext = false;
    bool keepLines = false;
    bool pageBreakBefore = false;
    const char* justification = nullptr;
    int halfPoints = 0;  // the runs' own size; 0 for the style's
};

const char* StyleOf(Block::Kind kind) {
    switch (kind) {
        case Block::Kind::Heading1:
            return "Heading1";
        case Block::Kind::Heading2:
            return "Heading2";
        case Block::Kind::Heading3:
            return "Heading3";
        case Block::Kind::Formula:
            return "Formula";
        case Block::Kind::Note:
            return "Note";
        case Block::Kind::Body:
        case Block::Kind::Table:
        case Block::Kind::Contents:
            break;
    }
    return "Normal";
}

const char* JustificationOf(Align align) {
    switch (align) {
        case Align::Right:
            return "right";
        case Align::Centre:
            return "center";
        case Align::Left:
            break;
    }
    return "left";
}

// A run's text. Word joiners are left out: Word may not know them, and the
// columns are made wide enough for the terms they join. A place to break at
// becomes a space.
void AddText(pugi::xml_node run, const std::u16string& text) {
    std::u16string kept;
    kept.reserve(text.size());
    for (char16_t c : text) {
        if (c == book::kBreakHere) {
            kept += u' ';  // LibreOffice breaks after Chinese punctuation only at a space
        } else if (c != book::kWordJoiner) {
            kept += c;
        }
    }
    if (kept.empty()) {
        return;
    }
    pugi::xml_node t = run.append_child("w:t");
    t.append_attribute("xml:space") = "preserve";
    t.text() = XmlText(kept).c_str();
}

// A run's properties in the schema's order: italic, size, subscript.
void AddRunProperties(pugi::xml_node run, const book::Run& piece, int halfPoints) {
    if (!piece.italic && !piece.subscript && halfPoints == 0) {
        return;
    }
    pugi::xml_node rPr = run.append_child("w:rPr");
    if (piece.italic) {
        rPr.append_child("w:i");
    }
    if (halfPoints > 0) {
        AddValue(rPr, "w:sz", std::to_string(halfPoints));
        AddValue(rPr, "w:szCs", std::to_string(halfPoints));
    }
    if (piece.subscript) {
        AddValue(rPr, "w:vertAlign", "subscript");
    }
}

// A run's text: a hyphen becomes Word's non-breaking hyphen, so that a mark such
// as "ZH-5" never breaks at it.
void AddTextWithHyphens(pugi::xml_node run, const std::u16string& text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t hyphen = text.find(u'-', at);
        if (hyphen != at) {
            AddText(run, text.substr(at, hyphen - at));
        }
        if (hyphen == std::u16string::npos) {
            break;
        }
        run.append_child("w:noBreakHyphen");
        at = hyphen + 1;
    }
}

// The runs of the text, at a size of their own when halfPoints is not 0; a line
// break in it becomes <w:br/>.
void AddRuns(pugi::xml_node paragraph, const Inline& text, int halfPoints = 0) {
    for (const book::Run& piece : text) {
        std::size_t at = 0;
        while (at <= piece.text.size()) {
            const std::size_t next = piece.text.find(u'\n', at);
            const std::u16string part = piece.text.substr(at, next - at);
            pugi::xml_node run = paragraph.append_child("w:r");
            AddRunProperties(run, piece, halfPoints);
            AddTextWithHyphens(run, part);
            if (next == std::u16string::npos) {
                break;
            }
            run.append_child("w:br");
            at = next + 1;
        }
    }
}

pugi::xml_node AddParagraph(pugi::xml_node parent, const ParagraphFormat& format,
                            const Inline& text) {
    pugi::xml_node paragraph = parent.append_child("w:p");
    pugi::xml_node pPr = paragraph.append_child("w:pPr");
    AddValue(pPr, "w:pStyle", format.style);
    if (format.keepNext) {
        pPr.append_child("w:keepNext");
    }
    if (format.keepLines) {
        pPr.append_child("w:keepLines");
    }
    if (format.pageBreakBefore) {
        pPr.append_child("w:pageBreakBefore");
    }
    if (format.justification != nullptr) {
        AddValue(pPr, "w:jc", format.justification);
    }
    AddRuns(paragraph, text, format.halfPoints);
    return paragraph;
}

void AddBorder(pugi::xml_node borders, const char* side, const char* value, int size) {
    pugi::xml_node border = borders.append_child(side);
    border.append_attribute("w:val") = value;
    if (size > 0) {
        border.append_attribute("w:sz") = std::to_string(size).c_str();
        border.append_attribute("w:space") = "0";
        border.append_attribute("w:color") = "000000";
    }
}

struct CellFormat {
    int width;
    int span = 1;
    // Sizes in eighths of a point of the cell's own rules, 0 for none.
    int top = 0;
    int bottom = 0;
    bool boxed = false;  // ruled on all four sides
};

pugi::xml_node AddCell(pugi::xml_node row, const CellFormat& format) {
    pugi::xml_node cell = row.append_child("w:tc");
    pugi::xml_node tcPr = cell.append_child("w:tcPr");
    pugi::xml_node width = tcPr.append_child("w:tcW");
    width.append_attribute("w:w") = std::to_string(format.width).c_str();
    width.append_attribute("w:type") = "dxa";
    if (format.span > 1) {
        AddValue(tcPr, "w:gridSpan", std::to_string(format.span));
    }
    if (format.top > 0 || format.bottom > 0 || format.boxed) {
        pugi::xml_node borders = tcPr.append_child("w:tcBorders");
        const int box = format.boxed ? 4 : 0;
        if (format.top > 0 || box > 0) {
            AddBorder(borders, "w:top", "single", format.boxed ? box : format.top);
        }
        if (box > 0) {
            AddBorder(borders, "w:left", "single", box);
        }
        if (format.bottom > 0 || box > 0) {
            AddBorder(borders, "w:bottom", "single", format.boxed ? box : format.bottom);
        }
        if (box > 0) {
            AddBorder(borders, "w:right", "single", box);
        }
    }
    AddValue(tcPr, "w:vAlign", "center");
    return cell;
}

// A table's properties and grid; no borders of its own but the rule under its
// last row.
void AddTableProperties(pugi::xml_node table, const std::vector<int>& widths, int bottomRule) {
    pugi::xml_node tblPr = table.append_child("w:tblPr");
    pugi::xml_node width = tblPr.append_child("w:tblW");
    width.append_attribute("w:w") =
        std::to_string(std::accumulate(widths.begin(), widths.end(), 0)).c_str();
    width.append_attribute("w:type") = "dxa";
    AddValue(tblPr, "w:jc", "center");
    pugi::xml_node borders = tblPr.append_child("w:tblBorders");
    AddBorder(borders, "w:top", "nil", 0);
    AddBorder(borders, "w:left", "nil", 0);
    AddBorder(borders, "w:bottom", bottomRule > 0 ? "single" : "nil", bottomRule);
    AddBorder(borders, "w:right", "nil", 0);
    AddBorder(borders, "w:insideH", "nil", 0);
    AddBorder(borders, "w:insideV", "nil", 0);
    tblPr.append_child("w:tblLayout").append_attribute("w:type") = "fixed";
    pugi::xml_node margins = tblPr.append_child("w:tblCellMar");
    for (const char* side : {"w:left", "w:right"}) {
        pugi::xml_node margin = margins.append_child(side);
        margin.append_attribute("w:w") = "57";
        margin.append_attribute("w:type") = "dxa";
    }
    pugi::xml_node grid = table.append_child("w:tblGrid");
    for (int w : widths) {
        grid.append_child("w:gridCol").append_attribute("w:w") = std::to_string(w).c_str();
    }
}

// <w:tbl> with its properties and grid.
pugi::xml_node AddTable(pugi::xml_node body, const std::vector<int>& widths, int bottomRule) {
    pugi::xml_node table = body.append_child("w:tbl");
    AddTableProperties(table, widths, bottomRule);
    return table;
}

pugi::xml_node AddRow(pugi::xml_node table, bool header) {
    pugi::xml_node row = table.append_child("w:tr");
    pugi::xml_node trPr = row.append_child("w:trPr");
    trPr.append_child("w:cantSplit");
    if (header) {
        trPr.append_child("w:tblHeader");
    }
    return row;
}

// The sizes a table's text is set in, in half points: its own, and the smallest
// it shrinks to where the page is too narrow for its columns.
constexpr int kSmallTableSize = 15;
constexpr int kBodyTableSize = 18;
constexpr int kTableFloor = 12;
constexpr int kCellMargins = 2 * 57;
constexpr int kColumnAir = 200;

struct TableGeometry {
    std::vector<int> widths;  // twips
    int halfPoints = 0;
};

// Widths that share `room` among columns that need more in all: each keeps what
// it needs up to one cap, as large as the room allows, so that only the widest
// columns (a long mark) break and the narrow ones (numbers) stay whole.
std::vector<int> CappedWidths(const std::vector<int>& least, int room) {
    std::vector<int> sorted = least;
    std::sort(sorted.begin(), sorted.end());
    long long below = 0;
    int cap = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        cap = static_cast<int>((room - below) / static_cast<long long>(sorted.size() - i));
        if (cap <= sorted[i]) {
            break;
        }
        below += sorted[i];
    }
    std::vector<int> widths;
    for (int width : least) {
        widths.push_back(std::min(width, cap));
    }
    return widths;
}

// Column widths in twips as wide as the columns' widest numbers, quantities and
// terms, and wider up to their whole text where the page has room; the text made
// smaller (down to a floor) where it has not.
TableGeometry ColumnWidths(const book::Table& table) {
    const std::size_t count = table.columns.size();
    const int base = table.size == book::Table::Size::Small ? kSmallTableSize : kBodyTableSize;
    for (int size = base;; --size) {
        std::vector<int> least(count, 0);
        std::vector<int> natural(count, 0);
        const auto widen = [&](std::size_t c, const Inline& text) {
            std::size_t at = 0;
            Inline line;
            const auto flush = [&] {
                least[c] =
                    std::max(least[c], EstimatedWidestUnbreakable(line, size) + kCellMargins);
                natural[c] = std::max(natural[c], EstimatedWidth(line, size) + kCellMargins);
                line.clear();
            };
            for (const book::Run& run : text) {
                at = 0;
                while (true) {
                    const std::size_t next = run.text.find(u'\n', at);
                    book::Append(line,
                                 {{run.text.substr(at, next - at), run.subscript, run.italic}});
                    if (next == std::u16string::npos) {
                        break;
                    }
                    flush();
                    at = next + 1;
                }
            }
            flush();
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
        const int needed = std::accumulate(least.begin(), least.end(), 0);
        const int wanted = std::accumulate(natural.begin(), natural.end(), 0);
        if (wanted + kColumnAir * static_cast<int>(count) <= kTextWidth) {
            for (int& width : natural) {
                width += kColumnAir;
            }
            return {natural, size == base ? 0 : size};
        }
        if (needed <= kTextWidth || size <= kTableFloor) {
            const double room = std::max(0, kTextWidth - needed);
            const double wish = wanted - needed;
            std::vector<int> widths = least;
            for (std::size_t c = 0; c < count; ++c) {
                widths[c] += wish > 0 ? static_cast<int>(room * (natural[c] - least[c]) / wish) : 0;
            }
            if (needed > kTextWidth) {
                widths = CappedWidths(least, kTextWidth);  // at the floor: the widest break
            }
            return {widths, size == base ? 0 : size};
        }
    }
}

// A table of at most this many rows keeps to one page, with the line before it.
constexpr std::size_t kShortTableRows = 15;

// Written row by row: a summary of many piles never stands whole in memory.
void AddThreeLineTable(const StreamedElements& out, const book::Table& table) {
    const bool keep = table.rows.size() <= kShortTableRows;
    const TableGeometry geometry = ColumnWidths(table);
    const std::vector<int>& widths = geometry.widths;
    const char* style = table.size == book::Table::Size::Small ? "TableSmall" : "TableText";
    out.Raw("<w:tbl>");
    pugi::xml_node tbl = out.Parent().append_child("w:tbl");
    AddTableProperties(tbl, widths, 12);
    pugi::xml_node header = AddRow(tbl, true);
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        CellFormat format{widths[c]};
        format.top = 12;
        format.bottom = 6;
        const book::TableColumn& column = table.columns[c];
        ParagraphFormat paragraph{style};
        paragraph.justification = column.align == Align::Left ? "left" : "center";
        paragraph.halfPoints = geometry.halfPoints;
        paragraph.keepNext = true;
        AddParagraph(AddCell(header, format), paragraph, column.header);
    }
    for (const book::TableRow& row : table.rows) {
        pugi::xml_node tr = AddRow(tbl, false);
        for (std::size_t c = 0; c < row.cells.size() && c < widths.size(); ++c) {
            CellFormat format{widths[c]};
            if (row.spanRest && c == 1) {
                format.span = static_cast<int>(widths.size() - 1);
                format.width = std::accumulate(widths.begin() + 1, widths.end(), 0);
            }
            ParagraphFormat paragraph{style};
            paragraph.justification =
                row.spanRest && c == 1 ? "left" : JustificationOf(table.columns[c].align);
            paragraph.halfPoints = geometry.halfPoints;
            paragraph.keepNext = keep && &row != &table.rows.back();
            AddParagraph(AddCell(tr, format), paragraph, row.cells[c]);
            if (row.spanRest && c == 1) {
                break;
            }
        }
        out.Flush(tbl);
    }
    out.Flush(tbl);
    out.Parent().remove_child(tbl);
    out.Raw("</w:tbl>");
}

void AddTitlePage(pugi::xml_node body, const book::TitlePage& title) {
    AddParagraph(body, {"Title"}, book::Plain(title.title));
    AddParagraph(body, {"Subtitle"}, book::Plain(title.subtitle));

    const std::vector<int> fieldWidths = {1800, 5600};
    pugi::xml_node fields = AddTable(body, fieldWidths, 0);
    for (const auto& entry : book::ProjectFieldEntries()) {
        if (entry.field > book::ProjectField::Organisation) {
            break;
        }
        pugi::xml_node row = AddRow(fields, false);
        AddParagraph(AddCell(row, {fieldWidths[0]}), {"TitleField"}, book::Plain(entry.label));
        CellFormat value{fieldWidths[1]};
        value.bottom = 4;
        AddParagraph(AddCell(row, value), {"TitleField"}, book::Plain(title.info.Get(entry.field)));
    }
    AddParagraph(body, {"Normal"}, {});

    // Role, the name typed (may be blank), a blank to sign in and the date; the
    // last column, merged down the rows, is the box for the registration seal.
    const std::vector<int> signWidths = {1000, 1700, 1900, 1500, 2100};
    pugi::xml_node signatures = AddTable(body, signWidths, 0);
    const auto addRow = [&](const std::u16string texts[4], bool first) {
        pugi::xml_node row = AddRow(signatures, false);
        for (int c = 0; c < 5; ++c) {
            CellFormat cell{signWidths[static_cast<std::size_t>(c)]};
            cell.boxed = true;
            ParagraphFormat paragraph{"TitleField"};
            paragraph.justification = "center";
            pugi::xml_node tc = AddCell(row, cell);
            if (c == 4) {
                pugi::xml_node merge = tc.child("w:tcPr").insert_child_before(
                    "w:vMerge", tc.child("w:tcPr").child("w:tcBorders"));
                if (first) {
                    merge.append_attribute("w:val") = "restart";
                }
            }
            AddParagraph(tc, paragraph, book::Plain(c < 4 ? texts[c] : first ? u"注册章" : u""));
        }
    };
    const std::u16string heading[4] = {u"职责", u"姓名", u"签名", u"日期"};
    addRow(heading, true);
    for (const book::SignatureRole& role : book::SignatureRoles()) {
        const std::u16string texts[4] = {role.role, title.info.Get(role.name), u"",
                                         title.info.Get(role.date)};
        addRow(texts, false);
    }
    // The date well below the signatures: w:spacing follows w:pStyle in w:pPr.
    pugi::xml_node date = AddParagraph(body, {"Subtitle"}, book::Plain(title.date));
    date.child("w:pPr").append_child("w:spacing").append_attribute("w:before") = "1200";
}

// The headings the contents list, in order, and where the next one stands.
struct ContentsState {
    std::vector<std::pair<int, Inline>> entries;  // level, text
    std::size_t next = 0;
};

bool IsContentsHeading(Block::Kind kind) {
    return kind == Block::Kind::Heading1 || kind == Block::Kind::Heading2;
}

bool HasContents(const book::Unit& unit) {
    return std::any_of(unit.blocks.begin(), unit.blocks.end(),
                       [](const Block& block) { return block.kind == Block::Kind::Contents; });
}

std::string BookmarkName(std::size_t index) {
    return "_Toc" + std::to_string(100000 + index);
}

// A heading that the contents link to: its paragraph inside a bookmark.
void MarkHeading(pugi::xml_node paragraph, std::size_t index) {
    pugi::xml_node start =
        paragraph.insert_child_after("w:bookmarkStart", paragraph.child("w:pPr"));
    start.append_attribute("w:id") = std::to_string(index).c_str();
    start.append_attribute("w:name") = BookmarkName(index).c_str();
    paragraph.append_child("w:bookmarkEnd").append_attribute("w:id") =
        std::to_string(index).c_str();
}

void AddFieldChar(pugi::xml_node parent, const char* type) {
    parent.append_child("w:r").append_child("w:fldChar").append_attribute("w:fldCharType") = type;
}

void AddInstruction(pugi::xml_node parent, const std::string& instruction) {
    pugi::xml_node text = parent.append_child("w:r").append_child("w:instrText");
    text.append_attribute("xml:space") = "preserve";
    text.text() = instruction.c_str();
}

// The contents: one paragraph per heading, linked to it, with its page as a
// PAGEREF field, so that Word (when it updates the fields, which it offers on
// opening the book) and LibreOffice (at once) number the pages of their own
// layout. Not wrapped in a TOC field: LibreOffice would show the numbers the file
// holds instead of working them out.
void AddContents(const StreamedElements& out, const ContentsState& contents) {
    const pugi::xml_node body = out.Parent();
    if (contents.entries.empty()) {
        AddParagraph(body, {"Normal"}, book::Plain(u"（无）"));
        out.Flush();
        return;
    }
    for (std::size_t i = 0; i < contents.entries.size(); ++i) {
        const auto& [level, text] = contents.entries[i];
        pugi::xml_node paragraph = AddParagraph(body, {level == 1 ? "TOC1" : "TOC2"}, {});
        pugi::xml_node link = paragraph.append_child("w:hyperlink");
        link.append_attribute("w:anchor") = BookmarkName(i).c_str();
        link.append_attribute("w:history") = "1";
        AddRuns(link, text);
        link.append_child("w:r").append_child("w:tab");
        AddFieldChar(link, "begin");
        AddInstruction(link, " PAGEREF " + BookmarkName(i) + " \\h ");
        AddFieldChar(link, "separate");
        AddFieldChar(link, "end");
        out.Flush();
    }
}

void AddUnit(const StreamedElements& out, const book::Unit& unit, ContentsState& contents) {
    const pugi::xml_node body = out.Parent();
    const bool contentsUnit = HasContents(unit);
    for (std::size_t i = 0; i < unit.blocks.size(); ++i) {
        const Block& block = unit.blocks[i];
        if (block.kind == Block::Kind::Table) {
            if (i > 0 && unit.blocks[i - 1].kind == Block::Kind::Table) {
                AddParagraph(body, {"Note"}, {});  // Word would join two tables that touch
                out.Flush();
            }
            AddThreeLineTable(out, block.table);
            continue;
        }
        if (block.kind == Block::Kind::Contents) {
            AddContents(out, contents);
            continue;
        }
        ParagraphFormat format{StyleOf(block.kind)};
        if (contentsUnit && IsContentsHeading(block.kind)) {
            format.style = "TOCHeading";
        }
        const bool captions = i + 1 < unit.blocks.size() &&
                              unit.blocks[i + 1].kind == Block::Kind::Table &&
                              unit.blocks[i + 1].table.rows.size() <= kShortTableRows;
        format.keepNext = (unit.keepTogether && i + 1 < unit.blocks.size()) || captions;
        format.keepLines = unit.keepTogether;
        format.pageBreakBefore = unit.newPage && i == 0;
        pugi::xml_node paragraph = AddParagraph(body, format, block.text);
        if (!contentsUnit && IsContentsHeading(block.kind) &&
            contents.next < contents.entries.size()) {
            MarkHeading(paragraph, contents.next++);
        }
        out.Flush();
    }
}

void AddSection(pugi::xml_node body) {
    pugi::xml_node section = body.append_child("w:sectPr");
    for (const auto& [name, id] :
         {std::pair{"w:headerReference", "rId3"}, std::pair{"w:footerReference", "rId4"}}) {
        pugi::xml_node reference = section.append_child(name);
        reference.append_attribute("w:type") = "default";
        reference.append_attribute("r:id") = id;
    }
    pugi::xml_node size = section.append_child("w:pgSz");
    size.append_attribute("w:w") = std::to_string(kPageWidth).c_str();
    size.append_attribute("w:h") = std::to_string(kPageHeight).c_str();
    pugi::xml_node margins = section.append_child("w:pgMar");
    margins.append_attribute("w:top") = "1417";
    margins.append_attribute("w:right") = std::to_string(kMarginRight).c_str();
    margins.append_attribute("w:bottom") = "1134";
    margins.append_attribute("w:left") = std::to_string(kMarginLeft).c_str();
    margins.append_attribute("w:header") = "680";
    margins.append_attribute("w:footer") = "567";
    margins.append_attribute("w:gutter") = "0";
}

// A field such as PAGE: begin, instruction, separator, a result until Word
// updates it, end.
void AddField(pugi::xml_node paragraph, const char* instruction) {
    paragraph.append_child("w:r").append_child("w:fldChar").append_attribute("w:fldCharType") =
        "begin";
    pugi::xml_node text = paragraph.append_child("w:r").append_child("w:instrText");
    text.append_attribute("xml:space") = "preserve";
    text.text() = instruction;
    paragraph.append_child("w:r").append_child("w:fldChar").append_attribute("w:fldCharType") =
        "separate";
    paragraph.append_child("w:r").append_child("w:t").text() = "1";
    paragraph.append_child("w:r").append_child("w:fldChar").append_attribute("w:fldCharType") =
        "end";
}

}  // namespace

std::string HeaderXml(const book::Document& book) {
    pugi::xml_document document;
    pugi::xml_node root = WordRoot(document, "w:hdr");
    pugi::xml_node paragraph = AddParagraph(root, {"Header"}, book::Plain(book.headerLeft));
    paragraph.append_child("w:r").append_child("w:tab");
    AddRuns(paragraph, book::Plain(book.headerRight));
    return Serialise(document);
}

std::string FooterXml() {
    pugi::xml_document document;
    pugi::xml_node root = WordRoot(document, "w:ftr");
    pugi::xml_node paragraph = AddParagraph(root, {"Footer"}, book::Plain(u"第 "));
    AddField(paragraph, " PAGE ");
    AddRuns(paragraph, book::Plain(u" 页 共 "));
    AddField(paragraph, " NUMPAGES ");
    AddRuns(paragraph, book::Plain(u" 页"));
    return Serialise(document);
}

void WriteDocumentXml(const book::Document& book, const ByteSink& sink, const MoreUnits& more) {
    sink(kXmlDeclaration);
    sink(std::string("<w:document xmlns:w=\"") + kWordNamespace + "\" xmlns:r=\"" +
         kRelationshipNamespace + "\"><w:body>");
    const StreamedElements out(sink);
    AddTitlePage(out.Parent(), book.titlePage);
    out.Flush();
    ContentsState contents;
    for (const book::Unit& unit : book.units) {
        if (HasContents(unit)) {
            continue;
        }
        for (const Block& block : unit.blocks) {
            if (IsContentsHeading(block.kind)) {
                contents.entries.emplace_back(block.kind == Block::Kind::Heading1 ? 1 : 2,
                                              block.text);
            }
        }
    }
    for (const book::Unit& unit : book.units) {
        AddUnit(out, unit, contents);
    }
    book::Unit next;
    while (more && more(next)) {
        AddUnit(out, next, contents);
    }
    AddSection(out.Parent());
    out.Flush();
    sink("</w:body></w:document>");
}

std::string DocumentXml(const book::Document& book) {
    std::string bytes;
    WriteDocumentXml(book, [&bytes](std::string_view more) { bytes.append(more); });
    return bytes;
}

}  // namespace rokal::docx
