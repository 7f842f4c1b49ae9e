#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace rokal {

// The runs of an XML stream that expat must hold whole before it can report them:
// markup (a tag with its attributes, a comment, a processing instruction, a
// declaration, the opening of a CDATA section), a reference such as "&amp;", and
// anything outside the root element. Expat reads a run that arrives in pieces
// again from its start with every piece, so that one long run costs time as the
// square of its length; character data, which expat reports as it comes, is no
// run. Scanning the stream ahead of expat tells where a run still open at the end
// of a piece began, so that expat is handed the run once it is whole, and every
// run is refused once it passes a limit. A part in UTF-16 (which no spreadsheet
// writes) is left to expat unscanned.
class XmlRuns {
  public:
    static constexpr std::uint64_t kNone = ~std::uint64_t{0};

    explicit XmlRuns(std::uint64_t maxRunBytes) : maxRun_(maxRunBytes) {}

    // Scans the next bytes of the stream. Returns false when a run has passed the
    // limit (the stream should be refused).
    bool Scan(std::string_view piece);

    // Where the run still open after the bytes scanned began, counted in bytes from
    // the start of the stream; kNone when no run is open.
    std::uint64_t OpenRunStart() const { return open_ ? runStart_ : kNone; }

  private:
    enum State {
        kOutside,       // before or after the root element
        kContent,       // character data inside it
        kMarkup,        // after "<", until its kind is known
        kTag,           // a start or end tag, outside attribute values
        kDoubleQuoted,  // an attribute value in "…"
        kSingleQuoted,  // an attribute value in '…'
        kComment,       // "<!--" … "-->"
        kInstruction,   // "<?" … "?>"
        kDeclaration,   // "<!" … ">"
        kCData,         // the content of "<![CDATA[" … "]]>"
        kReference,     // "&" … ";"
        kStateCount
    };

    using StopTable = std::array<std::array<bool, 256>, kStateCount>;
    static StopTable MakeStops();
    static const StopTable kStops;

    void Stop(std::string_view piece, std::size_t i);
    void Open(std::uint64_t at);
    void CloseAt(std::uint64_t at);
    void Enter(State state, std::uint64_t bodyStart);
    void Classify(char c, std::uint64_t at);
    void EndTag(std::uint64_t at);
    void EndRun(std::uint64_t at);
    char Before(std::string_view piece, std::size_t i, std::size_t k) const;
    bool Closes(std::string_view piece, std::size_t i, std::string_view ending) const;

    std::uint64_t maxRun_;
    std::uint64_t position_ = 0;  // of the first byte of the piece being scanned
    std::uint64_t runStart_ = 0;
    bool open_ = false;
    bool tooLong_ = false;
    State state_ = kOutside;
    // Where the content of a comment, instruction or CDATA section begins, so
    // that its closing sequence is never taken from its opening.
    std::uint64_t bodyStart_ = 0;
    int depth_ = 0;
    // The bytes of markup after "<", up to what tells its kind ("!--", "![CDATA[").
    char head_[8] = {};
    std::size_t headLength_ = 0;
    bool endTag_ = false;
    char last_ = 0;  // the byte before, inside a tag
    // The last two bytes of the pieces scanned before.
    char previous_[2] = {};
    // A part in UTF-16, handed to expat unscanned.
    bool wide_ = false;
};

}  // namespace rokal
