/*
 * Draws on an in-memory Screen and reads the cells back. Tests mostly start from known contents,
 * one character everywhere or a pattern that changes from cell to cell, and compare both the cells
 * that should change and those that should stay. Rows and columns count from 0, region bounds are
 * inclusive, and a default Screen has 30 rows of 80 columns, on which many expected numbers rest.
 * A saved region carries its own position, so restore takes no coordinates.
 */
#include "platform/term/screen.h"

#include <gtest/gtest.h>

#include "platform/term/cp437.h"

namespace tlr::term {
namespace {

constexpr Attr kBackground{0x1E};
constexpr Attr kBoxAttr{0x1F};

Screen filledScreen() {
  Screen screen;
  screen.fill(0, 0, screen.rows() - 1, screen.cols() - 1, 'x', kBackground);
  return screen;
}

// A screen whose every cell differs from its neighbours.
Screen patternedScreen() {
  Screen screen;
  for (int r = 0; r < screen.rows(); ++r) {
    for (int c = 0; c < screen.cols(); ++c) {
      // Characters run from 33 to 232 and so fit a byte, while the attribute wraps at 256: cell
      // (0,0) holds 33 with attribute 0, (0,1) holds 34 with 3, (1,0) holds 40 with 13.
      screen.at(r, c) = Cell{static_cast<unsigned char>(33 + (r * 7 + c) % 200),
                             Attr{static_cast<std::uint8_t>((r * 13 + c * 3) % 256)}};
    }
  }
  return screen;
}

TEST(ScreenBox, FrameFillAndShadowLeaveExactlyTheRightCells) {
  Screen screen = filledScreen();
  const int top = 5, left = 10, bottom = 8, right = 20;
  screen.box(top, left, bottom, right, kBoxFrame, kBoxAttr, true);
  screen.shadow(top, left, bottom, right);

  for (int r = 0; r < screen.rows(); ++r) {
    for (int c = 0; c < screen.cols(); ++c) {
      Cell expected{'x', kBackground};
      const bool inBox = r >= top && r <= bottom && c >= left && c <= right;
      if (inBox) {
        std::string part = " ";
        if (r == top)
          part = c == left ? "╒" : c == right ? "╕" : "═";
        else if (r == bottom)
          part = c == left ? "╘" : c == right ? "╛" : "═";
        else if (c == left || c == right)
          part = "│";
        // The drawing character becomes a single code page 437 byte; the cast keeps codes above
        // 127 from turning negative where char is signed.
        expected = Cell{static_cast<unsigned char>(cp437(part)[0]), kBoxAttr};
      } else if ((r == bottom + 1 && c >= left + 2 && c <= right + 2) ||
                 ((c == right + 1 || c == right + 2) && r >= top + 1 && r <= bottom + 1)) {
        // For this box the shadow is row 9 from column 12 to 22, and columns 21 and 22 from row 6
        // to 9.
        expected = Cell{'x', kPlainAttr};  // the shadow keeps the characters
      }
      ASSERT_EQ(screen.at(r, c), expected) << "row " << r << " col " << c << "\n" << screen.dump();
    }
  }
}

TEST(ScreenBox, WithoutFillKeepsTheInside) {
  Screen screen = filledScreen();
  screen.box(2, 2, 6, 9, kBoxFrame, kBoxAttr, false);
  EXPECT_EQ(screen.at(4, 5), (Cell{'x', kBackground}));
  EXPECT_EQ(screen.text(2, 2, 8), cp437("╒══════╕"));
}

TEST(ScreenBox, ShadowAtTheScreenEdgeIsClipped) {
  Screen screen = filledScreen();
  // The box fills the bottom right corner, so its shadow would fall on row 30 and columns 80 and
  // 81, all outside the screen.
  screen.box(25, 70, 29, 79, kBoxFrame, kBoxAttr, true);
  screen.shadow(25, 70, 29, 79);  // nothing below or right of it: nothing happens
  EXPECT_EQ(screen.at(24, 79), (Cell{'x', kBackground}));
  EXPECT_EQ(screen.at(29, 69), (Cell{'x', kBackground}));
}

TEST(ScreenRegion, SaveAndRestoreGiveBackTheExactCells) {
  const Screen original = patternedScreen();
  Screen screen = original;
  const SavedRegion saved = screen.save(3, 4, 12, 50);
  EXPECT_EQ(saved.rows, 10);
  EXPECT_EQ(saved.cols, 47);
  // Overwriting everything makes a cell that restore missed, or one it touched outside the region,
  // stand out.
  screen.fill(0, 0, 29, 79, '#', kBoxAttr);
  screen.restore(saved);
  for (int r = 0; r < 30; ++r) {
    for (int c = 0; c < 80; ++c) {
      const bool inside = r >= 3 && r <= 12 && c >= 4 && c <= 50;
      ASSERT_EQ(screen.at(r, c), inside ? original.at(r, c) : (Cell{'#', kBoxAttr}))
          << r << "," << c;
    }
  }
}

TEST(ScreenRegion, RegionsReachingOffScreenAreClipped) {
  const Screen original = patternedScreen();
  Screen screen = original;
  const SavedRegion saved = screen.save(-2, 75, 40, 90);
  EXPECT_EQ(saved.top, 0);
  // Rows -2 to 40 are cut to 0 to 29, and columns 75 to 90 to 75 to 79, which leaves 30 by 5.
  EXPECT_EQ(saved.rows, 30);
  EXPECT_EQ(saved.cols, 5);
  screen.fill(0, 0, 29, 79, '#', kBoxAttr);
  screen.restore(saved);
  EXPECT_EQ(screen.at(0, 75), original.at(0, 75));
  EXPECT_EQ(screen.at(29, 79), original.at(29, 79));
  EXPECT_EQ(screen.at(29, 74), (Cell{'#', kBoxAttr}));
}

TEST(ScreenRegion, WholeScreenImageRestoresOntoASmallerScreen) {
  Screen big(50, 80);
  big.put(49, 0, "bottom", kBoxAttr);
  big.put(0, 0, "top", kBoxAttr);
  const SavedRegion image = big.saveAll();
  Screen small;
  small.restore(image);  // rows 30-49 do not exist any more
  EXPECT_EQ(small.text(0, 0, 3), "top");
}

TEST(ScreenRecolour, ChangesAttributesOnlyInTheRegion) {
  const Screen original = patternedScreen();
  Screen screen = original;
  screen.recolour(10, 5, 10, 60, Attr{0x30});
  for (int c = 0; c < 80; ++c) {
    EXPECT_EQ(screen.at(10, c).ch, original.at(10, c).ch);
    EXPECT_EQ(screen.at(10, c).attr, c >= 5 && c <= 60 ? Attr{0x30} : original.at(10, c).attr);
  }
  EXPECT_EQ(screen.at(9, 5), original.at(9, 5));
  EXPECT_EQ(screen.at(11, 5), original.at(11, 5));
}

TEST(ScreenPut, CutsTextAtTheEdgesAndReturnsTheNextColumn) {
  Screen screen = filledScreen();
  // The result is 76 + 6 = 82, counted over the whole text although only four letters fit before
  // column 80.
  EXPECT_EQ(screen.put(3, 76, "abcdef", kBoxAttr), 82);
  EXPECT_EQ(screen.text(3, 74, 6), "xxabcd");
  // Starting at -2, the letters a and b are lost and c lands in column 0.
  screen.put(4, -2, "abcdef", kBoxAttr);
  EXPECT_EQ(screen.text(4, 0, 5), "cdefx");
  screen.put(30, 0, "nowhere", kBoxAttr);
  screen.put(-1, 0, "nowhere", kBoxAttr);
  // Row 29 is the nearest to the text put at row 30, so it would show a row number forced into
  // range.
  EXPECT_EQ(screen.text(29), std::string(80, 'x'));
}

}  // namespace
}  // namespace tlr::term
