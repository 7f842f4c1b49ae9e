#pragma once

// The quantity symbols of the book in its markup (BookDocument.h): the letter in
// italics, a subscript that is a word's abbreviation upright.
namespace rokal::book::symbol {

inline constexpr const char16_t* kRa = u"`R`_{a}";
inline constexpr const char16_t* kRc = u"`R`_{c}";
inline constexpr const char16_t* kQrk = u"`Q`_{rk}";
inline constexpr const char16_t* kQuk = u"`Q`_{uk}";
inline constexpr const char16_t* kQsk = u"`Q`_{sk}";
inline constexpr const char16_t* kNk = u"`N`_{k}";
inline constexpr const char16_t* kN = u"`N`";
inline constexpr const char16_t* kK = u"`K`";
inline constexpr const char16_t* kFrk = u"`f`_{rk}";
inline constexpr const char16_t* kFc = u"`f`_{c}";
inline constexpr const char16_t* kAp = u"`A`_{p}";
inline constexpr const char16_t* kD = u"`d`";
inline constexpr const char16_t* kHr = u"`h`_{r}";
inline constexpr const char16_t* kHmin = u"`h`_{min}";
inline constexpr const char16_t* kHrOverD = u"`h`_{r}/`d`";
inline constexpr const char16_t* kZetaR = u"ζ_{r}";
inline constexpr const char16_t* kZetaSoft = u"ζ′";
inline constexpr const char16_t* kZetaHard = u"ζ″";
inline constexpr const char16_t* kPsiC = u"ψ_{c}";

}  // namespace rokal::book::symbol
