#pragma once
// A fixture that runs its tests under it_IT.UTF-8, whose decimal separator is
// a comma, for the C library and for C++ streams alike. Tests skip where the
// locale is not installed (scripts/setup.sh generates it).

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <stdexcept>

class ItalianLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        try {
            italian = std::locale("it_IT.UTF-8");
        } catch (const std::runtime_error&) {
            GTEST_SKIP() << "it_IT.UTF-8 is not installed (scripts/setup.sh generates it)";
        }
        previousGlobal = std::locale::global(italian);
        std::setlocale(LC_ALL, "it_IT.UTF-8");
        active = true;
    }
    void TearDown() override
    {
        if (!active)
            return;
        std::locale::global(previousGlobal);
        std::setlocale(LC_ALL, "C");
    }

    std::locale italian, previousGlobal;
    bool active = false;
};
