#include "print/TypesetPdf.h"

#include <QBuffer>
#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include "print/PagePainting.h"
#include "print/PrintBook.h"
#include "print/TypesetLayout.h"
#include "report/WriteFaults.h"

namespace rokal {

namespace {

// Draws a page's glyphs as runs of one font each, in the order they were set, so
// that a reader of the PDF meets the text in reading order.
void PaintGlyphs(QPainter& painter, const TypesetBook& book, const TypesetPage& page) {
    QGlyphRun run;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    int font = -1;
    const auto flush = [&] {
        if (glyphs.isEmpty()) {
            return;
        }
        run.setRawFont(book.fonts.Font(font));
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter.drawGlyphRun(QPointF(0, 0), run);
        glyphs.clear();
        positions.clear();
    };
    for (const GlyphItem& glyph : page.glyphs) {
        if (glyph.font != font) {
            flush();
            font = glyph.font;
        }
        glyphs.append(glyph.glyph);
        positions.append(QPointF(glyph.x, glyph.y));
    }
    flush();
}

void PaintRules(QPainter& painter, const TypesetPage& page) {
    for (const RuleItem& rule : page.rules) {
        painter.setPen(QPen(Qt::black, rule.width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(rule.x1, rule.y1), QPointF(rule.x2, rule.y2));
    }
}

}  // namespace

int PaintTypesetBook(QPagedPaintDevice& device, const book::Document& document) {
    const QSizeF printable = device.pageLayout().paintRect(QPageLayout::Point).size();
    const TypesetBook book = LayOutBook(document, printable);
    PaintPages(device, static_cast<int>(book.pages.size()), [&](QPainter& painter, int i) {
        const TypesetPage& page = book.pages[static_cast<std::size_t>(i)];
        PaintRules(painter, page);
        PaintGlyphs(painter, book, page);
    });
    return static_cast<int>(book.pages.size());
}

QByteArray TypesetPdf(const book::Document& document) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (WriteStepFails() || !buffer.open(QIODevice::WriteOnly)) {
        throw PrintError("无法在内存中建立PDF");
    }
    {
        QPdfWriter writer(&buffer);
        const std::u16string title = document.headerLeft.empty()
                                         ? document.headerRight
                                         : document.headerLeft + u" " + document.headerRight;
        writer.setTitle(QString::fromStdU16String(title));
        writer.setCreator(QStringLiteral("Rokal"));
        writer.setPageLayout(TypesetPageLayout());
        PaintTypesetBook(writer, document);
    }
    buffer.close();
    CheckWholePdf(bytes);
    return bytes;
}

void WriteTypesetPdf(const book::Document& document, const std::filesystem::path& path,
                     const DiskSync& sync) {
    const QByteArray bytes = TypesetPdf(document);
    WriteFileReplacing(path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                       sync);
}

}  // namespace rokal
