// The Word document in a build with minizip and pugixml.
#include "cli/CalcBookOutput.h"
#include "docx/DocxBook.h"
#include "report/DiskSync.h"

namespace rokal {

bool DocxAvailable() {
    return true;
}

std::string DocxBookBytes(const book::Document& document) {
    return docx::DocxBytes(document);
}

void WriteDocxBook(const book::BookMaker& maker, const std::filesystem::path& path) {
    docx::WriteDocx(maker, path, &SyncToDisk);
}

}  // namespace rokal
