#include "cad/PositionPreview.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "report/CodePage.h"

namespace rokal {
namespace {

std::u16string Number(long long n) {
    return Utf8ToUtf16(std::to_string(n));
}

std::u16string At(const DrawnPile& pile) {
    return u"（" + pile.x.Text16() + u", " + pile.y.Text16() + u"，第" + Number(pile.line) +
           u"行）";
}

std::u16string Named(const DrawnPile& pile) {
    return pile.mark.empty() ? u"无桩号的桩" + At(pile) : pile.mark + At(pile);
}

// The piles nearer to each other than the sum of their radii, found on a grid of
// cells as wide as the largest diameter.
void FindTooClose(PositionPreview& preview, const std::vector<DrawnPile>& piles,
                  const std::vector<double>& radii) {
    const double cell = 2 * *std::max_element(radii.begin(), radii.end());
    if (!(cell > 0)) {
        return;
    }
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> grid;
    const auto cellOf = [&](double v) {
        return static_cast<long long>(std::clamp(std::floor(v / cell), -4e15, 4e15));
    };
    const auto key = [](long long i, long long j) {
        return static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ULL ^
               static_cast<std::uint64_t>(j);
    };
    for (std::size_t p = 0; p < piles.size(); ++p) {
        if (radii[p] <= 0) {
            continue;
        }
        const double x = piles[p].x.ToDouble(), y = piles[p].y.ToDouble();
        const long long cx = cellOf(x), cy = cellOf(y);
        for (long long i = cx - 1; i <= cx + 1; ++i) {
            for (long long j = cy - 1; j <= cy + 1; ++j) {
                const auto found = grid.find(key(i, j));
                if (found == grid.end()) {
                    continue;
                }
                for (std::size_t q : found->second) {
                    const double distance =
                        std::hypot(piles[q].x.ToDouble() - x, piles[q].y.ToDouble() - y);
                    if (distance < radii[p] + radii[q]) {
                        preview.tooClose.push_back({piles[q], piles[p]});
                    }
                }
            }
        }
        grid[key(cx, cy)].push_back(p);
    }
}

}  // namespace

PositionPreview PreviewPositions(const DrawingPiles& drawing,
                                 const std::vector<ScheduledPile>& rows) {
    PositionPreview preview;
    std::map<std::u16string, std::vector<std::size_t>> rowsOf;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        rowsOf[rows[r].mark].push_back(r);
    }
    std::map<std::u16string, std::vector<const DrawnPile*>> drawnOf;
    for (const DrawnPile& pile : drawing.piles) {
        if (pile.mark.empty()) {
            preview.unmarked.push_back(pile);
        } else {
            drawnOf[pile.mark].push_back(&pile);
        }
    }
    std::vector<bool> placed(rows.size(), false);
    for (const auto& [mark, drawn] : drawnOf) {
        if (drawn.size() > 1) {
            std::vector<DrawnPile> copies;
            for (const DrawnPile* pile : drawn) {
                copies.push_back(*pile);
            }
            preview.duplicates.push_back(std::move(copies));
            continue;
        }
        const auto found = rowsOf.find(mark);
        if (found == rowsOf.end()) {
            preview.notInSchedule.push_back(*drawn.front());
            continue;
        }
        if (found->second.size() > 1) {
            preview.scheduleDuplicates.push_back(mark);
            continue;
        }
        const std::size_t row = found->second.front();
        placed[row] = true;
        preview.matched.push_back({row, *drawn.front()});
        const auto& d = drawn.front()->diameterMm;
        if (d && rows[row].diameterMm && *d != *rows[row].diameterMm) {
            preview.diameterDiffers.push_back(preview.matched.back());
        }
    }
    std::sort(preview.matched.begin(), preview.matched.end(),
              [](const auto& a, const auto& b) { return a.row < b.row; });
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!placed[r]) {
            preview.rowsWithoutPosition.push_back(r);
        }
    }
    for (const DrawnText& text : drawing.freeTexts) {
        const bool mark = drawing.textsAreMarks || rowsOf.count(text.text) != 0;
        if (mark && drawnOf.count(text.text) == 0) {
            preview.textsWithoutPile.push_back(text);
        }
    }
    // Each pile's radius: the row's d, else the circle's.
    std::vector<double> radii;
    for (const DrawnPile& pile : drawing.piles) {
        const auto row = rowsOf.find(pile.mark);
        std::optional<Decimal> d = pile.diameterMm;
        if (row != rowsOf.end() && row->second.size() == 1 &&
            rows[row->second.front()].diameterMm) {
            d = rows[row->second.front()].diameterMm;
        }
        radii.push_back(d ? d->ToDouble() / 2000.0 : 0.0);
    }
    if (!radii.empty()) {
        FindTooClose(preview, drawing.piles, radii);
    }
    return preview;
}

std::vector<std::u16string> PreviewFindings(const PositionPreview& preview,
                                            const DrawingPiles& drawing,
                                            const std::vector<ScheduledPile>& rows) {
    std::vector<std::u16string> lines;
    lines.push_back(u"桩位图：图中 " + Number(static_cast<long long>(drawing.piles.size())) +
                    u" 根桩，单位 " + drawing.units + u"；桩表 " +
                    Number(static_cast<long long>(rows.size())) + u" 行中 " +
                    Number(static_cast<long long>(preview.matched.size())) + u" 行取得桩位");
    for (const auto& pile : preview.notInSchedule) {
        lines.push_back(u"桩位图：桩号 " + Named(pile) + u" 不在桩表中");
    }
    for (const auto& copies : preview.duplicates) {
        std::u16string line = u"桩位图：桩号 " + copies.front().mark + u" 在图中出现 " +
                              Number(static_cast<long long>(copies.size())) + u" 次，未取用：";
        for (std::size_t i = 0; i < copies.size(); ++i) {
            line += (i > 0 ? u"、" : u"") + At(copies[i]);
        }
        lines.push_back(line);
    }
    for (const auto& mark : preview.scheduleDuplicates) {
        lines.push_back(u"桩位图：桩号 " + mark + u" 在桩表中有多行，未取用");
    }
    for (const auto& pile : preview.unmarked) {
        lines.push_back(u"桩位图：" + Named(pile) + u" 没有桩号");
    }
    for (const auto& text : drawing.ambiguities) {
        lines.push_back(u"桩位图：" + text);
    }
    for (const auto& text : preview.textsWithoutPile) {
        lines.push_back(u"桩位图：第" + Number(text.line) + u"行的文字“" + text.text +
                        u"”附近没有桩");
    }
    for (const auto& [first, second] : preview.tooClose) {
        lines.push_back(u"桩位图：" + Named(first) + u" 与 " + Named(second) +
                        u" 的间距小于两桩半径之和");
    }
    for (const auto& match : preview.diameterDiffers) {
        lines.push_back(u"桩位图：" + Named(match.pile) + u" 的圆直径 " +
                        match.pile.diameterMm->Text16() + u" mm 与桩表的桩径 " +
                        rows[match.row].diameterMm->Text16() + u" mm 不同");
    }
    for (std::size_t row : preview.rowsWithoutPosition) {
        lines.push_back(u"桩位图：桩表中的 " + rows[row].mark + u" 在图中没有桩位");
    }
    return lines;
}

}  // namespace rokal
