#pragma once

#include <optional>
#include <vector>

#include "book/ExactPile.h"
#include "book/ShownNumber.h"
#include "engine/Formatting.h"

namespace rokal::book {

// A check of a capacity against a load as the book shows it: the capacity with
// as many digits as it takes for the shown digits to agree with the verdict and
// with the margin, and the margin itself.
struct ShownCheck {
    Shown capacity;
    Shown load;
    bool holds = false;
    // The margin's digits without a sign (capacity / load − 1, in %), as many as
    // it takes to show a digit that is not 0; unset for a load of 0.
    std::optional<Shown> margin;
    bool level = false;  // the capacity equals the load: "持平"
    bool negative = false;
};

// Every number a pile's worked calculation shows, with the digits chosen so that
// each substituted line, recomputed by hand from the digits it shows and rounded
// half up, gives the digits of its result:
// - Ra, Rc to the rounding's decimals (more where the rounding to tens or
//   hundreds of the shown value would differ from that of the value itself),
// - Qrk with as many decimals as it takes for Qrk / K to give the shown Ra,
// - ζr and Ap with at least four decimals, enough for Qrk and Rc,
// - hr/d with at least two decimals (exactly when it ends within four), and the
//   two columns' values of a medium rock, enough for ζr.
struct WorkedNumbers {
    Shown d, hr, frk, factor, dMetres, hmin, hrOverD, hrOverDUsed;
    std::vector<Shown> parts;  // ζ′ and ζ″ of a medium rock between two rows
    Shown zetaR, ap, qrk, ra, raAdopted, rc, rcAdopted, psiC, fc, k, processFactor;
    std::optional<ShownCheck> raCheck, rcCheck;
};

struct LoadVerdict {
    Decimal load;
    bool holds = false;
};

WorkedNumbers ChooseWorkedNumbers(const ExactPile& pile, PrecisionMode mode,
                                  const NumberWriter& numbers,
                                  const std::optional<LoadVerdict>& raLoad,
                                  const std::optional<LoadVerdict>& rcLoad);

// The capacity as the rounding takes it: rounded half up to two, one or no
// decimals, or cut toward zero to tens or hundreds.
Shown AdoptedCapacity(const Decimal& capacity, PrecisionMode mode, const NumberWriter& numbers);

// The check as shown, its capacity given at `decimals` at the least.
ShownCheck MakeShownCheck(const Decimal& capacity, const LoadVerdict& load, int decimals,
                          const NumberWriter& numbers);

}  // namespace rokal::book
