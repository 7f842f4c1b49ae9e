#pragma once

#include <string>

#include "ground/BoreholeBuilder.h"
#include "ground/BoreholeFile.h"

namespace rokal {

// Which tables to take from a workbook.
enum class WorkbookTables {
    Holes,           // its holes sheet alone: the sheet 钻孔, else the first visible one
    Layers,          // its layer sheet alone (the holes come from another file)
    LayersAndHoles,  // its layer sheet, and its holes sheet where it has one
};

// Feeds a workbook's sheets to the builder, the holes sheet first: each row that
// holds a value as a record, numbers as the shortest text that reads back as the
// same number, dates, booleans, error values and formulas without a saved result
// as unreadable cells. Throws BoreholeFileError naming the file for a workbook
// that cannot be read or a sheet that is not there.
void ReadBoreholeWorkbook(std::string bytes, const std::u16string& shownName, WorkbookTables tables,
                          const BoreholeReading& reading, BoreholeBuilder& builder);

}  // namespace rokal
