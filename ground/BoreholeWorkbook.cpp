#include "ground/BoreholeWorkbook.h"

#include <optional>

#include "report/CodePage.h"
#include "schedule/XlsxNumbers.h"
#include "workbook/WorkbookError.h"
#include "workbook/XlsxWorkbook.h"

namespace rokal {
namespace {

const char16_t kLayersSheet[] = u"分层";
const char16_t kHolesSheet[] = u"钻孔";

std::optional<std::u16string> UnreadableMessage(const SheetCell& cell) {
    const std::u16string text = Utf8ToUtf16(cell.text);
    switch (cell.kind) {
        case CellKind::Boolean:
            return u"单元格是逻辑值 " + text;
        case CellKind::Date:
            return u"单元格是日期 " + text;
        case CellKind::Error:
            return u"单元格是错误值 " + text;
        case CellKind::NoCachedValue:
            return std::u16string(u"公式没有保存的计算结果，请在电子表格中重新计算后保存");
        case CellKind::Text:
        case CellKind::Number:
            break;
    }
    return std::nullopt;
}

void ReadSheet(XlsxWorkbook& workbook, std::size_t sheet, char16_t separator,
               const RecordSink& sink) {
    TableRecord record;
    workbook.ReadRows(sheet, [&](SheetRow& row) {
        record.line = row.number;
        record.fields.assign(static_cast<std::size_t>(row.cells.back().column) + 1, {});
        record.unreadable.clear();
        for (SheetCell& cell : row.cells) {
            const auto field = static_cast<std::size_t>(cell.column);
            record.fields[field] = cell.kind == CellKind::Number
                                       ? WorkbookNumberText(cell.number, separator)
                                       : Utf8ToUtf16(cell.text);
            if (std::optional<std::u16string> why = UnreadableMessage(cell)) {
                record.unreadable.emplace_back(field, std::move(*why));
            }
        }
        return IsBlankRecord(record.fields) || sink(record);
    });
}

std::u16string SheetList(const XlsxWorkbook& workbook) {
    std::u16string list;
    for (const SheetEntry& entry : workbook.Sheets()) {
        list += (list.empty() ? u"" : u"、") + Utf8ToUtf16(entry.name);
    }
    return list;
}

// The sheet of a name the command line gave, or the one the program looks for.
std::optional<std::size_t> NamedSheet(const XlsxWorkbook& workbook, const std::u16string& chosen,
                                      const char16_t* usual, const std::u16string& file) {
    if (chosen.empty()) {
        return workbook.FindSheet(Utf16ToUtf8(usual));
    }
    const std::optional<std::size_t> sheet = workbook.FindSheet(Utf16ToUtf8(chosen));
    if (!sheet) {
        throw BoreholeFileError(Utf16ToUtf8(file + u"：工作簿中没有名为“" + chosen +
                                            u"”的工作表（有：" + SheetList(workbook) + u"）"));
    }
    return sheet;
}

// The first visible sheet other than `other`.
std::size_t FirstVisibleSheet(const XlsxWorkbook& workbook, std::optional<std::size_t> other,
                              const std::u16string& file) {
    for (std::size_t i = 0; i < workbook.Sheets().size(); ++i) {
        if (!workbook.Sheets()[i].hidden && i != other) {
            return i;
        }
    }
    throw BoreholeFileError(Utf16ToUtf8(file) + "：工作簿中没有可读的工作表");
}

std::size_t LayerSheet(const XlsxWorkbook& workbook, const BoreholeReading& reading,
                       std::optional<std::size_t> holes, const std::u16string& file) {
    if (const auto sheet = NamedSheet(workbook, reading.layersSheet, kLayersSheet, file)) {
        return *sheet;
    }
    return FirstVisibleSheet(workbook, holes, file);
}

void ReadTables(XlsxWorkbook& workbook, const std::u16string& file, WorkbookTables tables,
                const BoreholeReading& reading, BoreholeBuilder& builder) {
    const auto origin = [&](std::size_t sheet) {
        return TableOrigin{file, Utf8ToUtf16(workbook.Sheets()[sheet].name)};
    };
    std::optional<std::size_t> holes;
    if (tables != WorkbookTables::Layers) {
        holes = NamedSheet(workbook, reading.holesSheet, kHolesSheet, file);
    }
    if (tables == WorkbookTables::Holes && !holes) {
        holes = FirstVisibleSheet(workbook, std::nullopt, file);
    }
    if (holes) {
        ReadSheet(workbook, *holes, reading.decimalSeparator,
                  builder.HolesTable(origin(*holes), HeaderSearch::NamedRow));
    }
    if (tables != WorkbookTables::Holes) {
        const std::size_t layers = LayerSheet(workbook, reading, holes, file);
        ReadSheet(workbook, layers, reading.decimalSeparator,
                  builder.LayerTable(origin(layers), HeaderSearch::NamedRow));
    }
}

}  // namespace

void ReadBoreholeWorkbook(std::string bytes, const std::u16string& shownName, WorkbookTables tables,
                          const BoreholeReading& reading, BoreholeBuilder& builder) {
    try {
        XlsxWorkbook workbook = XlsxWorkbook::FromBytes(std::move(bytes));
        ReadTables(workbook, shownName, tables, reading, builder);
    } catch (const WorkbookError& error) {
        throw BoreholeFileError(Utf16ToUtf8(shownName) + "：" + error.what());
    }
}

}  // namespace rokal
