// Conversions at the row boundary: text read strictly and exactly, decimals compared exactly.
#include "platform/data/Values.h"

#include <gtest/gtest.h>

#include <climits>

using namespace data;
using fb::Decimal;

namespace {

// Reading to a requested scale may round, but it must not wrap around or accept part of a text. At
// scale 2, 92233720368547758.07 is exactly the largest int64 in units and passes, while
// 99999999999999999.99 needs 9999999999999999999 units and is refused.
TEST(Conversion, TextToDecimalIsStrictAndExact) {
    struct Case {
        const char* text;
        int scale;
        const char* expect;  // nullptr: a conversion error
    } cases[] = {
        {"12.34", 2, "12.34"},
        {" -0.005 ", 2, "-0.01"},  // half away from zero
        {"+7", 2, "7.00"},
        {"1.5E+2", 2, "150.00"},
        {"2.5e-1", 2, "0.25"},
        {".5", 1, "0.5"},
        {"9223372036854775807", 0, "9223372036854775807"},
        {"92233720368547758.07", 2, "92233720368547758.07"},
        {"0.00000000000000000000001", 2, "0.00"},
        {"99999999999999999.99", 2, nullptr},  // more than an int64 holds: never a negative number
        {"9223372036854775808", 0, nullptr},
        {"1e30", 2, nullptr},
        {"0x1A", 2, nullptr},
        {"inf", 2, nullptr},
        {"nan", 2, nullptr},
        {"1,5", 2, nullptr},
        {"12abc", 2, nullptr},
        {"", 2, nullptr},
        {"-", 2, nullptr},
        {"1e", 2, nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A null expectation selects the error branch, so a case that should fail cannot pass by
        // returning some number.
        if (c.expect)
            EXPECT_EQ(ToDecimal(std::string(c.text), c.scale).ToString(), c.expect);
        else
            EXPECT_THROW(ToDecimal(std::string(c.text), c.scale), ConversionError);
    }
    // The text's own decimals when no scale is asked.
    EXPECT_EQ(ToDecimal(std::string("1.250")).ToString(), "1.250");
    // The double nearest to 0.1 is not exactly 0.1; the conversion gives the short decimal form
    // and not the long binary expansion.
    EXPECT_EQ(ToDecimal(0.1).ToString(), "0.1");
    EXPECT_EQ(ToDecimal(int64_t(42)).ToString(), "42");
}

TEST(Conversion, TextToFloatAndIntegerRefuseWhatIsNotANumber) {
    // Includes forms that the C library's own number parsing accepts, such as hexadecimal, inf and
    // nan, and 1e999, which is beyond a double's range.
    for (const char* bad : {"0x1A", "inf", "-inf", "nan", "1e999", "1,5", "12abc", "", " "})
        EXPECT_THROW(ToFloat(std::string(bad)), ConversionError) << bad;
    EXPECT_DOUBLE_EQ(ToFloat(std::string(" 1.5e3 ")), 1500.0);
    EXPECT_DOUBLE_EQ(ToFloat(std::string("-.25")), -0.25);
    // An integer text may not carry a decimal point even when the value is whole, so 1.0 is
    // refused; 9223372036854775808 is one more than an int64 holds.
    for (const char* bad : {"1.0", "0x10", "9223372036854775808", "12 3", "+", "sete"})
        EXPECT_THROW(ToInteger(std::string(bad)), ConversionError) << bad;
    EXPECT_EQ(ToInteger(std::string(" +42 ")), 42);
    // The lowest int64 has a magnitude one above the highest, so digits read as a positive int64
    // and negated afterwards would fail on this valid value.
    EXPECT_EQ(ToInteger(std::string("-9223372036854775808")), INT64_MIN);
    EXPECT_THROW(ToInteger(1e300), ConversionError);
    // Unlike text, a decimal with a fraction is rounded to an integer: -2.50 is a tie and goes
    // away from zero, to -3.
    EXPECT_EQ(ToInteger(Decimal{-250, 2}), -3);
}

TEST(Conversion, BlanksAroundANumberOrDateAreTheSameBlanks) {
    // Tab, line feed, carriage return and form feed count as blanks on either side, and the same
    // set has to hold for each conversion, or a text could be valid as one type and not as
    // another.
    for (const char* text : {" 12 ", "\t12\n", "\r\n12\t", "12\f"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ToInteger(std::string(text)), 12);
        EXPECT_EQ(ToDecimal(std::string(text), 2).ToString(), "12.00");
        EXPECT_DOUBLE_EQ(ToFloat(std::string(text)), 12.0);
    }
    // The day comes first, then the month: 15/03/2011 is 15 March.
    EXPECT_EQ(ToDate(std::string("\t15/03/2011\n")), (fb::Date{2011, 3, 15}));
    EXPECT_TRUE(ToBoolean(std::string("\tS\n")));
}

TEST(Conversion, AFieldTakesATextAtItsScaleOrRefusesItInPortuguese) {
    // The last number is the field's scale, the 2 that the messages below quote.
    FieldDef money{"VALOR", FieldType::Decimal, 0, 2};
    FieldDef count{"QTDE", FieldType::Integer};
    FieldDef rate{"TAXA", FieldType::Float};
    FieldDef day{"DATA", FieldType::Date};
    struct Case {
        // Held by reference, so the field definitions above have to outlive the table of cases.
        const FieldDef& def;
        const char* text;
        // One column serves both outcomes. If a text that should be refused were converted, its
        // value would be compared with the error message and the case would still fail.
        const char* expect;  // the value as text, or the error's text
    } cases[] = {
        {money, "12.34", "12.34"},
        {money, "12.340000", "12.34"},  // zeros past the scale lose nothing
        {money, "\t7\n", "7"},
        {money, "12.345", "'12.345' tem mais de 2 casas decimais"},
        {money, "-0.001", "'-0.001' tem mais de 2 casas decimais"},
        {money, "1,5", "'1,5' não é um valor decimal válido"},
        {money, "abc", "'abc' não é um valor decimal válido"},
        {money, "99999999999999999.99", "'99999999999999999.99' não é um valor decimal válido"},
        {count, "abc", "'abc' não é um valor inteiro válido"},
        {count, "1.5", "'1.5' não é um valor inteiro válido"},
        {rate, "1,5", "'1,5' não é um valor numérico válido"},
        {day, "31/02/2011", "'31/02/2011' não é uma data válida"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // Typed text is not rounded here as ToDecimal would do: 12.345 is refused for a field
            // of scale 2, and -0.001 is refused instead of turning into zero. ToText leaves out
            // trailing zeros, so 7 stored at scale 2 reads back as 7.
            EXPECT_EQ(ToText(Coerce(c.def, std::string(c.text))), c.expect);
        } catch (const ConversionError& e) {
            EXPECT_STREQ(e.what(), c.expect);
        }
    }
    // A number computed in code is rounded to the field's scale as before.
    EXPECT_EQ(ToText(Coerce(money, 0.125)), "0.13");
}

TEST(Conversion, DecimalsOfDifferentScalesCompareExactly) {
    // Bringing INT64_MAX / 10 to 18 decimals overflows an int64; the comparison must not.
    Decimal big{INT64_MAX / 10, 0}, tiny{1, 18};
    EXPECT_GT(big, tiny);
    // The same distance on the negative side, where an overflow would flip the order the other
    // way.
    EXPECT_LT((Decimal{-INT64_MAX / 10, 0}), tiny);
    // Equality is by value, not by units and scale: 1.500 equals 1.50.
    EXPECT_EQ((Decimal{1500, 3}), (Decimal{150, 2}));
    // 92233720368547758.07 against 92233720368547758: only the 0.07 separates them, a difference
    // that a comparison through double would lose.
    EXPECT_EQ(CompareValues(Decimal{INT64_MAX, 2}, Decimal{INT64_MAX / 100, 0}), 1);
    EXPECT_EQ(CompareValues(int64_t(INT64_MAX), Decimal{1, 18}), 1);
    EXPECT_EQ(CompareValues(Decimal{100, 2}, int64_t(1)), 0);
    EXPECT_EQ(CompareValues(Decimal{101, 2}, int64_t(1)), 1);
    // Comparing may go beyond an int64, but a result has to fit in one: two more decimals on this
    // value would need 92233720368547758000 units.
    EXPECT_THROW(ToDecimal(Decimal{INT64_MAX / 10, 0}, 2), ConversionError);
}

TEST(Conversion, UpperCaseAndCaseFoldedComparison) {
    // The division sign must stay. In ISO8859_1 it stands among the lower-case letters, and
    // shifting it as they are shifted would produce the multiplication sign.
    EXPECT_EQ(UpperText("câmara ação é ü ÷"), "CÂMARA AÇÃO É Ü ÷");
    EXPECT_EQ(CompareValues(std::string("câmara"), std::string("CÂMARA"), true), 0);
    // Folding the case does not fold accents: a and â remain different letters.
    EXPECT_NE(CompareValues(std::string("camara"), std::string("CÂMARA"), true), 0);
    EXPECT_TRUE(StartsWith("CÂMARA MUNICIPAL", "câm", true));
    EXPECT_FALSE(StartsWith("CÂMARA", "câm", false));
}

// A row packed to wait and unpacked again is the same row, every kind of value with its exact bytes, type and
// scale; a packed text cut short is refused.
TEST(PackedRow, EveryKindOfValueComesBackAsItWas) {
    // Holds the values most easily damaged by packing: the lowest int64 (written as a subtraction
    // because its magnitude is no valid literal), empty text beside NULL, and text and bytes
    // containing a zero byte. Those two give their length explicitly, 23 bytes for the name, since
    // a plain literal would end at the zero.
    const std::vector<Value> row = {fb::Null{},
                                    int64_t(-9223372036854775807 - 1),
                                    Decimal{-1250, 2},
                                    Decimal{7, 0},
                                    0.1,
                                    std::string(),
                                    std::string("JOSÉ DA CONCEIÇÃO\0º", 23),
                                    fb::Date{2011, 12, 31},
                                    fb::Timestamp{{2011, 2, 28}, 23, 59, 58, 1234},
                                    fb::Time{7, 6, 5, 4},
                                    fb::Bytes{std::string("\x00\xff", 2)},
                                    true,
                                    false};
    // Starts with a value in it, so the size check below fails if UnpackRow appends instead of
    // replacing.
    std::vector<Value> back = {int64_t(1)};
    UnpackRow(PackRow(row), back);
    ASSERT_EQ(back.size(), row.size());
    for (size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        // Checks the kind of value by itself, so a failure tells a changed type from a changed
        // value.
        EXPECT_EQ(back[i].index(), row[i].index());
        EXPECT_TRUE(back[i] == row[i]);
    }
    EXPECT_EQ(std::get<Decimal>(back[2]).scale, 2);  // equal decimals of another scale would also compare equal

    // An empty row is valid and must empty the 13 values left from before.
    UnpackRow(PackRow({}), back);
    EXPECT_TRUE(back.empty());
    const std::string packed = PackRow(row);
    // Even a single missing byte at the very end has to be noticed, rather than giving a row with
    // a wrong or absent last value.
    EXPECT_THROW(UnpackRow(std::string_view(packed).substr(0, packed.size() - 1), back), std::logic_error);
}

}  // namespace
