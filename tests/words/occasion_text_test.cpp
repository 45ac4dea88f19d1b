/*
 * The sentences about a yahrzeit, birthday or anniversary are compared word for word, from the
 * title and the origin to the sundown it begins at and the custom it is kept by.
 */
#include <gtest/gtest.h>

#include "engine/conversion.h"
#include "words/occasion_text.h"

namespace tavorin {
namespace {

TEST(OccasionText, Sentences) {
    using enum Occasion;
    EXPECT_EQ(occasionOf(Yahrzeit, "Sarah Levi"), "Yahrzeit of Sarah Levi");
    EXPECT_EQ(occasionOf(Anniversary, "Dan & Ruth"), "Anniversary of Dan & Ruth");
    // After sunset the Hebrew date is the next day's.
    EXPECT_EQ(originSentence(Yahrzeit, {11, 19, 1998}, false, {2, 5759, 30}),
              "Died on November 19, 1998, Heshvan 30, 5759.");
    EXPECT_EQ(originSentence(Birthday, {11, 18, 1998}, true, {2, 5759, 30}),
              "Born on November 18, 1998 after sunset, Heshvan 30, 5759.");
    // Month 7 reads "Adar II" because 5752 is a leap year.
    EXPECT_EQ(originSentence(Anniversary, {3, 20, 1992}, false, {7, 5752, 15}),
              "Married on March 20, 1992, Adar II 15, 5752.");
    // The day begins the evening before, across a month and a year's end.
    struct Case { HebrewDate kept; const char* sentence; };
    // The weekday and date are those of the eve: Tevet 6, 5761 is January 1, 2001, so the sentence
    // says Sunday, December 31, 2000.
    const Case cases[] = {
        {{2, 5760, 30}, "Heshvan 30, 5760 begins at sundown on Monday, November 8, 1999."},
        {{4, 5761, 6},  "Tevet 6, 5761 begins at sundown on Sunday, December 31, 2000."},
        {{6, 5784, 1},  "Adar I 1, 5784 begins at sundown on Friday, February 9, 2024."},
    };
    for (const auto& c : cases) EXPECT_EQ(sundownSentence(keptEntry(c.kept)), c.sentence);
    EXPECT_EQ(customSentence(Yahrzeit, YahrzeitCustom::Hebcal), "Kept by the hebcal custom.");
    EXPECT_EQ(customSentence(Yahrzeit, YahrzeitCustom::Default), "");
    // A birthday gets no custom sentence, even when a custom other than the default is passed.
    EXPECT_EQ(customSentence(Birthday, YahrzeitCustom::BothAdars), "");
}

}  // namespace
}  // namespace tavorin
