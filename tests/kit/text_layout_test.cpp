// The text helpers of the screens: a heading fitted around a side's name.
#include "kit/text_layout.h"

#include <gtest/gtest.h>

namespace tlr::kit {
namespace {

TEST(HeadingWithName, OnlyTheNameIsShortenedSoTheWordsAroundItStayWhole) {
  const struct {
    std::string_view name;
    int room;  // the width less the words around the name
    std::string_view heading;
  } cases[] = {
      // Fits: the name as it is (trimmed).
      {" LITTLE SNORING CC ", 80, "ENTER for LITTLE SNORING CC ONLY INNINGS"},
      // Too long with " CRICKET" in it: "<part before> C.C.".
      {"MUCH WITTERING CRICKET CLUB", 20, "ENTER for MUCH WITTERING C.C. ONLY INNINGS"},
      {"Much Wittering Cricket Club", 19, "ENTER for Much Wittering C.C. ONLY INNINGS"},
      // Still too long, or without " CRICKET": cut.
      {"MUCH WITTERING CRICKET CLUB", 10, "ENTER for MUCH WITTE ONLY INNINGS"},
      {"LOWER BRAMBLEWICK ATHLETIC", 21, "ENTER for LOWER BRAMBLEWICK ATH ONLY INNINGS"},
      // No room at all: the words around it are kept whole.
      {"ANYTOWN", 0, "ENTER for  ONLY INNINGS"},
  };
  for (const auto& c : cases) {
    const std::string heading = headingWithName("ENTER for ", c.name, " ONLY INNINGS", c.room + 23);
    EXPECT_EQ(heading, c.heading) << c.name << " in " << c.room;
  }
}

}  // namespace
}  // namespace tlr::kit
