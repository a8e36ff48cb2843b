/*
 * Checks the filter for obscene language against words that must pass and words that must be
 * caught. The test looks at the start of a text, bare or after a known prefix, and sees through
 * letter case and simple disguises.
 */
#include "app/censor/Censor.h"

#include <gtest/gtest.h>

#include "app/censor/CensorDictionary.h"

using Common::Utils::Censure::Censor;
using Common::Utils::Censure::CensorDictionary;

namespace {

TEST(Censor, ListsHaveTheirSizes) {
  EXPECT_EQ(CensorDictionary::Pretex().size(), CensorDictionary::kPrefixCount);
  EXPECT_EQ(CensorDictionary::Badwords().size(), CensorDictionary::kRootCount);
}

TEST(Censor, InnocentWordsPass) {
  // Some of these begin like a caught word, as сукно does like сука, and must still pass. An empty
  // text passes too.
  for (const char* text : {"", "привет", "Мама", "собака", "небо", "сукно", "учеба", "хорошо", "hello", "Shine",
                           "mandarin", "Маша и медведь"})
    EXPECT_FALSE(Censor::ContainsObsceneLanguage(text)) << text;
}

TEST(Censor, RootsMatchAtTheStartBareOrAfterAPrefixInAnyCaseAndDisguise) {
  // The disguises are Latin letters that look like Cyrillic ones, spaces between letters, 6 for б
  // and $ for s.
  for (const char* text : {"хуй", "ХУЙ", "Пиздец", "сука", "заебись", "ОТЪЕБИСЬ", "x y й", "п и з д а", "6ля",
                           "FUCK you", "$hit", "подъёбывать"})
    EXPECT_TRUE(Censor::ContainsObsceneLanguage(text)) << text;
}

TEST(Censor, OnlyTheStartOfTheTextIsTested) {
  // сука is caught when it stands alone, but as the last word here it passes.
  EXPECT_FALSE(Censor::ContainsObsceneLanguage("ну ты и сука"));
  EXPECT_FALSE(Censor::ContainsObsceneLanguage("what the fuck"));
}

}  // namespace
