#pragma once

#include <QRawFont>
#include <QtGlobal>
#include <unordered_map>
#include <vector>

#include "book/BookDocument.h"
#include "print/TypesetFaces.h"

namespace rokal {

// A face at a size.
struct TextStyle {
    BookFace face = BookFace::Serif;
    double size = 10.5;  // points
};

// A glyph on a line: the font it is drawn in, its x from the line's start and
// how far its baseline lies below the line's (a subscript's is lower).
struct PlacedGlyph {
    int font;
    quint32 glyph;
    double x;
    double dy;
    bool italic = false;  // slanted when drawn
};

struct TextLine {
    std::vector<PlacedGlyph> glyphs;
    double width = 0;
};

// The fonts of one layout, each face at each size and its fallbacks, made once.
// Level 0 is the face, 1 its fallback, 2 and on the further fallbacks.
class FontSet {
  public:
    // The font's index; -1 for a level past the last fallback.
    int Index(BookFace face, double size, int level);
    const QRawFont& Font(int index) const { return fonts_.at(static_cast<std::size_t>(index)); }
    // The characters no font has, drawn as kNoGlyphReplacement.
    const std::u32string& Missing() const { return missing_; }
    void AddMissing(char32_t code);
    // The index of a font Qt's text layout chose, at a size; added once.
    int Adopt(const QRawFont& font, double size);

  private:
    struct Key {
        BookFace face;
        double size;
        int level;
    };
    struct Adopted {
        QString family;
        QString style;
        double size;
        int index;
    };
    std::u32string missing_;
    std::vector<Adopted> adopted_;
    std::vector<Key> keys_;
    std::vector<QRawFont> fonts_;
};

// Sets text in lines: each character in the book's face or its fallback, a
// subscript smaller and lower, lines broken between Chinese characters and at
// spaces, never before closing punctuation, after opening punctuation or before
// a subscript, and never at a no-break space or a word joiner (which is not
// drawn). A word longer than the line is broken between characters.
class LineSetter {
  public:
    explicit LineSetter(FontSet& fonts) : fonts_(fonts) {}

    std::vector<TextLine> Set(const book::Inline& text, TextStyle style, double width);
    // The width of the text on one unbroken line.
    double Width(const book::Inline& text, TextStyle style);
    // The width of its widest piece that no line may break: the narrowest a
    // column can be for the text to keep its numbers and terms whole.
    double WidestUnbreakable(const book::Inline& text, TextStyle style);

  private:
    struct Piece {
        char32_t code;
        int font;
        quint32 glyph;
        double advance;
        double dy;
        bool space;
        bool breakBefore;
        bool italic;
    };
    std::vector<Piece> Pieces(const book::Inline& text, TextStyle style);
    Piece Shape(char32_t code, TextStyle style, bool subscript);
    // The glyph of code in the font, 0 when it has none, and its advance.
    quint32 Glyph(int font, char32_t code, double& advance);
    // A run of right-to-left text (Arabic, Hebrew) shaped by Qt's text layout and
    // set in visual order, so that its letters join and a reader of the PDF gets
    // them back in the order they were written. One piece no line breaks inside.
    void AddRightToLeft(std::u16string_view text, TextStyle style, std::vector<Piece>& pieces);

    FontSet& fonts_;
    // (font index, code point) -> glyph and advance.
    std::unordered_map<quint64, std::pair<quint32, double>> glyphs_;
};

}  // namespace rokal
