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

// The slant of an italic glyph: its top leans right by this share of its height.
constexpr double kSlant = 0.2;

// One italic glyph, slanted about its point on the baseline.
void PaintItalic(QPainter& painter, const TypesetBook& book, const GlyphItem& glyph) {
    QGlyphRun run;
    run.setRawFont(book.fonts.Font(glyph.font));
    run.setGlyphIndexes({glyph.glyph});
    run.setPositions({QPointF(0, 0)});
    painter.save();
    painter.translate(glyph.x, glyph.y);
    painter.shear(-kSlant, 0);
    painter.drawGlyphRun(QPointF(0, 0), run);
    painter.restore();
}

// Draws a page's glyphs as runs of one font each, in the order they were set, so
// that a reader of the PDF meets the text in reading order; an italic glyph is
// drawn on its own.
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
        if (glyph.italic) {
            flush();
            PaintItalic(painter, book, glyph);
            continue;
        }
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

int PaintTypesetBook(QPagedPaintDevice& device, const book::Document& document,
                     std::u32string* missing) {
    const QSizeF printable = device.pageLayout().paintRect(QPageLayout::Point).size();
    const TypesetBook book = LayOutBook(document, printable);
    if (missing != nullptr) {
        *missing = book.fonts.Missing();
    }
    PaintPages(device, static_cast<int>(book.pages.size()), [&](QPainter& painter, int i) {
        const TypesetPage& page = book.pages[static_cast<std::size_t>(i)];
        PaintRules(painter, page);
        PaintGlyphs(painter, book, page);
    });
    return static_cast<int>(book.pages.size());
}

std::u16string MissingGlyphsWarning(const std::u32string& missing) {
    if (missing.empty()) {
        return {};
    }
    std::u16string codes;
    for (char32_t code : missing) {
        const QString hex = QString::number(static_cast<uint>(code), 16).toUpper();
        codes += u" U+" + hex.rightJustified(4, u'0').toStdU16String();
    }
    return u"计算书中有 " + QString::number(missing.size()).toStdU16String() +
           u" 个字符没有可用的字体，印作 □：" + codes.substr(1);
}

QByteArray TypesetPdf(const book::Document& document, std::u32string* missing) {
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
        PaintTypesetBook(writer, document, missing);
    }
    buffer.close();
    CheckWholePdf(bytes);
    return bytes;
}

void WriteTypesetPdf(const book::Document& document, const std::filesystem::path& path,
                     const DiskSync& sync, std::u32string* missing) {
    const QByteArray bytes = TypesetPdf(document, missing);
    WriteFileReplacing(path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                       sync);
}

}  // namespace rokal
