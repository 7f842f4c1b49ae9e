#pragma once

#include <optional>
#include <string>

#include "book/BookPile.h"
#include "book/CalculationBook.h"
#include "book/ExactPile.h"
#include "book/ShownNumber.h"
#include "book/WorkedNumbers.h"

namespace rokal::book {

// A pile of the book with its exact values and the numbers its lines show,
// made once and shared by the summary and the worked calculation.
struct PreparedPile {
    const BookPile* pile = nullptr;
    std::optional<ExactPile> exact;  // a computed pile only
    std::optional<WorkedNumbers> numbers;

    bool Computed() const { return exact.has_value(); }
    // A check does not hold.
    bool Fails() const;
    // The pile's own socket is below the minimum in force.
    bool BelowMinimum() const { return exact && exact->belowMinimum; }
};

// Texts that the summary and the worked calculations share.
class BookTexts {
  public:
    explicit BookTexts(const BookOptions& options)
        : options_(options), numbers_(options.decimalSeparator) {}

    const NumberWriter& Numbers() const { return numbers_; }
    const BookOptions& Options() const { return options_; }

    PreparedPile Prepare(const BookPile& pile) const;

    // A load or another value as the program holds it: "9500", "12.5".
    std::u16string Exact(double v) const { return numbers_.Exact(DecimalOf(v)).text; }
    // hr as given: "1.5d" for a multiple of d, else the millimetres "2000".
    std::u16string SocketDepth(const PreparedPile& pile) const;
    // "+28.5%", "−4.4%", "持平"; empty for a load of 0.
    std::u16string Margin(const ShownCheck& check) const;
    // "满足 +28.5%", "不满足 −4.4%".
    std::u16string VerdictCell(const ShownCheck& check) const;
    // "满足（富余 28.5%）", "不满足（不足 4.4%）".
    std::u16string VerdictPhrase(const ShownCheck& check) const;
    // The actions proposed in markup: "`h`_{r} 加大到 1.9`d`；混凝土改用 C40"; empty
    // when nothing is proposed.
    std::u16string Proposals(const PreparedPile& pile) const;
    // "第 9 行 ZH9" or "ZH9" for a pile without a line.
    static std::u16string PileName(const BookPile& pile);
    // The messages of a pile's bad cells: "桩径：桩身直径数据有错；…".
    static std::u16string Errors(const RowResult& result);

  private:
    const BookOptions& options_;
    NumberWriter numbers_;
};

// The proposed depth as the book writes it: "1.9`d`" or "2300 mm", in markup.
std::u16string ProposedDepthText(const DepthProposal& proposal);

}  // namespace rokal::book
