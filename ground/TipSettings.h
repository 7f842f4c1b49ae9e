#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "decimal/Decimal.h"
#include "ground/LayerClass.h"

namespace rokal {

// The check zone below a socket's tip that must be intact: a multiple of d and a
// length, the larger one governing (GB 50007-2011 §8.5.6: 3d and not less than 5 m).
struct CheckZone {
    Decimal timesD = Decimal(3);
    Decimal metres = Decimal(5);
};

// "3d,5m": a multiple of d, a length in m or mm, or one of each separated by a comma;
// "0" for none. The length must carry its unit, so that "3d,5" is refused rather
// than read as 5 mm. Spaces are ignored, "." is the decimal point. nullopt for
// anything else or a negative part.
std::optional<CheckZone> ReadCheckZone(std::u16string_view text);
// "3d,5m", "3d", "5m" or "0".
std::u16string CheckZoneText(const CheckZone& zone);
// Z in m for a pile of diameter d in m: max(timesD × d, metres).
Decimal ZoneDepth(const CheckZone& zone, const Decimal& diameterMetres);

// How a pile without a probe hole of its own is estimated from the holes around it.
enum class EstimateMethod {
    Lowest,   // the lowest tip among the k nearest holes
    Nearest,  // the nearest hole's tip
    Tin,      // interpolated on the Delaunay triangulation of all holes
};
// "lowest", "nearest" or "tin" (also 最低, 最近, 三角网); nullopt for anything else.
std::optional<EstimateMethod> ReadEstimateMethod(std::u16string_view text);
// "lowest", "nearest", "tin".
const char* EstimateMethodKey(EstimateMethod method);
// "最近 3 孔最低", "最近孔", "三角网插值".
std::u16string EstimateMethodText(EstimateMethod method, int nearestCount);

// A length in m: a number of 0 or more, "m" or "mm" after it optional (m without);
// "." as the decimal point, spaces ignored. nullopt for anything else.
std::optional<Decimal> ReadMetres(std::u16string_view text);

// Everything that decides where the piles end, besides the piles and the holes.
struct TipSettings {
    CheckZone zone;
    BearingClasses bearing;
    // The pile lengths are whole multiples of this, m; 0 for none.
    Decimal lengthStep = Decimal(1, 1);
    EstimateMethod estimate = EstimateMethod::Lowest;
    // How many of the nearest holes the lowest estimate looks at.
    int nearestCount = 3;
    // An estimate whose nearest hole lies farther than this (m) is flagged, and so
    // is a hole a pile names that lies farther than this from its centre.
    Decimal nearestLimit = Decimal(25);
    // Used holes whose rock tops differ by more than this (m) are flagged.
    Decimal spreadLimit = Decimal(2);
};

}  // namespace rokal
