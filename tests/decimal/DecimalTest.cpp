#include "decimal/Decimal.h"

#include <gtest/gtest.h>

namespace rokal {
namespace {

Decimal D(const char* text) {
    const auto value = Decimal::Read(std::string_view(text));
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(Decimal());
}

TEST(DecimalRead, KeepsTheDigitsAsWritten) {
    const struct {
        const char* text;
        const char* held;
    } cases[] = {
        {"2.0", "2.0"},  {"1500", "1500"},    {" -0.50 ", "-0.50"}, {"+7", "7"},
        {"1e3", "1000"}, {"1.5E-2", "0.015"}, {"0012.30", "12.30"}, {".5", "0.5"},
        {"5.", "5"},     {"-0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(D(c.text).HeldText(), c.held) << c.text;
    }
}

TEST(DecimalRead, RefusesWhatIsNoNumber) {
    for (const char* text : {"", " ", "-", ".", "1.2.3", "1,5", "1e", "1e+", "2d", "0x10", "1 2",
                             "1e401", "1e-401", "١٢"}) {
        EXPECT_FALSE(Decimal::Read(std::string_view(text)).has_value()) << text;
    }
    EXPECT_FALSE(Decimal::Read(std::string(401, '9')).has_value());
    EXPECT_TRUE(Decimal::Read(std::string(400, '9')).has_value());
}

TEST(DecimalRead, TakesTheSeparatorGiven) {
    EXPECT_EQ(Decimal::Read(u"1,25", u',')->Text(), "1.25");
    EXPECT_FALSE(Decimal::Read(u"1.25", u',').has_value());
    EXPECT_EQ(Decimal::Read(u"\u30001.5\u3000")->Text(), "1.5");
}

TEST(DecimalArithmetic, IsExact) {
    EXPECT_EQ((D("2.3") * D("1500")).Text(), "3450");
    EXPECT_EQ((D("0.1") + D("0.2")).Text(), "0.3");
    EXPECT_EQ((D("1.1") * D("800")).Text(), "880");
    EXPECT_EQ((D("0.7") * D("1400")).Text(), "980");
    EXPECT_EQ((D("1021.45") - D("12.3")).Text(), "1009.15");
    EXPECT_EQ((D("5") - D("7.25")).Text(), "-2.25");
    EXPECT_EQ(D("2.0"), D("2"));
    EXPECT_LT(D("-0.001"), D("0"));
    EXPECT_GT(D("10.05"), D("10.0499999999999999999"));
}

TEST(DecimalRounding, HalvesGoAwayFromZeroAndTheOtherModesAsNamed) {
    const struct {
        const char* value;
        int decimals;
        Rounding rounding;
        const char* text;
    } cases[] = {
        {"2552.5", 0, Rounding::HalfUp, "2553"},
        {"10072.5", 0, Rounding::HalfUp, "10073"},
        {"2552.4999", 0, Rounding::HalfUp, "2552"},
        {"-2.5", 0, Rounding::HalfUp, "-3"},
        {"0.125", 2, Rounding::HalfUp, "0.13"},
        {"5.025", 2, Rounding::HalfUp, "5.03"},
        {"39008.4", -1, Rounding::TowardZero, "39000"},
        {"39008.4", -1, Rounding::HalfUp, "39010"},
        {"1.21", 1, Rounding::Up, "1.3"},
        {"1.21", 1, Rounding::Down, "1.2"},
        {"-1.21", 1, Rounding::Down, "-1.3"},
        {"-1.21", 1, Rounding::TowardZero, "-1.2"},
        {"1.2", 3, Rounding::HalfUp, "1.200"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(D(c.value).Rounded(c.decimals, c.rounding).HeldText(), c.text)
            << c.value << " at " << c.decimals;
    }
}

TEST(DecimalDivide, RoundsTheExactQuotient) {
    const struct {
        const char* a;
        const char* b;
        int decimals;
        Rounding rounding;
        const char* text;
    } cases[] = {
        {"5105", "2", 0, Rounding::HalfUp, "2553"},   {"3450", "1500", 2, Rounding::HalfUp, "2.30"},
        {"1005", "200", 2, Rounding::HalfUp, "5.03"}, {"1", "3", 4, Rounding::HalfUp, "0.3333"},
        {"2", "3", 4, Rounding::HalfUp, "0.6667"},    {"-2", "3", 4, Rounding::HalfUp, "-0.6667"},
        {"10.05", "0.1", 0, Rounding::Up, "101"},     {"10.0", "0.1", 0, Rounding::Up, "100"},
        {"7", "-2", 0, Rounding::Down, "-4"},         {"7", "2", -1, Rounding::HalfUp, "0"},
        {"15", "2", -1, Rounding::HalfUp, "10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decimal::Divide(D(c.a), D(c.b), c.decimals, c.rounding).HeldText(), c.text)
            << c.a << " / " << c.b;
    }
}

TEST(DecimalText, DropsTrailingZerosDownToTheMinimum) {
    EXPECT_EQ(D("3450.000").Text(), "3450");
    EXPECT_EQ(D("0.8").Text(2), "0.80");
    EXPECT_EQ(D("0.800").Text(1), "0.8");
    EXPECT_EQ(D("12.5").Text16(u','), u"12,5");
    EXPECT_EQ(D("0.015").ToDouble(), 0.015);
    EXPECT_EQ(Decimal::Pi().Rounded(10).Text(), "3.1415926536");
}

// Short numbers go through machine words; results beyond them must come out as
// exact as the rest.
TEST(DecimalArithmetic, StaysExactAcrossTheMachineWord) {
    const struct {
        const char* a;
        char op;
        const char* b;
        const char* result;
    } cases[] = {
        {"9223372036854775807", '+', "1", "9223372036854775808"},
        {"-9223372036854775807", '-', "2", "-9223372036854775809"},
        {"999999999999999999", '+', "0.000000000000000001",
         "999999999999999999.000000000000000001"},
        {"4294967296", '*', "4294967296", "18446744073709551616"},
        {"-3037000500", '*', "3037000500", "-9223372037000250000"},
        {"1021.45", '-', "12.3", "1009.15"},
        {"0.9", '+', "99999999999999999999.1", "100000000000000000000"},
    };
    for (const auto& c : cases) {
        const Decimal a = D(c.a);
        const Decimal b = D(c.b);
        const Decimal result = c.op == '+' ? a + b : (c.op == '-' ? a - b : a * b);
        EXPECT_EQ(result.Text(), c.result) << c.a << " " << c.op << " " << c.b;
    }
    EXPECT_LT(D("922337203685477580.7"), D("922337203685477580.71"));
    EXPECT_GT(D("1e30"), D("999999999999999999"));
    EXPECT_EQ(Decimal::Divide(D("9223372036854775807"), D("0.1"), 0, Rounding::Up).Text(),
              "92233720368547758070");
    EXPECT_EQ(Decimal::Divide(D("-7.25"), D("0.1"), 0, Rounding::Up).Text(), "-72");
    EXPECT_EQ(Decimal::Divide(D("-7.25"), D("0.1"), 0, Rounding::Down).Text(), "-73");
    EXPECT_EQ(D("-0.05").Text(2), "-0.05");
    EXPECT_EQ(D("-1234567890123456789").Text(2), "-1234567890123456789.00");
}

}  // namespace
}  // namespace rokal
