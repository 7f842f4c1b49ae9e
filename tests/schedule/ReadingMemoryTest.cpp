// The memory a workbook costs to read, counted by this program's own operator new:
// small workbooks that once cost gigabytes are read within a few megabytes, and
// the count refuses more than its limit with std::bad_alloc instead of taking it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "schedule/ScheduleWorkbook.h"
#include "tests/workbook/WorkbookFixture.h"

namespace {

constexpr std::size_t kHeader = 16;  // keeps the blocks' alignment
std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};
std::atomic<std::size_t> limit{static_cast<std::size_t>(-1)};

}  // namespace

void* operator new(std::size_t size) {
    const std::size_t now = live.fetch_add(size) + size;
    if (now > limit.load()) {
        live.fetch_sub(size);
        throw std::bad_alloc();
    }
    for (std::size_t high = peak.load(); now > high && !peak.compare_exchange_weak(high, now);) {
    }
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (block == nullptr) {
        live.fetch_sub(size);
        throw std::bad_alloc();
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    return block + kHeader;
}

void operator delete(void* pointer) noexcept {
    if (pointer == nullptr) {
        return;
    }
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    live.fetch_sub(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

namespace rokal {
namespace {

// The most memory held at once while reading, in MB; reading more than limitMb
// throws std::bad_alloc.
std::size_t PeakMegabytes(const std::string& bytes, std::size_t limitMb) {
    const std::size_t before = live.load();
    peak.store(before);
    limit.store(before + (limitMb << 20));
    try {
        ParseScheduleWorkbook(bytes, {});
    } catch (...) {
        limit.store(static_cast<std::size_t>(-1));
        throw;
    }
    limit.store(static_cast<std::size_t>(-1));
    return (peak.load() - before) >> 20;
}

std::string Text(const std::string& ref, const std::string& text) {
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

std::string Rows(int count) {
    std::string rows;
    for (int i = 2; i < count + 2; ++i) {
        const std::string n = std::to_string(i);
        rows += "<row r=\"" + n + "\">" + Text("A" + n, "ZH" + n) + "<c r=\"B" + n +
                "\"><v>1000</v></c>" + Text("C" + n, "1.5d") + "<c r=\"D" + n + "\"><v>25</v></c>" +
                Text("E" + n, "C30") + Text("F" + n, "水下") + "</row>";
    }
    return rows;
}

std::string Header(const std::string& far) {
    return "<row r=\"1\">" + Text("A1", "桩号") + Text("B1", "桩径") + Text("C1", "嵌岩深度") +
           Text("D1", "岩石强度") + Text("E1", "混凝土") + Text("F1", "工艺") + far + "</row>";
}

TEST(ReadingMemory, ACellFarToTheRightCostsOneColumnNotEveryColumnBeforeIt) {
    test::WorkbookFixture fixture;
    fixture.sheets = {{"桩表", Header(Text("XFD1", "备注")) + Rows(2000)}};
    EXPECT_LE(PeakMegabytes(test::MakeWorkbook(fixture), 64), 8u);
}

TEST(ReadingMemory, EmptySharedTextsCostFourBytesEach) {
    std::string strings;
    for (int i = 0; i < 1000000; ++i) {
        strings += "<si/>";
    }
    test::WorkbookFixture fixture;
    fixture.sheets = {{"桩表", Header("") + Rows(10)}};
    fixture.sharedStrings = strings;
    EXPECT_LE(PeakMegabytes(test::MakeWorkbook(fixture), 48), 12u);
}

}  // namespace
}  // namespace rokal
