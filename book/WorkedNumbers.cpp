#include "book/WorkedNumbers.h"

namespace rokal::book {

namespace {

// Decimals tried before giving up: far more than any real pile needs.
constexpr int kMostDecimals = 30;
constexpr int kLeastDecimals = 4;  // Ap and ζr, as every table prints them
constexpr int kHrOverDDecimals = 2;
constexpr int kExactHrOverDDecimals = 4;  // hr/d ending within these is shown whole
constexpr int kMarginDecimals = 1;
constexpr int kMostMarginDecimals = 12;

int WorkedDecimals(PrecisionMode mode) {
    switch (mode) {
        case PrecisionMode::TwoDecimals:
            return 2;
        case PrecisionMode::OneDecimal:
            return 1;
        case PrecisionMode::Units:
        case PrecisionMode::Tens:
        case PrecisionMode::Hundreds:
            break;
    }
    return 0;
}

bool RoundsTo(const Decimal& recomputed, const Shown& shown) {
    return recomputed.Rounded(shown.decimals) == shown.value;
}

// The capacity to the rounding's decimals, with more where cutting the shown
// digits to tens or hundreds would not give the value taken.
Shown WorkedCapacity(const Decimal& capacity, PrecisionMode mode, const NumberWriter& numbers) {
    const Shown adopted = AdoptedCapacity(capacity, mode, numbers);
    const int cut = mode == PrecisionMode::Tens ? -1 : mode == PrecisionMode::Hundreds ? -2 : 0;
    Shown shown = numbers.Fixed(capacity, WorkedDecimals(mode));
    for (int decimals = shown.decimals; cut < 0 && decimals <= kMostDecimals; ++decimals) {
        shown = numbers.Fixed(capacity, decimals);
        if (shown.value.Rounded(cut, Rounding::TowardZero) == adopted.value) {
            break;
        }
    }
    return shown;
}

class Chooser {
  public:
    Chooser(const ExactPile& pile, PrecisionMode mode, const NumberWriter& numbers)
        : p_(pile), mode_(mode), n_(numbers) {}

    WorkedNumbers Choose(const std::optional<LoadVerdict>& raLoad,
                         const std::optional<LoadVerdict>& rcLoad);

  private:
    void Inputs();
    void Capacities();
    void ApAndZeta();
    void HrOverDAndParts();
    // ζ′ and ζ″ of a medium rock: enough digits for ζr.
    void Parts();
    // Whether hr/d shown as x gives the shown ζr (or ζ′ and ζ″).
    bool HrOverDGives(const Decimal& x) const;
    Decimal ZetaFrom(const std::vector<Decimal>& columnValues) const {
        return p_.processFactor * BlendColumns(columnValues, p_.frk);
    }
    Decimal ColumnsAt(ZetaColumn column, const Decimal& x) const {
        return ColumnAt(p_.reading, column, x);
    }

    const ExactPile& p_;
    PrecisionMode mode_;
    const NumberWriter& n_;
    WorkedNumbers w_;
};

void Chooser::Inputs() {
    w_.d = n_.Held(p_.d);
    w_.frk = n_.Held(p_.frk);
    w_.hr = n_.Exact(p_.hr);
    if (p_.factor) {
        w_.factor = n_.Held(*p_.factor);
    }
    w_.dMetres = n_.Exact(Decimal::Divide(p_.d, Decimal(1000), p_.d.Scale() + 3));
    w_.hmin = n_.Exact(p_.minimumSocket);
    w_.psiC = n_.Fixed(p_.psiC, 1);
    w_.fc = n_.Exact(p_.fc);
    w_.k = n_.Exact(p_.k);
    w_.processFactor = n_.Fixed(p_.processFactor, 1);
    w_.hrOverDUsed = n_.Exact(p_.hrOverDUsed);
}

void Chooser::Capacities() {
    w_.ra = WorkedCapacity(p_.ra, mode_, n_);
    w_.rc = WorkedCapacity(p_.rc, mode_, n_);
    w_.raAdopted = AdoptedCapacity(p_.ra, mode_, n_);
    w_.rcAdopted = AdoptedCapacity(p_.rc, mode_, n_);
    for (int decimals = w_.ra.decimals; decimals <= kMostDecimals; ++decimals) {
        w_.qrk = n_.Fixed(p_.qrk, decimals);
        if (Decimal::Divide(w_.qrk.value, p_.k, w_.ra.decimals) == w_.ra.value) {
            break;
        }
    }
}

void Chooser::ApAndZeta() {
    const Decimal thousand(1000);
    for (int z = kLeastDecimals; z <= kMostDecimals; ++z) {
        w_.zetaR = n_.Fixed(p_.zetaR, z);
        for (int a = kLeastDecimals; a <= z + 2; ++a) {
            w_.ap = n_.Fixed(p_.ap, a);
            if (RoundsTo(w_.zetaR.value * p_.frk * w_.ap.value * thousand, w_.qrk) &&
                RoundsTo(p_.psiC * p_.fc * w_.ap.value * thousand, w_.rc)) {
                return;
            }
        }
    }
}

void Chooser::Parts() {
    for (int k = kLeastDecimals; k <= kMostDecimals; ++k) {
        w_.parts.clear();
        std::vector<Decimal> values;
        for (ZetaColumn column : p_.reading.columns) {
            w_.parts.push_back(n_.Fixed(ColumnsAt(column, p_.hrOverDUsed), k));
            values.push_back(w_.parts.back().value);
        }
        if (RoundsTo(ZetaFrom(values), w_.zetaR)) {
            return;
        }
    }
}

bool Chooser::HrOverDGives(const Decimal& x) const {
    const TableReading& reading = p_.reading;
    if (reading.columns.size() == 1) {
        return RoundsTo(ZetaFrom({ColumnsAt(reading.columns[0], x)}), w_.zetaR);
    }
    for (std::size_t c = 0; c < reading.columns.size(); ++c) {
        if (!RoundsTo(ColumnsAt(reading.columns[c], x), w_.parts.at(c))) {
            return false;
        }
    }
    return true;
}

void Chooser::HrOverDAndParts() {
    const bool whole = p_.hrOverDExact && p_.hrOverD.Trimmed().Scale() <= kExactHrOverDDecimals;
    w_.hrOverD =
        whole ? n_.Exact(p_.hrOverD, kHrOverDDecimals) : n_.Fixed(p_.hrOverD, kHrOverDDecimals);
    if (p_.reading.onRow) {
        return;
    }
    if (p_.reading.columns.size() == 2) {
        Parts();
    }
    // hr/d shown rounded between two rows: as many digits as the reading needs.
    for (int h = kHrOverDDecimals; !whole && h <= kMostDecimals; ++h) {
        w_.hrOverD = n_.Fixed(p_.hrOverD, h);
        if (HrOverDGives(w_.hrOverD.value)) {
            return;
        }
    }
}

WorkedNumbers Chooser::Choose(const std::optional<LoadVerdict>& raLoad,
                              const std::optional<LoadVerdict>& rcLoad) {
    Inputs();
    Capacities();
    ApAndZeta();
    HrOverDAndParts();
    if (raLoad) {
        w_.raCheck = MakeShownCheck(p_.ra, *raLoad, w_.ra.decimals, n_);
    }
    if (rcLoad) {
        w_.rcCheck = MakeShownCheck(p_.rc, *rcLoad, w_.rc.decimals, n_);
    }
    return w_;
}

// (capacity / load − 1) × 100 to `decimals`, its size only.
Decimal MarginSize(const Decimal& capacity, const Decimal& load, int decimals) {
    const Decimal difference = capacity - load;
    const Decimal size = difference.Sign() < 0 ? -difference : difference;
    return Decimal::Divide(size * Decimal(100), load, decimals);
}

}  // namespace

Shown AdoptedCapacity(const Decimal& capacity, PrecisionMode mode, const NumberWriter& numbers) {
    switch (mode) {
        case PrecisionMode::Tens:
            return numbers.Fixed(capacity.Rounded(-1, Rounding::TowardZero), 0);
        case PrecisionMode::Hundreds:
            return numbers.Fixed(capacity.Rounded(-2, Rounding::TowardZero), 0);
        case PrecisionMode::TwoDecimals:
        case PrecisionMode::OneDecimal:
        case PrecisionMode::Units:
            break;
    }
    return numbers.Fixed(capacity, WorkedDecimals(mode));
}

ShownCheck MakeShownCheck(const Decimal& capacity, const LoadVerdict& load, int decimals,
                          const NumberWriter& numbers) {
    ShownCheck check;
    check.holds = load.holds;
    check.load = numbers.Exact(load.load);
    const bool hasMargin = load.load.Sign() > 0;
    if (hasMargin) {
        check.level = capacity == load.load;
        check.negative = capacity < load.load;
        int places = kMarginDecimals;
        while (places < kMostMarginDecimals &&
               MarginSize(capacity, load.load, places).Sign() == 0) {
            ++places;
        }
        check.margin = numbers.Fixed(MarginSize(capacity, load.load, kExactPlaces), places);
    }
    for (int places = decimals; places <= kMostDecimals; ++places) {
        check.capacity = numbers.Fixed(capacity, places);
        const Decimal& shown = check.capacity.value;
        bool agrees = load.holds ? shown >= load.load : shown < load.load;
        if (hasMargin && !check.level) {
            agrees = agrees && (shown < load.load) == check.negative &&
                     MarginSize(shown, load.load, check.margin->decimals) == check.margin->value;
        }
        if (agrees) {
            break;
        }
    }
    return check;
}

WorkedNumbers ChooseWorkedNumbers(const ExactPile& pile, PrecisionMode mode,
                                  const NumberWriter& numbers,
                                  const std::optional<LoadVerdict>& raLoad,
                                  const std::optional<LoadVerdict>& rcLoad) {
    return Chooser(pile, mode, numbers).Choose(raLoad, rcLoad);
}

}  // namespace rokal::book
