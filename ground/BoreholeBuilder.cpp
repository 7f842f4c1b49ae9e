#include "ground/BoreholeBuilder.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "ground/BoreholeColumns.h"
#include "ground/GroundError.h"
#include "report/CodePage.h"
#include "schedule/RowReading.h"

namespace rokal {
namespace {

constexpr int kHeaderSearchRows = 100;
constexpr int kMinHeaderNames = 3;
constexpr std::size_t kMaxShownErrors = 100;

using Column = BoreholeColumn;

std::string U8(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

std::u16string_view Trim(std::u16string_view text) {
    const auto space = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// One table being read.
struct Table {
    TableOrigin origin;
    HeaderSearch search = HeaderSearch::FirstRecord;
    bool holes = false;  // the holes table, else a layer table
    std::optional<BoreholeHeader> header;
    int searched = 0;
};

// A cell of a table, named in messages only when one needs it.
struct CellAt {
    const Table* table = nullptr;
    int line = 0;
    Column column = Column::Hole;

    // "钻孔分层.csv：第12行第5列"
    std::string Text() const {
        return U8(table->origin.file) + "：" +
               FieldPlace(table->origin, line,
                          *table->header->fieldOf[static_cast<std::size_t>(column)]);
    }
};

// A value of a hole that its rows may repeat: where it was first given. The
// value itself is the hole's.
struct HoleValue {
    bool given = false;
    bool unreadable = false;  // wrong or missing where it was given: said already
    CellAt place;
};

// What is noted of a hole while its tables are read, beside the hole itself.
struct HoleBook {
    HoleValue x;
    HoleValue y;
    HoleValue collar;
    HoleValue depth;  // a 孔深 cell
    Decimal statedDepth;
    CellAt idPlace;  // the 孔号 cell it was first named in
    CellAt typePlace;
    bool layerRows = false;  // rows of its layers were read, good or bad
};

// A hole being read and its notes, for the rows of one record.
struct PendingHole {
    Borehole& hole;
    HoleBook& book;
};

}  // namespace

struct BoreholeBuilder::State {
    char16_t separator;
    std::vector<Borehole> holes;
    std::vector<HoleBook> books;    // one for each hole
    std::size_t typicalLayers = 0;  // the last hole's, to reserve room for the next
    std::unordered_map<std::u16string, std::size_t> index;
    bool holesTable = false;             // a holes table was read: layer rows name its holes
    std::optional<std::size_t> current;  // the hole a layer row with an empty 孔号 continues
    std::vector<std::string> errors;
    std::size_t errorCount = 0;
    std::u16string layersSource;
    std::u16string holesSource;
    std::vector<std::unique_ptr<Table>> tables;
    std::shared_ptr<LayerPool> pool = std::make_shared<LayerPool>();
    std::unordered_map<const char16_t*, std::vector<LayerClass>> namedClasses;

    explicit State(char16_t s) : separator(s) {}

    void Error(std::string message) {
        if (++errorCount <= kMaxShownErrors) {
            errors.push_back(std::move(message));
        }
    }

    // "钻孔分层.csv：第12行第5列（层底深度）："
    static std::string Place(const Table& table, int line, Column column) {
        const std::size_t field = *table.header->fieldOf[static_cast<std::size_t>(column)];
        return U8(table.origin.file) + "：" + FieldPlace(table.origin, line, field) + "（" +
               U8(BoreholeColumnName(column)) + "）";
    }

    void CellError(const Table& table, int line, Column column, const std::string& message) {
        Error(Place(table, line, column) + "：" + message);
    }

    // The cell's text, empty where the table has no such column. A sheet's cell
    // that holds no readable value is an error, and reads as empty.
    std::u16string_view Cell(const Table& table, const TableRecord& record, Column column) {
        const auto& field = table.header->fieldOf[static_cast<std::size_t>(column)];
        if (!field || *field >= record.fields.size()) {
            return {};
        }
        for (const auto& [at, why] : record.unreadable) {
            if (at == *field) {
                CellError(table, record.line, column, U8(why));
                return {};
            }
        }
        return Trim(record.fields[*field]);
    }

    // Whether the cell is one of a sheet that holds no readable value.
    static bool Unreadable(const Table& table, const TableRecord& record, Column column) {
        const auto& field = table.header->fieldOf[static_cast<std::size_t>(column)];
        return field && std::any_of(record.unreadable.begin(), record.unreadable.end(),
                                    [&](const auto& cell) { return cell.first == *field; });
    }

    // A number cell in m (or MPa for frk), converted from its header's unit;
    // nullopt for an empty cell and, with an error, for a cell that is no number.
    std::optional<Decimal> Number(const Table& table, const TableRecord& record, Column column,
                                  std::u16string_view text) {
        if (text.empty()) {
            return std::nullopt;
        }
        const std::optional<Decimal> value = Decimal::Read(text, separator);
        if (!value) {
            CellError(table, record.line, column,
                      "“" + U8(text) + "”不是数（小数点应为“" + U8(std::u16string(1, separator)) +
                          "”，不带单位与千位分隔符）");
            return std::nullopt;
        }
        const int power = table.header->powerOfTen[static_cast<std::size_t>(column)];
        return power == 0 ? *value : Decimal(value->Units(), value->Scale() - power);
    }

    // A value of the hole given on this row: the first, or the same as the first.
    void HoleValueCell(const Table& table, const TableRecord& record, Column column,
                       const PendingHole& pending, HoleValue& held, Decimal& target) {
        const std::u16string_view text = Cell(table, record, column);
        if (text.empty()) {
            return;
        }
        const std::optional<Decimal> value = Number(table, record, column, text);
        if (!value) {
            held.unreadable = true;
            return;
        }
        if (!held.given) {
            held.given = true;
            target = *value;
            held.place = {&table, record.line, column};
            return;
        }
        if (*value != target) {
            CellError(table, record.line, column,
                      "钻孔 " + U8(pending.hole.id) + " 的" + U8(BoreholeColumnName(column)) +
                          "为 " + U8(text) + "，与 " + held.place.Text() + " 的 " +
                          target.HeldText() + " 不同");
        }
    }

    void TypeCell(const Table& table, const TableRecord& record, const PendingHole& pending) {
        const std::u16string_view text = Cell(table, record, Column::Type);
        if (text.empty() || text == pending.hole.type) {
            return;
        }
        if (pending.hole.type.empty()) {
            pending.hole.type = std::u16string(text);
            pending.book.typePlace = {&table, record.line, Column::Type};
            return;
        }
        CellError(table, record.line, Column::Type,
                  "钻孔 " + U8(pending.hole.id) + " 的类型为“" + U8(text) + "”，与 " +
                      pending.book.typePlace.Text() + " 的“" + U8(pending.hole.type) + "”不同");
    }

    PendingHole Pending(std::size_t hole) { return {holes[hole], books[hole]}; }

    std::size_t NewHole(const Table& table, const TableRecord& record, std::u16string_view id) {
        if (!holes.empty()) {
            typicalLayers = holes.back().layers.size();
        }
        Borehole& hole = holes.emplace_back();
        hole.id = std::u16string(id);
        hole.line = record.line;
        hole.layers.reserve(typicalLayers);
        books.emplace_back().idPlace = {&table, record.line, Column::Hole};
        index.emplace(std::u16string(id), holes.size() - 1);
        return holes.size() - 1;
    }

    void HoleValues(const Table& table, const TableRecord& record, const PendingHole& pending) {
        Borehole& hole = pending.hole;
        HoleBook& book = pending.book;
        HoleValueCell(table, record, Column::X, pending, book.x, hole.x);
        HoleValueCell(table, record, Column::Y, pending, book.y, hole.y);
        HoleValueCell(table, record, Column::Collar, pending, book.collar, hole.collar);
        HoleValueCell(table, record, Column::HoleDepth, pending, book.depth, book.statedDepth);
        TypeCell(table, record, pending);
    }

    void HolesRow(const Table& table, const TableRecord& record) {
        const std::u16string_view id = Cell(table, record, Column::Hole);
        if (id.empty()) {
            CellError(table, record.line, Column::Hole, "孔号为空");
            return;
        }
        if (const auto found = index.find(std::u16string(id)); found != index.end()) {
            CellError(table, record.line, Column::Hole,
                      "孔号 " + U8(id) + " 重复，" + books[found->second].idPlace.Text() + " 已有");
            return;
        }
        const PendingHole pending = Pending(NewHole(table, record, id));
        HoleBook& book = pending.book;
        const std::pair<Column, HoleValue*> required[] = {
            {Column::X, &book.x}, {Column::Y, &book.y}, {Column::Collar, &book.collar}};
        for (const auto& [column, held] : required) {
            if (Cell(table, record, column).empty()) {
                CellError(table, record.line, column,
                          "钻孔 " + U8(id) + " 缺少" + U8(BoreholeColumnName(column)));
                held->unreadable = true;
            }
        }
        HoleValues(table, record, pending);
    }

    // The hole a layer row belongs to, if it can be told.
    std::optional<std::size_t> HoleOfLayer(const Table& table, const TableRecord& record) {
        const std::u16string_view id = Cell(table, record, Column::Hole);
        if (id.empty()) {
            if (!current) {
                CellError(table, record.line, Column::Hole, "孔号为空，上面也没有钻孔");
            }
            return current;
        }
        if (const auto found = index.find(std::u16string(id)); found != index.end()) {
            return current = found->second;
        }
        if (holesTable) {
            CellError(table, record.line, Column::Hole,
                      "钻孔 " + U8(id) + " 不在钻孔表 " + U8(holesSource) + " 中");
            current.reset();
            return std::nullopt;
        }
        return current = NewHole(table, record, id);
    }

    // The layer's class: its 类别 cell, or else the one class its name holds.
    std::optional<LayerClass> ClassOf(const Table& table, const TableRecord& record,
                                      std::u16string_view name) {
        const std::u16string_view text = Cell(table, record, Column::Class);
        if (!text.empty()) {
            if (const std::optional<LayerClass> kind = ReadLayerClass(text)) {
                return kind;
            }
            CellError(table, record.line, Column::Class,
                      "类别“" + U8(text) + "”不可用：应为 " + U8(LayerClassList()));
            return std::nullopt;
        }
        // Names repeat: each is looked into once, by its place in the pool.
        auto cached = namedClasses.find(name.data());
        if (cached == namedClasses.end()) {
            cached = namedClasses.emplace(name.data(), ClassesInName(name)).first;
        }
        const std::vector<LayerClass>& found = cached->second;
        if (found.size() == 1) {
            return found.front();
        }
        const Column column = table.header->Has(Column::Name) ? Column::Name : Column::Class;
        if (name.empty()) {
            CellError(table, record.line, column, "没有类别，也没有岩土名称");
        } else if (found.empty()) {
            CellError(
                table, record.line, column,
                "岩土名称“" + U8(name) + "”中没有类别（" + U8(LayerClassList()) + "），请填写类别");
        } else {
            std::u16string names;
            for (LayerClass kind : found) {
                names += (names.empty() ? u"" : u"、") + LayerClassName(kind);
            }
            CellError(table, record.line, column,
                      "岩土名称“" + U8(name) + "”含有多个类别（" + U8(names) + "），请填写类别");
        }
        return std::nullopt;
    }

    void LayerRow(const Table& table, TableRecord& record) {
        const std::optional<std::size_t> at = HoleOfLayer(table, record);
        if (!at) {
            return;
        }
        const PendingHole pending = Pending(*at);
        pending.book.layerRows = true;
        HoleValues(table, record, pending);
        Layer layer;
        layer.line = record.line;
        const std::u16string_view bottomText = Cell(table, record, Column::Bottom);
        const std::optional<Decimal> bottom = Number(table, record, Column::Bottom, bottomText);
        if (bottomText.empty() && !Unreadable(table, record, Column::Bottom)) {
            CellError(table, record.line, Column::Bottom, "层底深度为空");
        }
        const std::u16string_view name = pool->Intern(Cell(table, record, Column::Name));
        const std::optional<LayerClass> kind = ClassOf(table, record, name);
        const std::u16string_view frkText = Cell(table, record, Column::Frk);
        const std::optional<Decimal> frk = Number(table, record, Column::Frk, frkText);
        if (frk && frk->Sign() <= 0) {
            CellError(table, record.line, Column::Frk, "frk " + U8(frkText) + " 应大于 0");
        }
        if (!bottom || !kind || (!frkText.empty() && (!frk || frk->Sign() <= 0))) {
            return;
        }
        const std::vector<Layer>& layers = pending.hole.layers;
        const Decimal above = layers.empty() ? Decimal() : layers.back().bottom;
        if (*bottom <= above) {
            CellError(
                table, record.line, Column::Bottom,
                "层底深度 " + U8(bottomText) +
                    (layers.empty() ? std::string(" 应大于 0")
                                    : " 不大于上一层（第" + std::to_string(layers.back().line) +
                                          "行）的 " + above.Text()));
            return;
        }
        layer.bottom = *bottom;
        layer.kind = *kind;
        layer.name = name;
        if (frk) {
            layer.frk = pool->Keep(*frk);
        }
        layer.filling = pool->Intern(Cell(table, record, Column::Filling));
        pending.hole.layers.push_back(std::move(layer));
    }

    // The header row, once found; false to stop reading a sheet without one.
    bool FindHeader(Table& table, const TableRecord& record) {
        if (table.search == HeaderSearch::NamedRow &&
            BoreholeHeaderNames(record.fields) < kMinHeaderNames) {
            return ++table.searched < kHeaderSearchRows;
        }
        std::vector<std::string> places;
        for (std::size_t i = 0; i < record.fields.size(); ++i) {
            places.push_back(U8(table.origin.file) + "：" +
                             FieldPlace(table.origin, record.line, i));
        }
        table.header = MapBoreholeHeader(record.fields, places);
        CheckColumns(table);
        return true;
    }

    // The columns a table must have.
    void CheckColumns(const Table& table) const {
        std::vector<Column> needed = {Column::Hole};
        if (table.holes || !holesTable) {
            needed.insert(needed.end(), {Column::X, Column::Y, Column::Collar});
        }
        if (!table.holes) {
            needed.push_back(Column::Bottom);
        }
        std::u16string missing;
        for (Column column : needed) {
            if (!table.header->Has(column)) {
                missing += (missing.empty() ? u"" : u"、") + BoreholeColumnName(column);
            }
        }
        if (!table.holes && !table.header->Has(Column::Name) && !table.header->Has(Column::Class)) {
            missing += (missing.empty() ? u"" : u"、") + std::u16string(u"岩土名称或类别");
        }
        if (!missing.empty()) {
            throw BoreholeFileError(U8(table.origin.file) + "：" + Where(table) +
                                    (table.holes ? "钻孔表" : "分层表") + "缺少列：" + U8(missing));
        }
    }

    static std::string Where(const Table& table) {
        return table.origin.sheet.empty() ? "" : "工作表 " + U8(table.origin.sheet) + " 的";
    }

    bool Take(Table& table, TableRecord& record) {
        if (!table.header) {
            return FindHeader(table, record);
        }
        if (table.holes) {
            HolesRow(table, record);
        } else {
            LayerRow(table, record);
        }
        return true;
    }

    RecordSink Sink(TableOrigin origin, HeaderSearch search, bool holesOf) {
        auto table = std::make_unique<Table>();
        table->origin = std::move(origin);
        table->search = search;
        table->holes = holesOf;
        Table* raw = table.get();
        tables.push_back(std::move(table));
        return [this, raw](TableRecord& record) { return Take(*raw, record); };
    }

    void CheckHeadersFound() const {
        for (const auto& table : tables) {
            if (!table->header) {
                throw BoreholeFileError(
                    U8(table->origin.file) + "：" + Where(*table) +
                    (table->holes ? "钻孔表" : "分层表") +
                    "没有表头行：表头行应在前 100 个有内容的行中，至少含三个列名（孔号、X、Y、"
                    "孔口标高、层底深度、岩土名称、类别）");
            }
        }
    }

    void FinishHole(const Borehole& hole, const HoleBook& book) {
        if (hole.layers.empty()) {
            if (book.layerRows) {
                return;  // each of its rows has its error
            }
            Error(book.idPlace.Text() + "（孔号）：钻孔 " + U8(hole.id) + " 没有分层");
            return;
        }
        const std::pair<Column, const HoleValue*> values[] = {
            {Column::X, &book.x}, {Column::Y, &book.y}, {Column::Collar, &book.collar}};
        for (const auto& [column, held] : values) {
            if (!held->given && !held->unreadable) {
                Error(book.idPlace.Text() + "（孔号）：钻孔 " + U8(hole.id) + " 没有" +
                      U8(BoreholeColumnName(column)));
            }
        }
        if (book.depth.given && book.statedDepth != hole.Depth()) {
            Error(book.depth.place.Text() + "（孔深）：钻孔 " + U8(hole.id) + " 的孔深 " +
                  book.statedDepth.HeldText() + " 与最后一层的层底深度 " + hole.Depth().Text() +
                  " 不同");
        }
    }
};

BoreholeBuilder::BoreholeBuilder(char16_t decimalSeparator)
    : state_(std::make_unique<State>(decimalSeparator)) {}

BoreholeBuilder::~BoreholeBuilder() = default;

RecordSink BoreholeBuilder::HolesTable(TableOrigin origin, HeaderSearch search) {
    state_->holesTable = true;
    state_->holesSource = origin.file;
    return state_->Sink(std::move(origin), search, true);
}

RecordSink BoreholeBuilder::LayerTable(TableOrigin origin, HeaderSearch search) {
    state_->layersSource = origin.file;
    state_->current.reset();
    return state_->Sink(std::move(origin), search, false);
}

void BoreholeBuilder::Expect(std::size_t records) {
    // Holes mostly have a few layers each: room for one hole in two records, within
    // reason, so that the holes are seldom moved as they are read.
    constexpr std::size_t kMaxExpected = 1000000;
    const std::size_t holes = std::min(records / 2, kMaxExpected);
    State& s = *state_;
    s.holes.reserve(s.holes.size() + holes);
    s.books.reserve(s.books.size() + holes);
}

BoreholeSet BoreholeBuilder::Finish() {
    State& s = *state_;
    s.CheckHeadersFound();
    for (std::size_t i = 0; i < s.holes.size(); ++i) {
        s.FinishHole(s.holes[i], s.books[i]);
    }
    if (s.holes.empty() && s.errorCount == 0) {
        s.Error(U8(s.layersSource) + "：没有钻孔");
    }
    if (s.errorCount > 0) {
        if (s.errorCount > s.errors.size()) {
            s.errors.push_back("……另有 " + std::to_string(s.errorCount - s.errors.size()) +
                               " 处错误");
        }
        throw BoreholeFileError(std::move(s.errors));
    }
    std::vector<HoleBook>().swap(s.books);
    return BoreholeSet(std::move(s.holes), std::move(s.index), s.layersSource,
                       s.holesTable ? s.holesSource : std::u16string(), s.pool);
}

}  // namespace rokal
