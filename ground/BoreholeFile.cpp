#include "ground/BoreholeFile.h"

#include <algorithm>

#include "ground/BoreholeBuilder.h"
#include "ground/BoreholeWorkbook.h"
#include "report/CodePage.h"
#include "report/ReportFile.h"
#include "schedule/RegularFile.h"
#include "schedule/ScheduleFile.h"
#include "schedule/ScheduleFileError.h"
#include "schedule/TextDecoding.h"

namespace rokal {

namespace fs = std::filesystem;

namespace {

// Feeds one file to the builder: a workbook's sheets, or a CSV text as one table.
void ReadTables(BoreholeBytes file, bool holesTable, WorkbookTables tables,
                const BoreholeReading& reading, BoreholeBuilder& builder) {
    if (IsWorkbookBytes(file.bytes)) {
        ReadBoreholeWorkbook(std::move(file.bytes), file.shownName, tables, reading, builder);
        return;
    }
    std::u16string text;
    try {
        text = DecodeScheduleText(file.bytes);
    } catch (const ScheduleFileError& error) {
        throw BoreholeFileError(Utf16ToUtf8(file.shownName) + "：" + error.what());
    }
    std::string().swap(file.bytes);
    const TableOrigin origin{file.shownName, {}};
    builder.Expect(static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\n')));
    ReadCsvRecords(text, origin,
                   holesTable ? builder.HolesTable(origin, HeaderSearch::FirstRecord)
                              : builder.LayerTable(origin, HeaderSearch::FirstRecord));
}

BoreholeBytes ReadFile(const fs::path& path, std::uintmax_t maxBytes) {
    FileBytes file = ReadRegularFile(path, maxBytes);
    const std::string start = "无法读取钻孔文件 " + ShownPath(path) + "：";
    switch (file.problem) {
        case FileReadProblem::None:
            return {std::move(file.bytes), Utf8ToUtf16(ShownPath(path))};
        case FileReadProblem::Missing:
            throw BoreholeFileError(start + "文件不存在");
        case FileReadProblem::Folder:
            throw BoreholeFileError(start + "这是一个文件夹");
        case FileReadProblem::NotRegularFile:
            throw BoreholeFileError(start + "这不是普通文件（而是管道、设备或套接字）");
        case FileReadProblem::TooLarge:
            throw BoreholeFileError(start + "文件超过 " + std::to_string(maxBytes) + " 字节");
        case FileReadProblem::Unreadable:
            break;
    }
    throw BoreholeFileError(start + "无法打开");
}

}  // namespace

BoreholeSet ParseBoreholes(BoreholeBytes layers, std::optional<BoreholeBytes> holes,
                           const BoreholeReading& reading) {
    BoreholeBuilder builder(reading.decimalSeparator);
    if (holes) {
        ReadTables(std::move(*holes), true, WorkbookTables::Holes, reading, builder);
    }
    ReadTables(std::move(layers), false,
               holes ? WorkbookTables::Layers : WorkbookTables::LayersAndHoles, reading, builder);
    return builder.Finish();
}

BoreholeSet ReadBoreholeFiles(const fs::path& layers, const std::optional<fs::path>& holes,
                              const BoreholeReading& reading) {
    std::optional<BoreholeBytes> holesBytes;
    if (holes) {
        holesBytes = ReadFile(*holes, reading.maxFileBytes);
    }
    return ParseBoreholes(ReadFile(layers, reading.maxFileBytes), std::move(holesBytes), reading);
}

}  // namespace rokal
