#include "book/BookDocument.h"

namespace rokal::book {

namespace {

void AddRun(Inline& runs, std::u16string text, bool subscript, bool italic = false) {
    if (text.empty()) {
        return;
    }
    if (!runs.empty() && runs.back().subscript == subscript && runs.back().italic == italic) {
        runs.back().text += text;
        return;
    }
    runs.push_back({std::move(text), subscript, italic});
}

}  // namespace

Inline Markup(std::u16string_view text) {
    Inline runs;
    std::u16string plain;
    bool italic = false;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == u'`') {
            AddRun(runs, std::move(plain), false, italic);
            plain.clear();
            italic = !italic;
            ++at;
            continue;
        }
        if (text.compare(at, 2, u"_{") == 0) {
            const std::size_t close = text.find(u'}', at + 2);
            if (close != std::u16string_view::npos) {
                AddRun(runs, std::move(plain), false, italic);
                plain.clear();
                AddRun(runs, std::u16string(text.substr(at + 2, close - at - 2)), true);
                at = close + 1;
                continue;
            }
        }
        plain += text[at++];
    }
    AddRun(runs, std::move(plain), false, italic);
    return runs;
}

Inline Sentence(std::u16string_view text) {
    static const std::u16string punctuation = u"，；：、。）";
    std::u16string kept;
    kept.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        kept += text[i] == u' ' ? kNoBreakSpace : text[i];
        const bool latinNext = i + 1 < text.size() && text[i + 1] < 0x2E80 && text[i + 1] != u' ';
        if (punctuation.find(text[i]) != std::u16string::npos && latinNext) {
            kept += kBreakHere;
        }
    }
    return Markup(kept);
}

Inline Formula(std::u16string_view text) {
    static const std::u16string relations = u"=≥≤<>≈";
    std::u16string kept(text);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const bool beforeRelation =
            i + 1 < kept.size() && relations.find(kept[i + 1]) != std::u16string::npos;
        if (kept[i] == u' ' && !beforeRelation) {
            kept[i] = kNoBreakSpace;
        }
    }
    return Markup(kept);
}

Inline Term(std::u16string_view text) {
    std::u16string joined;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool pairEnd = i > 0 && text[i] >= 0xDC00 && text[i] <= 0xDFFF;
        if (i > 0 && !pairEnd && text[i] != u'\n' && text[i - 1] != u'\n') {
            joined += kWordJoiner;
        }
        joined += text[i];
    }
    return Plain(std::move(joined));
}

Inline Plain(std::u16string text) {
    Inline runs;
    AddRun(runs, std::move(text), false);
    return runs;
}

std::u16string PlainText(const Inline& text) {
    std::u16string out;
    for (const Run& run : text) {
        for (char16_t c : run.text) {
            if (c == kNoBreakSpace) {
                out += u' ';
            } else if (c != kWordJoiner && c != kBreakHere) {
                out += c;
            }
        }
    }
    return out;
}

void Append(Inline& a, const Inline& b) {
    for (const Run& run : b) {
        AddRun(a, run.text, run.subscript, run.italic);
    }
}

Block TextBlock(Block::Kind kind, Inline text) {
    Block block;
    block.kind = kind;
    block.text = std::move(text);
    return block;
}

Block TableBlock(Table table) {
    Block block;
    block.kind = Block::Kind::Table;
    block.table = std::move(table);
    return block;
}

}  // namespace rokal::book
