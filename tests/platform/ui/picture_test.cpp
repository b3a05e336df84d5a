// The picture formatter over every picture the screens and reports use, and
// the editing template the form reader types into.
#include "platform/ui/picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tlr::ui {
namespace {

using xbase::Date;
using xbase::Value;

// One row of the table below. The expected text is compared exactly, blanks included, since the
// width of the result is part of what a picture promises.
struct Case {
  Value value;
  std::string picture;
  std::string expected;
};

// Width and decimals show where a picture has no template: num(12.5, 6, 1) under "@Z" fills six
// places, while num(12), with width 0, comes out ten wide under "@B".
Value num(double v, int width = 0, int decimals = 0) {
  return Value::number(v, width, decimals);
}

// Puts the shared date settings back when the scope ends, even if an assertion leaves the test
// early. Without it a style set here would leak into later tests. It must be a named local, as a
// temporary would restore at once.
class DateStyleGuard {
 public:
  DateStyleGuard() : saved_(xbase::dateSettings()) {}
  ~DateStyleGuard() { xbase::dateSettings() = saved_; }

 private:
  // A copy, not a reference: a reference would follow the changes and leave nothing to restore.
  xbase::DateSettings saved_;
};

// A number keeps the width of its template, and one that does not fit becomes asterisks across the
// full width, with any percent sign covered too: 100 in "99%" gives "***". A minus sign uses up a
// place, so -5 fits "99" but -10 does not. Separators with no digit before them turn blank, as 999
// in "9,999" gives "  999".
TEST(PictureTest, EveryPictureInUseFormatsAsExpected) {
  // The X templates run both longer and shorter than their texts, to check padding and cutting:
  // fifteen places keep only "Somerset County" of the longer name.
  const std::string x25(25, 'X');
  const std::string x15(15, 'X');
  const std::string x20(20, 'X');
  const std::string postcode = "@! " + std::string(10, 'X');
  const std::string email = "@S35 " + std::string(50, 'X');
  // Fifty different characters, so a cut at the wrong place shows. The email picture has fifty
  // places too, but @S35 limits what is shown to the first 35.
  const std::string fifty = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWX";

  // Rounding must follow the decimal figure: 1.005 is stored in binary as slightly less, yet has
  // to give 1.01. @Z looks at the rounded figure, so 0.4 in "99" is blank. Brackets add one place
  // to the template, left blank for positive numbers: -0.25 in "@) 99.99" fills six places as
  // "(0.25)", while -12.5 would need seven and overflows. With ")" the opening bracket sits
  // against the digits; with "(" it stays at the left edge.
  const std::vector<Case> cases = {
      // Plain number templates: right-aligned, rounded half away from zero.
      {num(5), "9", "5"},
      {num(0), "9", "0"},
      {num(12), "9", "*"},
      {num(1234), "9,999", "1,234"},
      {num(5), "9,999", "    5"},
      {num(999), "9,999", "  999"},
      {num(12345), "9,999", "*****"},
      {num(-123), "9,999", " -123"},
      {num(-1234), "9,999", "*****"},
      {num(0), "9,999", "    0"},
      {num(1234.56), "9,999.9", "1,234.6"},
      {num(0.05), "9,999.9", "    0.1"},
      {num(1234.565), "9,999.99", "1,234.57"},
      {num(2.25), "9.9", "2.3"},
      {num(9.96), "9.9", "***"},
      {num(1.005), "9.99", "1.01"},
      {num(7), "99", " 7"},
      {num(100), "99", "**"},
      {num(-5), "99", "-5"},
      {num(-10), "99", "**"},
      {num(50), "99%", "50%"},
      {num(100), "99%", "***"},
      {num(12345), "99,999", "12,345"},
      {num(999), "99,999", "   999"},
      {num(1000), "99,999", " 1,000"},
      {num(1234.5), "99,999.9", " 1,234.5"},
      {num(0), "99,999.99", "     0.00"},
      {num(14.25), "99.9", "14.3"},
      {num(0.4), "99.9", " 0.4"},
      {num(33.333), "99.9%", "33.3%"},
      {num(14.3), "99.99", "14.30"},
      {num(9.5), "99.99", " 9.50"},
      {num(123), "999", "123"},
      {num(1000), "999", "***"},
      {num(0), "999", "  0"},
      {num(-12), "999", "-12"},
      {num(2.5), "999", "  3"},
      {num(-2.5), "999", " -3"},
      {num(100), "999%", "100%"},
      {num(123456), "999,999", "123,456"},
      {num(1234), "999,999", "  1,234"},
      {num(1234567), "999,999", "*******"},
      {num(12.34), "999.9", " 12.3"},
      {num(100), "999.9%", "100.0%"},
      {num(1.235), "999.99", "  1.24"},
      {num(12.5), "999.99%", " 12.50%"},
      {num(2024), "9999", "2024"},
      {num(12.25), "9999.9", "  12.3"},
      {num(99.999), "9999.99", " 100.00"},
      {num(54321), "99999", "54321"},
      {num(4321.06), "99999.9", " 4321.1"},
      {num(55.55), "99999.9%", "   55.6%"},
      {num(0.125), "99999.99", "    0.13"},
      {num(999999), "999999", "999999"},
      // Blank zero.
      {num(0), "@Z 9", " "},
      {num(3), "@Z 9", "3"},
      {num(0), "@Z 9,999", "     "},
      {num(1234), "@Z 9,999", "1,234"},
      {num(1234567.8), "@Z 9,999,999.9", "1,234,567.8"},
      {num(12.34), "@Z 9,999,999.9", "       12.3"},
      {num(0), "@Z 9,999,999.9", "           "},
      {num(0), "@Z 99", "  "},
      {num(0.4), "@Z 99", "  "},
      {num(7), "@Z 99", " 7"},
      {num(0), "@Z 99%", "   "},
      {num(5), "@Z 99%", " 5%"},
      {num(0), "@Z 99,999", "      "},
      {num(20000), "@Z 99,999", "20,000"},
      {num(0), "@Z 99.9", "    "},
      {num(4.44), "@Z 99.9", " 4.4"},
      {num(0), "@Z 99.9%", "     "},
      {num(66.66), "@Z 99.9%", "66.7%"},
      {num(0), "@Z 999", "   "},
      {num(42), "@Z 999", " 42"},
      {num(0), "@Z 999%", "    "},
      {num(33.5), "@Z 999%", " 34%"},
      {num(0), "@Z 999,999", "       "},
      {num(1001), "@Z 999,999", "  1,001"},
      {num(0), "@Z 999,999,999", "           "},
      {num(123456789), "@Z 999,999,999", "123,456,789"},
      {num(0), "@Z 999.9", "     "},
      {num(999.95), "@Z 999.9", "*****"},
      {num(0), "@Z 999.9%", "      "},
      {num(12.25), "@Z 999.9%", " 12.3%"},
      {num(0), "@Z 999.99", "      "},
      {num(-1.5), "@Z 999.99", " -1.50"},
      {num(0), "@Z 9999", "    "},
      {num(1999), "@Z 9999", "1999"},
      {num(0), "@Z 9999%", "     "},
      {num(150), "@Z 9999%", " 150%"},
      {num(0), "@Z 9999.9", "      "},
      {num(0), "@Z 9999.99", "       "},
      {num(0), "@Z 99999", "     "},
      {num(12345), "@Z 99999", "12345"},
      // Negatives in brackets: one place wider so the columns stay aligned.
      {num(-12.34), "@Z) 9999.9%", " (12.3%)"},
      {num(25), "@Z) 9999.9%", "  25.0% "},
      {num(0), "@Z) 9999.9%", "        "},
      {num(-12345), "@Z) 9999.9%", "******* "},
      {num(-0.25), "@) 99.99", "(0.25)"},
      {num(1.5), "@) 99.99", " 1.50 "},
      {num(-12.5), "@) 99.99", "***** "},
      {num(-5), "@( 9999", "(  5)"},
      // Left-justified.
      {num(12), "@B 9,999", "12   "},
      {num(0), "@B 9,999", "0    "},
      {num(5), "@B 99", "5 "},
      {num(1234), "@B 99,999", "1,234 "},
      {num(5, 3), "@B", "5  "},
      {num(12), "@B", "12        "},
      {num(50), "@BZ 999%", "50% "},
      {num(0), "@BZ 999%", "    "},
      {num(0, 4), "@BZ", "    "},
      {num(7, 4), "@BZ", "7   "},
      // Function letters alone use the number's own width and decimals.
      {num(0, 5), "@Z", "     "},
      {num(12.5, 6, 1), "@Z", "  12.5"},
      {num(5, 3), "", "  5"},
      {num(123.4), "@S6 999.99", "123.40"},
      {num(12345.6), "@S9 99,999.99", "12,345.60"},
      // Texts.
      {Value::text("ABC"), "@S", "ABC"},
      {Value::text(fifty), "@S40", fifty.substr(0, 40)},
      {Value::text(fifty), email, fifty.substr(0, 35)},
      {Value::text("report1 "), "@! NNNNNNNN", "REPORT1 "},
      {Value::text("smith"), "@!", "SMITH"},
      {Value::text("ab1 2cd"), "@! ", "AB1 2CD"},
      {Value::text("ab1 2cd"), postcode, "AB1 2CD   "},
      {Value::text("1 High Street"), x25, "1 High Street            "},
      {Value::text("Somerset County Council"), x15, "Somerset County"},
      {Value::text("01234 567890"), x20, "01234 567890        "},
      {Value::text("1234"), "@R 99-99", "12-34"},
      {Value::text("12x34"), "99-99", "12-34"},
      {Value::text("  "), "@!", "  "},
      // Logicals.
      {Value::logical(true), "Y", "Y"},
      {Value::logical(false), "Y", "N"},
      {Value::logical(true), "", "T"},
      {Value::logical(false), "L", "F"},
  };
  // The picture is added to the failure message because all cases share this one assertion, and
  // the line number alone would not tell which row failed.
  for (const Case& c : cases) {
    EXPECT_EQ(transform(c.value, c.picture), c.expected) << "picture \"" << c.picture << "\"";
  }
}

TEST(PictureTest, DatesFollowTheCurrentStyle) {
  DateStyleGuard guard;
  // Day 9 and month 5 could each be either, so a style that swaps them gives a different but
  // believable text, which the exact comparison catches.
  const Value day = Value::date(Date::fromYmd(2026, 5, 9));
  xbase::dateSettings().style = xbase::DateStyle::DayMonthYearSlash;
  EXPECT_EQ(transform(day, "@D"), "09/05/2026");
  EXPECT_EQ(transform(day, ""), "09/05/2026");
  xbase::dateSettings().style = xbase::DateStyle::YearMonthDayDot;
  EXPECT_EQ(transform(day, "@D"), "2026.05.09");
  xbase::dateSettings().style = xbase::DateStyle::MonthDayYearDash;
  EXPECT_EQ(transform(day, "@D"), "05-09-2026");
  // An empty date keeps the separators of the style in force, here still the dashes set above,
  // with blanks for the digits.
  EXPECT_EQ(transform(Value::date(Date()), "@D"), "  -  -    ");
}

TEST(PictureTest, ParsesFunctionsAndTemplate) {
  // Function letters run from the @ to the first blank and the rest is the mask. The ")" sets both
  // bracket flags: brackets for negatives, and the opening one close to the digits.
  const Picture p = Picture::parse("@BZ) 999%");
  EXPECT_TRUE(p.leftJustify);
  EXPECT_TRUE(p.blankZero);
  EXPECT_TRUE(p.bracketNegative);
  EXPECT_TRUE(p.bracketTight);
  EXPECT_EQ(p.mask, "999%");
  // Digits after S belong to the function as its width and do not reach the mask.
  const Picture s = Picture::parse("@S35 XXX");
  EXPECT_EQ(s.scrollWidth, 35);
  EXPECT_EQ(s.mask, "XXX");
  // With no blank after the functions there is no template, so the mask is empty. A picture
  // without @, as in the last check, is all mask.
  const Picture k = Picture::parse("@K!");
  EXPECT_TRUE(k.clearOnFirstKey);
  EXPECT_TRUE(k.upper);
  EXPECT_EQ(k.mask, "");
  EXPECT_EQ(Picture::parse("99.99").mask, "99.99");
}

// --- Editing ---------------------------------------------------------------

void typeText(EditBuffer& buffer, std::string_view keys, bool insert = false) {
  // The result of type() is ignored on purpose: a refused key is skipped and the next is tried, as
  // when someone types on a form.
  for (const char c : keys) buffer.type(c, insert);
}

// A digit typed before any cursor movement replaces the whole number: 5 over " 12" gives 5, not 52
// or 512. The new value keeps the width of 3 that the old one came with.
TEST(EditBufferTest, FirstDigitTypedIntoANumberStartsItAfresh) {
  EditBuffer buffer(num(12, 3), "999");
  EXPECT_EQ(buffer.text(), " 12");
  typeText(buffer, "5");
  EXPECT_TRUE(buffer.changed());
  EXPECT_EQ(buffer.value().asNumber(), 5);
  EXPECT_EQ(buffer.value().asNumberWithFormat().width, 3);
}

TEST(EditBufferTest, DecimalPointAlignsTheWholePart) {
  EditBuffer buffer(num(12.5, 4, 1), "99.9");
  // The 3 clears the field and starts at the left. The point then moves it up against the decimal
  // position, so the 7 falls in the tenths and the text reads " 3.7".
  typeText(buffer, "3.7");
  EXPECT_EQ(buffer.text(), " 3.7");
  EXPECT_DOUBLE_EQ(buffer.value().asNumber(), 3.7);
}

TEST(EditBufferTest, NumbersTakeASignAndSkipSeparators) {
  EditBuffer negative(num(0), "999");
  typeText(negative, "-5");
  EXPECT_EQ(negative.value().asNumber(), -5);

  EditBuffer grouped(num(0), "99,999");
  // Five keys fill six places because the cursor steps over the comma. filledLast() reports that
  // the final place has been typed.
  typeText(grouped, "12345");
  EXPECT_EQ(grouped.value().asNumber(), 12345);
  EXPECT_TRUE(grouped.filledLast());

  EditBuffer letters(num(7), "99");
  // A refused key must change nothing. The clearing done by a first digit happens only for a key
  // that is accepted, so the 7 survives.
  EXPECT_FALSE(letters.type('a', false));
  EXPECT_EQ(letters.value().asNumber(), 7);
}

TEST(EditBufferTest, MovingFirstKeepsTheNumberForOvertyping) {
  EditBuffer buffer(num(123), "999");
  // Moving the cursor first cancels the fresh start, so 9 replaces just the second digit and 123
  // becomes 193.
  buffer.right();
  typeText(buffer, "9");
  EXPECT_EQ(buffer.value().asNumber(), 193);
}

TEST(EditBufferTest, BlankZeroNumberEditsFromBlanks) {
  // While editing, the number stays right-aligned even under @B, which affects only transform().
  EditBuffer buffer(num(0, 2), "@B 99");
  EXPECT_EQ(buffer.text(), " 0");
  EditBuffer blank(num(0, 3), "@Z 999");
  // @Z shows a zero as blanks in the editor as well, and an all-blank number reads back as 0.
  EXPECT_EQ(blank.text(), "   ");
  EXPECT_EQ(blank.value().asNumber(), 0);
}

TEST(EditBufferTest, DatesAreTypedInTheCurrentStyle) {
  DateStyleGuard guard;
  xbase::dateSettings().style = xbase::DateStyle::DayMonthYearSlash;
  EditBuffer buffer(Value::date(Date()), "@D");
  EXPECT_EQ(buffer.text(), "  /  /    ");
  // Eight digits fill ten places, as the cursor passes over both separators.
  typeText(buffer, "09052026");
  EXPECT_EQ(buffer.text(), "09/05/2026");
  EXPECT_TRUE(buffer.isValid());
  EXPECT_EQ(buffer.value().asDate(), Date::fromYmd(2026, 5, 9));
  EXPECT_TRUE(buffer.filledLast());

  EditBuffer wrong(Value::date(Date()), "");
  // Typing checks single characters, not the whole date. 31 April can therefore be entered in
  // full, and only isValid() reports it, so callers have to ask before they use the value.
  typeText(wrong, "31042026");
  EXPECT_FALSE(wrong.isValid());
  EXPECT_FALSE(wrong.type('x', false));
}

TEST(EditBufferTest, LogicalsTakeYesAndNo) {
  // The picture decides the letters shown: Y or N under "Y", T or F under an empty picture. Either
  // way y and n are understood, so 'n' below turns T into F.
  EditBuffer yesNo(Value::logical(false), "Y");
  EXPECT_EQ(yesNo.text(), "N");
  EXPECT_FALSE(yesNo.type('x', false));
  EXPECT_TRUE(yesNo.type('y', false));
  EXPECT_EQ(yesNo.text(), "Y");
  EXPECT_TRUE(yesNo.value().asLogical());

  EditBuffer trueFalse(Value::logical(true), "");
  trueFalse.type('n', false);
  EXPECT_EQ(trueFalse.text(), "F");
  EXPECT_FALSE(trueFalse.value().asLogical());
}

TEST(EditBufferTest, TemplatesLimitWhatEachPlaceTakes) {
  EditBuffer name(Value::text("        "), "@! NNNNNNNN");
  // N takes letters and digits. The dash is refused without moving the cursor, so the b goes into
  // the second place, and ! makes the letters capitals.
  typeText(name, "a-b1");
  EXPECT_EQ(name.text(), "AB1     ");
  EXPECT_EQ(name.value().asText(), "AB1     ");

  EditBuffer capitals(Value::text("     "), "@!");
  // Without a template any place takes a blank, and the value keeps its original five characters.
  typeText(capitals, "jo e");
  EXPECT_EQ(capitals.value().asText(), "JO E ");

  EditBuffer digits(Value::text("    "), "99AA");
  // The first two places want digits and the last two letters: 'a' is refused at the second place,
  // then 2, b and c fit. No ! means the case stays as typed.
  typeText(digits, "1a2bc");
  EXPECT_EQ(digits.text(), "12bc");
}

TEST(EditBufferTest, InsertedLiteralsAreNotStored) {
  // With @R the dash is only on display. Typing steps over it and value() leaves it out, so a
  // four-character text stays four long.
  EditBuffer buffer(Value::text("1234"), "@R 99-99");
  EXPECT_EQ(buffer.text(), "12-34");
  typeText(buffer, "5678");
  EXPECT_EQ(buffer.text(), "56-78");
  EXPECT_EQ(buffer.value().asText(), "5678");
}

TEST(EditBufferTest, InsertDeleteAndBackspaceShiftTheText) {
  // The length is fixed at five throughout: inserting pushes the last character off the end, and
  // deleting brings a blank in there.
  EditBuffer buffer(Value::text("ABCD "), "");
  buffer.type('X', true);
  EXPECT_EQ(buffer.text(), "XABCD");
  // The insert left the cursor on A, which goes. Backspace then removes the X before it, leaving
  // "BCD  " with the cursor at 0.
  buffer.deleteChar();
  EXPECT_EQ(buffer.text(), "XBCD ");
  buffer.backspace();
  EXPECT_EQ(buffer.text(), "BCD  ");
  // Goes to the place after the last character that is not blank, not to the end of the field.
  buffer.end();
  EXPECT_EQ(buffer.cursor(), 3);
  buffer.home();
  buffer.clearToEnd();
  EXPECT_EQ(buffer.value().asText(), "     ");
}

// Unlike numbers, texts are overtyped in place by the first key. @K makes that key clear the old
// text, leaving blanks up to the full length.
TEST(EditBufferTest, ClearOnFirstKeyOnlyWhenAsked) {
  EditBuffer keep(Value::text("ABC"), "");
  keep.type('x', false);
  EXPECT_EQ(keep.text(), "xBC");
  EditBuffer fresh(Value::text("ABC"), "@K");
  fresh.type('x', false);
  EXPECT_EQ(fresh.text(), "x  ");
}

TEST(EditBufferTest, ScrollingWindowFollowsTheCursor) {
  EditBuffer buffer(Value::text(std::string(50, ' ')), "@S35 " + std::string(50, 'X'));
  EXPECT_EQ(buffer.windowWidth(), 35);
  // The cursor stands at 40, counted from 0. A window of 35 must include it, so it starts at 6 and
  // covers places 6 to 40. Only the view scrolls; the value remains fifty long.
  typeText(buffer, std::string(40, 'a'));
  EXPECT_EQ(buffer.cursor(), 40);
  EXPECT_EQ(buffer.windowStart(), 6);
  EXPECT_EQ(buffer.visibleText().size(), 35u);
  buffer.home();
  EXPECT_EQ(buffer.windowStart(), 0);
  EXPECT_EQ(buffer.value().asText().size(), 50u);
}

TEST(EditBufferTest, ShorterTemplateKeepsTheValueLength) {
  // Four places can be edited, but the value had eight characters. What the template cannot hold
  // is replaced by blanks, so the stored length does not shrink.
  EditBuffer buffer(Value::text("SW1A 1AA"), "@! XXXX");
  EXPECT_EQ(buffer.size(), 4);
  EXPECT_EQ(buffer.value().asText(), "SW1A    ");
}

// A figure too wide for its picture keeps the picture's width by giving up
// decimals; one that fits is shown exactly as transform() shows it.
TEST(TransformFittingTest, GivesUpDecimalsBeforeItGivesUpTheFigure) {
  // Hides the outer Case inside this test; the value is a plain double here and is made into a
  // Value at each call.
  struct Case {
    double value;
    const char* picture;
    const char* shown;
  };
  // 99.96 fits "99.9" only until it is rounded to 100.0, so it too loses its decimal. 1234.5 in
  // five places gives up both decimals and rounds to " 1235". 123456 needs six digits, so nothing
  // is left to give up and asterisks remain.
  const Case cases[] = {
      {99.9, "99.9", "99.9"},     {100, "99.9", " 100"},      {99.96, "99.9", " 100"},
      {125, "99.99", "125.0"},    {1234.5, "99.99", " 1235"}, {123456, "99.99", "*****"},
      {100, "@Z 99.9%", " 100%"}, {0, "@Z 99.9%", "     "},   {12345.678, "9,999.99", "12,345.7"},
      {-100, "99.9", "-100"},     {5, "999", "  5"},          {1000, "999", "***"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(transformFitting(Value::number(c.value), c.picture), c.shown)
        << c.value << " in " << c.picture;
    EXPECT_EQ(transformFitting(Value::number(c.value), c.picture).size(),
              transform(Value::number(c.value), c.picture).size());
  }
  // Each decimal given up becomes a whole place, so the length stays the same. When the last
  // decimal goes its point becomes a digit place as well: "99.9%" turns into "9999%". A mask
  // without decimals comes back unchanged.
  EXPECT_EQ(oneDecimalFewer("99.99"), "999.9");
  EXPECT_EQ(oneDecimalFewer("99.9%"), "9999%");
  EXPECT_EQ(oneDecimalFewer("999"), "999");
}

}  // namespace
}  // namespace tlr::ui
