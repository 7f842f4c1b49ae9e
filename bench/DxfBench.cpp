// A plan of 5,000 piles read from DXF and matched to a schedule of 5,000 rows: the
// piles as references of a block marked by an attribute, and as circles marked by
// the nearest text. The drawing is made in memory, each pile with the pairs a CAD
// program writes for it (handles, owners, subclass markers).
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "cad/PositionPreview.h"

namespace rokal {
namespace {

constexpr int kPiles = 5000;

std::string Header() {
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1032\n  9\n$INSUNITS\n 70\n4\n"
           "  0\nENDSEC\n  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  5\n20\n330\n1F\n100\nAcDbEntity\n"
           "  8\n0\n100\nAcDbBlockBegin\n  2\nPILE\n 70\n2\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
           "  3\nPILE\n  1\n\n  0\nCIRCLE\n  5\n21\n330\n1F\n100\nAcDbEntity\n  8\n0\n"
           "100\nAcDbCircle\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n400.0\n  0\nENDBLK\n  5\n22\n"
           "330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nENTITIES\n";
}

std::string Place(int i, bool y) {
    return std::to_string(y ? 3000000 + (i / 100) * 4500 : 500000 + (i % 100) * 4500) + "." +
           std::to_string(100 + i % 900);
}

std::string BlockPlan() {
    std::string text = Header();
    for (int i = 0; i < kPiles; ++i) {
        const std::string x = Place(i, false), y = Place(i, true);
        text += "  0\nINSERT\n  5\n" + std::to_string(1000 + i) +
                "\n330\n1F\n100\nAcDbEntity\n  8\n桩位\n100\nAcDbBlockReference\n 66\n1\n"
                "  2\nPILE\n 10\n" +
                x + "\n 20\n" + y + "\n 30\n0.0\n 50\n" + std::to_string(i % 360) +
                "\n  0\nATTRIB\n  5\n" + std::to_string(100000 + i) + "\n330\n" +
                std::to_string(1000 + i) + "\n100\nAcDbEntity\n  8\n桩位\n100\nAcDbText\n 10\n" +
                x + "\n 20\n" + y + "\n 30\n0.0\n 40\n300.0\n  1\nZH" + std::to_string(i + 1) +
                "\n100\nAcDbAttribute\n  2\n桩号\n 70\n0\n  0\nSEQEND\n  5\n" +
                std::to_string(200000 + i) + "\n330\n" + std::to_string(1000 + i) +
                "\n100\nAcDbEntity\n  8\n桩位\n";
    }
    return text + "  0\nENDSEC\n  0\nEOF\n";
}

std::string CirclePlan() {
    std::string text = Header();
    for (int i = 0; i < kPiles; ++i) {
        const std::string x = Place(i, false), y = Place(i, true);
        text += "  0\nCIRCLE\n  5\n" + std::to_string(1000 + i) +
                "\n330\n1F\n100\nAcDbEntity\n  8\n桩位\n100\nAcDbCircle\n 10\n" + x + "\n 20\n" +
                y + "\n 30\n0.0\n 40\n400.0\n  0\nTEXT\n  5\n" + std::to_string(100000 + i) +
                "\n330\n1F\n100\nAcDbEntity\n  8\n桩号\n100\nAcDbText\n 10\n" + x + "\n 20\n" +
                std::to_string(std::stod(y) + 600) + "\n 30\n0.0\n 40\n300.0\n  1\nZH" +
                std::to_string(i + 1) + "\n100\nAcDbText\n";
    }
    return text + "  0\nENDSEC\n  0\nEOF\n";
}

std::vector<ScheduledPile> Rows() {
    std::vector<ScheduledPile> rows;
    for (int i = 0; i < kPiles; ++i) {
        const std::string number = std::to_string(i + 1);
        rows.push_back({u"ZH" + std::u16string(number.begin(), number.end()), Decimal(800)});
    }
    return rows;
}

void ReadAndMatch(benchmark::State& state, const std::string& plan, PileReadOptions options) {
    const std::vector<ScheduledPile> rows = Rows();
    for (auto _ : state) {
        std::istringstream in(plan);
        const DrawingPiles piles = FindDrawnPiles(ReadDxfDrawing(in), options);
        const PositionPreview preview = PreviewPositions(piles, rows);
        if (preview.matched.size() != rows.size()) {
            state.SkipWithError("not every pile matched");
        }
        benchmark::DoNotOptimize(preview);
    }
    state.counters["MB"] = static_cast<double>(plan.size()) / 1e6;
}

void BM_BlocksWithAttributes(benchmark::State& state) {
    PileReadOptions options;
    options.source.block = u"PILE";
    options.source.tag = u"桩号";
    ReadAndMatch(state, BlockPlan(), options);
}
BENCHMARK(BM_BlocksWithAttributes)->Unit(benchmark::kMillisecond);

void BM_CirclesWithTexts(benchmark::State& state) {
    PileReadOptions options;
    options.source.layer = u"桩位";
    options.textRadius = Decimal(1);
    ReadAndMatch(state, CirclePlan(), options);
}
BENCHMARK(BM_CirclesWithTexts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rokal

BENCHMARK_MAIN();
