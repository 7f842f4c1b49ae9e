#include "workbook/XmlRuns.h"

#include <cstring>

namespace rokal {

namespace {

constexpr std::string_view kComment = "!--";
constexpr std::string_view kCData = "![CDATA[";

// The offset of the next c in piece from i, or the piece's size.
std::size_t Find(std::string_view piece, std::size_t i, char c) {
    const void* found = std::memchr(piece.data() + i, c, piece.size() - i);
    return found == nullptr
               ? piece.size()
               : static_cast<std::size_t>(static_cast<const char*>(found) - piece.data());
}

// The offset of the next '<' or '&' in piece from i, or the piece's size.
std::size_t FindMarkupOrReference(std::string_view piece, std::size_t i) {
    const std::size_t less = Find(piece, i, '<');
    const void* ampersand = std::memchr(piece.data() + i, '&', less - i);
    return ampersand == nullptr
               ? less
               : static_cast<std::size_t>(static_cast<const char*>(ampersand) - piece.data());
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

}  // namespace

void XmlRuns::Open(std::uint64_t at) {
    if (!open_) {
        open_ = true;
        runStart_ = at;
    }
}

// Closes the run at the byte at; a run found whole in one piece is held to the
// limit too.
void XmlRuns::CloseAt(std::uint64_t at) {
    if (open_ && at + 1 - runStart_ > maxRun_) {
        tooLong_ = true;
    }
    open_ = false;
}

void XmlRuns::Enter(State state, std::uint64_t bodyStart) {
    state_ = state;
    bodyStart_ = bodyStart;
}

// After the ">" of a tag at at: a start tag goes one element deeper, an end tag
// one out.
void XmlRuns::EndTag(std::uint64_t at) {
    if (endTag_) {
        --depth_;
    } else if (last_ != '/') {
        ++depth_;
    }
    EndRun(at);
}

void XmlRuns::EndRun(std::uint64_t at) {
    CloseAt(at);
    state_ = depth_ > 0 ? State::Content : State::Outside;
}

// The byte k places before piece[i], from the bytes of earlier pieces where needed
// (k is 1 or 2).
char XmlRuns::Before(std::string_view piece, std::size_t i, std::size_t k) const {
    if (i >= k) {
        return piece[i - k];
    }
    return k - i == 1 ? previous_[1] : previous_[0];
}

// Whether the ">" at piece[i] closes a run that ends with ending ("--", "?", "]]"),
// found after the run's opening.
bool XmlRuns::Closes(std::string_view piece, std::size_t i, std::string_view ending) const {
    const std::uint64_t at = position_ + i;
    if (at < bodyStart_ + ending.size()) {
        return false;
    }
    for (std::size_t k = 1; k <= ending.size(); ++k) {
        if (Before(piece, i, k) != ending[ending.size() - k]) {
            return false;
        }
    }
    return true;
}

// The kind of markup its first bytes after "<" tell.
void XmlRuns::Classify(char c, std::uint64_t at) {
    head_[headLength_++] = c;
    const std::string_view head(head_, headLength_);
    if (head == kComment) {
        Enter(State::Comment, at + 1);
    } else if (head == kCData) {
        CloseAt(at);  // the content is character data, reported as it comes
        Enter(State::CData, at + 1);
    } else if (StartsWith(kComment, head) || StartsWith(kCData, head)) {
        // not known yet
    } else if (head.front() == '!') {
        Enter(State::Declaration, at + 1);
    } else if (head.front() == '?') {
        Enter(State::Instruction, at + 1);
    } else {
        endTag_ = head.front() == '/';
        last_ = c;
        Enter(State::Tag, at + 1);
        if (c == '>') {
            EndTag(at);
        }
    }
}

// Scans from piece[i] in the current state; returns where scanning goes on.
std::size_t XmlRuns::Step(std::string_view piece, std::size_t i) {
    const char c = piece[i];
    const std::uint64_t at = position_ + i;
    switch (state_) {
        case State::Outside:
            Open(at);
            i = Find(piece, i, '<');
            if (i < piece.size()) {
                Enter(State::Markup, 0);
                headLength_ = 0;
                ++i;
            }
            return i;
        case State::Content:
            i = FindMarkupOrReference(piece, i);
            if (i < piece.size()) {
                Open(position_ + i);
                headLength_ = 0;
                Enter(piece[i] == '<' ? State::Markup : State::Reference, 0);
                ++i;
            }
            return i;
        case State::Markup:
            Classify(c, at);
            return i + 1;
        case State::Tag:
            if (c == '"' || c == '\'') {
                quote_ = c;
                state_ = State::Quoted;
            } else if (c == '>') {
                EndTag(at);
            } else {
                last_ = c;
            }
            return i + 1;
        case State::Quoted:
            i = Find(piece, i, quote_);
            if (i < piece.size()) {
                last_ = quote_;
                state_ = State::Tag;
                ++i;
            }
            return i;
        case State::Reference:
            i = Find(piece, i, ';');
            if (i < piece.size()) {
                EndRun(position_ + i);
                ++i;
            }
            return i;
        case State::Comment:
        case State::Instruction:
        case State::Declaration:
        case State::CData:
            break;
    }
    i = Find(piece, i, '>');
    if (i < piece.size()) {
        const bool closes = (state_ == State::Comment && Closes(piece, i, "--")) ||
                            (state_ == State::Instruction && Closes(piece, i, "?")) ||
                            (state_ == State::CData && Closes(piece, i, "]]")) ||
                            state_ == State::Declaration;
        if (closes) {
            EndRun(position_ + i);
        }
        ++i;
    }
    return i;
}

bool XmlRuns::Scan(std::string_view piece) {
    if (position_ == 0 && !piece.empty()) {
        // A part in UTF-16 (a byte-order mark, or "<" with a zero byte) is handed
        // to expat as it comes: its bytes are no ASCII markup to scan.
        const char first = piece.front();
        wide_ = first == '\xFF' || first == '\xFE' || first == '\0' ||
                (piece.size() > 1 && piece[1] == '\0');
    }
    if (wide_) {
        position_ += piece.size();
        return true;
    }
    for (std::size_t i = 0; i < piece.size();) {
        i = Step(piece, i);
        if (tooLong_ || (open_ && position_ + i - runStart_ > maxRun_)) {
            return false;
        }
    }
    if (piece.size() >= 2) {
        previous_[0] = piece[piece.size() - 2];
        previous_[1] = piece.back();
    } else if (piece.size() == 1) {
        previous_[0] = previous_[1];
        previous_[1] = piece.back();
    }
    position_ += piece.size();
    return true;
}

}  // namespace rokal
