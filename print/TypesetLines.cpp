#include "print/TypesetLines.h"

#include <QChar>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QTextLayout>
#include <algorithm>

namespace rokal {

namespace {

constexpr double kSubscriptScale = 0.7;
constexpr double kSubscriptDrop = 0.22;  // of the text size
// Room after a slanted letter before an upright sign, so that "d²" keeps apart.
constexpr double kItalicCorrection = 0.03;  // of the text size

bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool IsClosing(char32_t c) {
    static const std::u32string closing = U"，。、；：！？）》」』”’】〕%,.;:!?)]°²³";
    return closing.find(c) != std::u32string::npos;
}

bool IsOpening(char32_t c) {
    static const std::u32string opening = U"（《「『“‘【〔([";
    return opening.find(c) != std::u32string::npos;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == 0x3000 || c == book::kNoBreakSpace;
}

bool IsRightToLeft(char32_t c) {
    const QChar::Direction direction = QChar::direction(c);
    return direction == QChar::DirR || direction == QChar::DirAL;
}

// Neither a letter of a direction nor a digit: spaces and punctuation, which
// stay inside a right-to-left run that goes on after them.
bool IsNeutral(char32_t c) {
    const QChar::Direction direction = QChar::direction(c);
    return direction == QChar::DirWS || direction == QChar::DirON || direction == QChar::DirCS ||
           direction == QChar::DirNSM || direction == QChar::DirBN;
}

// The end of the right-to-left run that starts at `at`: its last letter of a
// right-to-left script, with the spaces and punctuation between such letters.
std::size_t RightToLeftEnd(std::u16string_view text, std::size_t at) {
    std::size_t end = at;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsRightToLeft(c)) {
            end = i + 1;
        } else if (!IsNeutral(c)) {
            break;
        }
    }
    return end;
}

// Shaping is done at this size and scaled: QFont takes whole pixels.
constexpr int kShapingPixels = 1000;

bool Joins(char32_t c) {
    return c == book::kNoBreakSpace || c == book::kWordJoiner;
}

}  // namespace

int FontSet::Index(BookFace face, double size, int level) {
    if (level >= 2 + static_cast<int>(FurtherFallbackFamilies().size())) {
        return -1;
    }
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i].face == face && keys_[i].size == size && keys_[i].level == level) {
            return static_cast<int>(i);
        }
    }
    keys_.push_back({face, size, level});
    fonts_.push_back(level == 0   ? BookRawFont(face, size)
                     : level == 1 ? BookFallbackFont(face, size)
                                  : FurtherFallbackFont(level - 2, size));
    return static_cast<int>(keys_.size() - 1);
}

int FontSet::Adopt(const QRawFont& font, double size) {
    for (const Adopted& known : adopted_) {
        if (known.family == font.familyName() && known.style == font.styleName() &&
            known.size == size) {
            return known.index;
        }
    }
    QRawFont raw = font;
    raw.setPixelSize(size);
    keys_.push_back({BookFace::Serif, size, -1});
    fonts_.push_back(raw);
    const int index = static_cast<int>(fonts_.size() - 1);
    adopted_.push_back({font.familyName(), font.styleName(), size, index});
    return index;
}

void FontSet::AddMissing(char32_t code) {
    if (missing_.find(code) == std::u32string::npos) {
        missing_ += code;
    }
}

quint32 LineSetter::Glyph(int font, char32_t code, double& advance) {
    const quint64 key = (static_cast<quint64>(font) << 32) | code;
    auto found = glyphs_.find(key);
    if (found == glyphs_.end()) {
        const QRawFont& raw = fonts_.Font(font);
        QChar units[2];
        int count = 0;
        if (QChar::requiresSurrogates(code)) {
            units[0] = QChar(QChar::highSurrogate(code));
            units[1] = QChar(QChar::lowSurrogate(code));
            count = 2;
        } else {
            units[0] = QChar(static_cast<char16_t>(code));
            count = 1;
        }
        quint32 glyph = 0;
        int glyphs = 1;
        if (raw.isValid()) {
            raw.glyphIndexesForChars(units, count, &glyph, &glyphs);
        }
        double width = 0;
        if (glyph != 0) {
            const QList<QPointF> advances = raw.advancesForGlyphIndexes(QList<quint32>{glyph});
            width = advances.isEmpty() ? 0 : advances.front().x();
        }
        found = glyphs_.emplace(key, std::make_pair(glyph, width)).first;
    }
    advance = found->second.second;
    return found->second.first;
}

LineSetter::Piece LineSetter::Shape(char32_t code, TextStyle style, bool subscript) {
    const double size = subscript ? style.size * kSubscriptScale : style.size;
    Piece piece{code,          0,     0,    0, subscript ? style.size * kSubscriptDrop : 0,
                IsSpace(code), false, false};
    for (int level = 0;; ++level) {
        const int font = fonts_.Index(style.face, size, level);
        if (font < 0) {
            break;
        }
        double advance = 0;
        if (const quint32 glyph = Glyph(font, code, advance); glyph != 0) {
            piece.font = font;
            piece.glyph = glyph;
            piece.advance = advance;
            break;
        }
    }
    if (piece.space && piece.advance == 0) {
        piece.advance = size / 4;
    }
    if (piece.glyph == 0 && !piece.space && code >= 0x20) {
        // No font has it: a visible stand-in instead of nothing, and the
        // character is listed for a warning.
        fonts_.AddMissing(code);
        for (int level = 0; level < 2 && piece.glyph == 0; ++level) {
            piece.font = fonts_.Index(style.face, size, level);
            piece.glyph = Glyph(piece.font, kNoGlyphReplacement, piece.advance);
        }
    }
    return piece;
}

void LineSetter::AddRightToLeft(std::u16string_view text, TextStyle style,
                                std::vector<Piece>& pieces) {
    QFont font;
    QStringList families = FurtherFallbackFamilies();
    families.prepend(fonts_.Font(fonts_.Index(style.face, style.size, 0)).familyName());
    font.setFamilies(families);
    font.setPixelSize(kShapingPixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    QTextLayout layout(QString::fromStdU16String(std::u16string(text)), font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e9);
    layout.endLayout();
    const double scale = style.size / kShapingPixels;
    struct Placed {
        int font;
        quint32 glyph;
        double x;
    };
    std::vector<Placed> placed;
    double right = 0;
    for (const QGlyphRun& run : line.glyphRuns()) {
        const int index = fonts_.Adopt(run.rawFont(), style.size);
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(glyphs);
        for (qsizetype g = 0; g < glyphs.size(); ++g) {
            placed.push_back({index, glyphs[g], positions[g].x() * scale});
            right = std::max(right, (positions[g].x() + advances.value(g).x()) * scale);
        }
    }
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.x < b.x; });
    for (std::size_t g = 0; g < placed.size(); ++g) {
        const double next = g + 1 < placed.size() ? placed[g + 1].x : right;
        Piece piece{text.front(), placed[g].font, placed[g].glyph, next - placed[g].x, 0, false,
                    false,        false};
        if (g == 0 && !pieces.empty()) {
            const Piece& before = pieces.back();
            piece.breakBefore = before.space || IsWide(before.code);
        }
        pieces.push_back(piece);
    }
}

std::vector<LineSetter::Piece> LineSetter::Pieces(const book::Inline& text, TextStyle style) {
    std::vector<Piece> pieces;
    bool joined = false;  // a word joiner stands before the next piece
    for (const book::Run& run : text) {
        const std::u16string& s = run.text;
        for (std::size_t i = 0; i < s.size(); ++i) {
            char32_t code = s[i];
            if (QChar::isHighSurrogate(s[i]) && i + 1 < s.size() &&
                QChar::isLowSurrogate(s[i + 1])) {
                code = QChar::surrogateToUcs4(s[i], s[i + 1]);
                ++i;
            }
            if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
                continue;
            }
            if (code == book::kWordJoiner) {
                joined = true;
                continue;
            }
            if (QChar::category(code) == QChar::Other_Format) {
                continue;  // invisible: a zero-width space, a direction mark
            }
            if (IsRightToLeft(code) && code <= 0xFFFF && !run.subscript) {
                const std::size_t end = RightToLeftEnd(s, i);
                AddRightToLeft(std::u16string_view(s).substr(i, end - i), style, pieces);
                i = end - 1;
                joined = false;
                continue;
            }
            Piece piece = Shape(code, style, run.subscript);
            piece.italic = run.italic;
            if (!pieces.empty() && pieces.back().italic && !piece.italic && !run.subscript) {
                pieces.back().advance += style.size * kItalicCorrection;
            }
            if (!pieces.empty()) {
                const Piece& before = pieces.back();
                piece.breakBefore = !run.subscript && !joined && !Joins(code) &&
                                    !Joins(before.code) && !IsClosing(code) &&
                                    !IsOpening(before.code) &&
                                    (before.space || IsWide(code) || IsWide(before.code));
            }
            joined = false;
            if (piece.glyph != 0 || piece.space) {
                pieces.push_back(piece);
            }
        }
    }
    return pieces;
}

double LineSetter::Width(const book::Inline& text, TextStyle style) {
    double width = 0;
    for (const Piece& piece : Pieces(text, style)) {
        width += piece.advance;
    }
    return width;
}

double LineSetter::WidestUnbreakable(const book::Inline& text, TextStyle style) {
    double widest = 0;
    double width = 0;
    for (const Piece& piece : Pieces(text, style)) {
        if (piece.breakBefore) {
            width = 0;
        }
        if (!(piece.space && piece.code != book::kNoBreakSpace)) {
            width += piece.advance;
        }
        widest = std::max(widest, width);
    }
    return widest;
}

std::vector<TextLine> LineSetter::Set(const book::Inline& text, TextStyle style, double width) {
    const std::vector<Piece> pieces = Pieces(text, style);
    std::vector<TextLine> lines;
    std::size_t start = 0;
    while (start < pieces.size()) {
        while (start < pieces.size() && pieces[start].space) {
            ++start;  // a line never starts with a space
        }
        if (start == pieces.size()) {
            break;
        }
        std::size_t end = start;
        std::size_t lastBreak = start;
        double x = 0;
        while (end < pieces.size()) {
            if (end > start && pieces[end].breakBefore) {
                lastBreak = end;
            }
            if (x + pieces[end].advance > width && end > start && !pieces[end].space) {
                break;
            }
            x += pieces[end].advance;
            ++end;
        }
        if (end < pieces.size() && lastBreak > start) {
            end = lastBreak;
        }
        TextLine line;
        double at = 0;
        for (std::size_t i = start; i < end; ++i) {
            const Piece& piece = pieces[i];
            if (!piece.space) {
                line.glyphs.push_back({piece.font, piece.glyph, at, piece.dy, piece.italic});
                line.width = at + piece.advance;
            }
            at += piece.advance;
        }
        lines.push_back(std::move(line));
        start = end;
    }
    if (lines.empty()) {
        lines.emplace_back();
    }
    return lines;
}

}  // namespace rokal
