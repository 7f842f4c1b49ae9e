#include "workbook/XmlRuns.h"

#include <array>

namespace rokal {

namespace {

constexpr std::string_view kCommentHead = "!--";
constexpr std::string_view kCDataHead = "![CDATA[";

}  // namespace

// For each state, the bytes that may change it: every other byte is passed over
// in one tight loop.
XmlRuns::StopTable XmlRuns::MakeStops() {
    StopTable stops{};
    const auto stopAt = [&](int state, std::string_view bytes) {
        for (const char c : bytes) {
            stops[static_cast<std::size_t>(state)][static_cast<unsigned char>(c)] = true;
        }
    };
    stopAt(kOutside, "<");
    stopAt(kContent, "<&");
    stops[kMarkup].fill(true);  // every byte of its head tells more of its kind
    stopAt(kTag, ">\"'");
    stopAt(kDoubleQuoted, "\"");
    stopAt(kSingleQuoted, "'");
    for (const State state : {kComment, kInstruction, kDeclaration, kCData}) {
        stopAt(state, ">");
    }
    stopAt(kReference, ";");
    return stops;
}

namespace {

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
    state_ = depth_ > 0 ? kContent : kOutside;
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
    if (headLength_ == 0 && c != '!') {
        // Most markup: a start or end tag, or a processing instruction.
        if (c == '?') {
            Enter(kInstruction, at + 1);
            return;
        }
        endTag_ = c == '/';
        last_ = c;
        Enter(kTag, at + 1);
        if (c == '>') {
            EndTag(at);
        }
        return;
    }
    head_[headLength_++] = c;
    const std::string_view head(head_, headLength_);
    if (head == kCommentHead) {
        Enter(kComment, at + 1);
    } else if (head == kCDataHead) {
        CloseAt(at);  // the content is character data, reported as it comes
        Enter(kCData, at + 1);
    } else if (!StartsWith(kCommentHead, head) && !StartsWith(kCDataHead, head)) {
        Enter(kDeclaration, at + 1);
    }
}

// Takes the byte piece[i] at which the current state may change.
void XmlRuns::Stop(std::string_view piece, std::size_t i) {
    const char c = piece[i];
    const std::uint64_t at = position_ + i;
    switch (state_) {
        case kOutside:
            Open(at);
            headLength_ = 0;
            Enter(kMarkup, 0);
            return;
        case kContent:
            Open(at);
            headLength_ = 0;
            Enter(c == '<' ? kMarkup : kReference, 0);
            return;
        case kMarkup:
            Classify(c, at);
            return;
        case kTag:
            if (c == '>') {
                EndTag(at);
            } else {
                state_ = c == '"' ? kDoubleQuoted : kSingleQuoted;
            }
            return;
        case kDoubleQuoted:
        case kSingleQuoted:
            last_ = c;
            state_ = kTag;
            return;
        case kReference:
            EndRun(at);
            return;
        case kComment:
            if (Closes(piece, i, "--")) {
                EndRun(at);
            }
            return;
        case kInstruction:
            if (Closes(piece, i, "?")) {
                EndRun(at);
            }
            return;
        case kCData:
            if (Closes(piece, i, "]]")) {
                EndRun(at);
            }
            return;
        case kDeclaration:
            EndRun(at);
            return;
        case kStateCount:
            return;
    }
}

const XmlRuns::StopTable XmlRuns::kStops = XmlRuns::MakeStops();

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
    const std::size_t size = piece.size();
    for (std::size_t i = 0; i < size; ++i) {
        const std::array<bool, 256>& stops = kStops[state_];
        std::size_t stop = i;
        while (stop < size && !stops[static_cast<unsigned char>(piece[stop])]) {
            ++stop;
        }
        if (stop > i) {
            if (state_ == kOutside) {
                Open(position_ + i);  // anything outside the root is a run
            } else if (state_ == kTag) {
                last_ = piece[stop - 1];
            }
        }
        if (stop == size) {
            break;
        }
        i = stop;
        // The most frequent stops without a call: a tag's start and its
        // attributes' quotes.
        if (state_ == kContent && piece[i] == '<') {
            Open(position_ + i);
            headLength_ = 0;
            state_ = kMarkup;
            continue;
        }
        if (state_ == kMarkup && headLength_ == 0 && piece[i] != '!' && piece[i] != '?' &&
            piece[i] != '>') {
            endTag_ = piece[i] == '/';
            last_ = piece[i];
            state_ = kTag;
            continue;
        }
        if (state_ == kTag && piece[i] != '>') {
            state_ = piece[i] == '"' ? kDoubleQuoted : kSingleQuoted;
            continue;
        }
        if (state_ == kDoubleQuoted || state_ == kSingleQuoted) {
            last_ = piece[i];
            state_ = kTag;
            continue;
        }
        Stop(piece, i);
        if (tooLong_ || (open_ && position_ + i - runStart_ > maxRun_)) {
            return false;
        }
    }
    if (tooLong_ || (open_ && position_ + size - runStart_ > maxRun_)) {
        return false;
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
