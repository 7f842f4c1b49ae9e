#include "ground/BoreholeWorkbook.h"

#include "report/CodePage.h"

namespace rokal {

void ReadBoreholeWorkbook(std::string, const std::u16string& shownName, WorkbookTables,
                          const BoreholeReading&, BoreholeBuilder&) {
    throw BoreholeFileError(Utf16ToUtf8(shownName) + "：此版本不能读取 .xlsx 工作簿");
}

}  // namespace rokal
