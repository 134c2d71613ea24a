/*
 * Checks the text helpers: splitting on any of several delimiter characters, with empty pieces
 * dropped and the output replaced; a whole-string number test that rejects surrounding blanks; and
 * parsing and formatting that read and write a dot as the decimal separator whatever the C numeric
 * locale is.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "document/text_helpers.h"

TEST(TextHelpers, SplitString)
{
    struct Case {
        std::string text, delimiters;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"a;b;;c", ";", {"a", "b", "c"}},
        {"  12  34 ", " ", {"12", "34"}},
        {"", " ", {}},
        {";;;", ";", {}},
        {"1 2\n3\n\n4", " \n", {"1", "2", "3", "4"}},
        {"one", ",", {"one"}},
        {"x\ty", "\t", {"x", "y"}},
    };
    for (const Case& c : cases) {
        // The output starts with a stale word to show that splitString replaces the vector's
        // content instead of appending to it.
        std::vector<std::string> out = {"stale"};
        splitString(c.text, out, c.delimiters);
        EXPECT_EQ(out, c.words) << "'" << c.text << "'";
    }
}

TEST(TextHelpers, IsNumber)
{
    struct Case {
        const char* text;
        bool number;
    };
    // " 12" and "12 " fail isNumber, while parseDouble below accepts " 12.5 ", so the two differ
    // on blanks.
    const Case cases[] = {{"12.5", true}, {"-3e2", true}, {"0", true},    {"", false},
                          {" 12", false}, {"12 ", false}, {"12a", false}, {"1,5", false}};
    for (const Case& c : cases)
        EXPECT_EQ(isNumber(c.text), c.number) << "'" << c.text << "'";
}

TEST(TextHelpers, ParsingIgnoresADecimalCommaLocale)
{
    // Whatever the C locale of the process, a dot is the decimal separator.
    const char* italian = std::setlocale(LC_NUMERIC, "it_IT.UTF-8");
    double v = 0;
    // Blanks around the number are accepted by parseDouble.
    EXPECT_TRUE(parseDouble(" 12.5 ", v));
    EXPECT_EQ(v, 12.5);
    // Under a comma locale "12,5" is still refused rather than read as 12.5.
    EXPECT_FALSE(parseDouble("12,5", v));
    EXPECT_FALSE(parseDouble("", v));
    EXPECT_FALSE(parseDouble("abc", v));
    EXPECT_TRUE(parseDouble("+3e-3", v));
    EXPECT_EQ(v, 0.003);
    int i = 0;
    EXPECT_TRUE(parseInt("-42", i));
    EXPECT_EQ(i, -42);
    // A fractional text is refused, not truncated to 4.
    EXPECT_FALSE(parseInt("4.2", i));
    EXPECT_EQ(formatDouble(0.1), "0.1");
    // Small values come out in exponent form, with two exponent digits.
    EXPECT_EQ(formatDouble(-2.5e-7), "-2.5e-07");
    // Resets the numeric locale only if switching to Italian succeeded.
    if (italian)
        std::setlocale(LC_NUMERIC, "C");
}
