// Any bytes as an XML part, parsed whole and in pieces of a size the first byte
// picks: the runs of markup held back until they are whole (workbook/XmlRuns.h)
// never change what expat reads. Both parses succeed with the same elements,
// attributes and texts, or both fail.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "workbook/WorkbookError.h"
#include "workbook/XmlParts.h"

using namespace rokal;

namespace {

class PiecewisePart : public PackageParts {
  public:
    PiecewisePart(std::string_view xml, std::size_t piece) : xml_(xml), piece_(piece) {}
    bool Has(std::string_view) const override { return true; }
    void Read(std::string_view, std::uint64_t, const PartSink& sink) const override {
        for (std::size_t i = 0; i < xml_.size(); i += piece_) {
            if (!sink(xml_.substr(i, piece_))) {
                return;
            }
        }
    }

  private:
    std::string_view xml_;
    std::size_t piece_;
};

class EventLog : public XmlHandler {
  public:
    void Start(std::string_view name, const XmlAttributes& attributes) override {
        log += "<" + std::string(name);
        for (const char* attribute : {"r", "t", "s", "ref"}) {
            if (const char* value = attributes.Find(attribute)) {
                log += std::string(" ") + attribute + "=" + value;
            }
        }
        log += ">";
    }
    void End(std::string_view name) override { log += "</" + std::string(name) + ">"; }
    void Text(std::string_view text) override { log += text; }

    std::string log;
};

// The events of a parse, or nothing with failed set.
std::string Events(std::string_view xml, std::size_t piece, bool& failed) {
    EventLog events;
    try {
        ParseXmlPart(PiecewisePart(xml, piece), "part.xml", xml.size(), events);
    } catch (const WorkbookError&) {
        failed = true;
        return {};
    }
    return events.log;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::size_t piece = 1 + data[0] % 16;
    const std::string_view xml(reinterpret_cast<const char*>(data) + 1, size - 1);
    bool wholeFailed = false;
    bool piecesFailed = false;
    const std::string whole = Events(xml, xml.size() + 1, wholeFailed);
    const std::string pieces = Events(xml, piece, piecesFailed);
    if (wholeFailed != piecesFailed || whole != pieces) {
        std::abort();
    }
    return 0;
}
