#pragma once

#include <QByteArray>
#include <filesystem>
#include <string>

#include "book/BookDocument.h"
#include "report/ReportFile.h"

class QPagedPaintDevice;

namespace rokal {

// Lays the book out on the device's pages (their size as the device's page
// layout stands) and paints them. Returns the number of pages; throws PrintError
// when the device cannot be painted on. The characters no installed font has,
// printed as "□", go to missing when it is given.
int PaintTypesetBook(QPagedPaintDevice& device, const book::Document& document,
                     std::u32string* missing = nullptr);

// The typeset book as a PDF file made in memory: A4 upright, the book's faces
// embedded (the glyphs used), its text extractable exactly.
QByteArray TypesetPdf(const book::Document& document, std::u32string* missing = nullptr);

// "计算书中有 2 个字符没有可用的字体，印作 □：U+0645 U+1F600"; empty when none.
std::u16string MissingGlyphsWarning(const std::u32string& missing);

// Writes the PDF through WriteFileReplacing; throws ReportSaveError, leaving an
// earlier file as it was.
void WriteTypesetPdf(const book::Document& document, const std::filesystem::path& path,
                     const DiskSync& sync = {}, std::u32string* missing = nullptr);

}  // namespace rokal
