// The typeset book's PDF in a build with Qt, drawn on Qt's offscreen platform.
#include "cli/CalcBookOutput.h"
#include "cli/OffscreenGui.h"
#include "print/PrintBook.h"
#include "print/TypesetPdf.h"

namespace rokal {

bool TypesetPdfAvailable() {
    return true;
}

std::string TypesetPdfBytes(const book::Document& document, std::u16string& warning) {
    const OffscreenGui gui;
    try {
        std::u32string missing;
        const QByteArray bytes = TypesetPdf(document, &missing);
        warning = MissingGlyphsWarning(missing);
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    } catch (const PrintError& error) {
        throw ReportSaveError(error.what());
    }
}

}  // namespace rokal
