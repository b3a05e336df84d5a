// Every figure column of the statistics browses fed a value above the
// largest its picture holds: the figure shows whole (no asterisks, no digit
// lost, only decimals given up) and right-aligned in the column's cells, so
// the columns after it stay in place.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kit/text_layout.h"
#include "platform/ui/picture.h"
#include "screens/make_browse.h"

namespace tlr::test {
namespace {

using xbase::Value;

// The largest number a picture's digit places hold ("999.99" -> 999.99).
double largestOf(std::string_view picture) {
  const std::size_t blank = picture.find(' ');
  const std::string_view mask = picture.starts_with('@') && blank != std::string_view::npos
                                    ? picture.substr(blank + 1)
                                    : picture;
  std::string digits;
  for (const char c : mask) {
    if (c == '9' || c == '#' || c == '.') digits += c == '#' ? '9' : c;
  }
  return digits.empty() ? 0 : std::stod(digits);
}

TEST(FigureColumns, EveryDecimalFigureAboveItsPictureShowsWholeAndAligned) {
  int fed = 0;
  for (const screens::BrowseLayout& layout : screens::browseLayouts()) {
    for (const auto& columns : {layout.columns, layout.wicketsFirst}) {
      for (const screens::StatsColumn& column : columns) {
        if (column.picture.find('.') == std::string_view::npos) continue;
        SCOPED_TRACE(std::string(layout.job) + " " + std::string(layout.report) + " \"" +
                     std::string(column.heading) + "\" " + std::string(column.picture));
        // Ten times the largest, and its negative where the figure can fall
        // below 0 (the MVP points).
        for (const double value :
             {largestOf(column.picture) * 10 + 7, -largestOf(column.picture)}) {
          const std::string shown = screens::cellText(column, Value::number(value));
          ++fed;
          EXPECT_EQ(shown.size(), static_cast<std::size_t>(column.width)) << shown;
          EXPECT_EQ(shown.find('*'), std::string::npos) << value << " -> " << shown;
          // Right-aligned: the figure ends in the column's last cell.
          EXPECT_NE(shown.back(), ' ') << value << " -> \"" << shown << "\"";
          // Whole: no digit of the whole part lost.
          const std::string figure = kit::trimmed(shown);
          const std::string digitsOnly = figure.substr(0, figure.find_first_of(".%"));
          EXPECT_NEAR(std::stod(digitsOnly), std::trunc(value), 1.0) << shown;
        }
      }
    }
  }
  EXPECT_GT(fed, 20);
}

}  // namespace
}  // namespace tlr::test
