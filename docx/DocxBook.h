#pragma once

#include <filesystem>
#include <string>

#include "book/BookDocument.h"
#include "book/BookMaker.h"
#include "report/ReportFile.h"

namespace rokal::docx {

// The calculation book as a Word document (Office Open XML, .docx): A4 upright,
// text in 宋体 and headings in 黑体 with Times New Roman for Latin, symbols with
// real subscripts, three-line tables whose header row repeats on every page and
// whose rows never split, a pile's calculation kept on one page, and on every
// page a header with the project and the title and a footer "第 n 页 共 m 页"
// made of page fields, so that Word renumbers the pages after any edit.
// Throws ReportSaveError when a step of the archive fails.
std::string DocxBytes(const book::Document& document);

// Writes the document through WriteFileReplacingBy, its body deflated into the
// file as it is made: nothing of the file is held in memory.
// Throws ReportSaveError, leaving an earlier file as it was.
void WriteDocx(const book::Document& document, const std::filesystem::path& path,
               const DiskSync& sync = {});

// The same for the book a maker makes, each worked pile's unit made, written and
// let go in turn: memory flat per pile beyond the book's summary.
void WriteDocx(const book::BookMaker& maker, const std::filesystem::path& path,
               const DiskSync& sync = {});

}  // namespace rokal::docx
