// storedNumber: what a numeric field reads back once a number is written,
// worked out without writing it, is what writing and reading gives.
// isEncodedNumber: bytes it takes as they stand are what writing the number
// they read as writes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/dbf/field_codec.h"

namespace tlr::dbf {
namespace {

// Compares the number codec with itself from two sides. For numbers, encodeNumber followed by
// parseNumber is the reference: storedNumber must predict its result without writing, and
// isEncodedNumber may accept only bytes that this round trip reproduces. Chosen edge values are
// backed by sweeps of figures and by trying each short string over a small alphabet. The last test
// checks encodeField against literal bytes for text, number, date and logical fields.
double writtenAndRead(double value, const FieldDef& field) {
  std::string bytes(static_cast<std::size_t>(field.width), ' ');
  encodeNumber(value, field, bytes.data());
  return parseNumber(bytes);
}

// Compares the sign bit as well, because -0.0 == 0.0 would hide a lost sign. A NaN on either side
// fails the check, since NaN equals nothing, so even for NaN or infinite input the field has to
// read back as a number.
void expectSame(double value, const FieldDef& field) {
  const double expected = writtenAndRead(value, field);
  const double got = storedNumber(value, field);
  EXPECT_TRUE(got == expected && std::signbit(got) == std::signbit(expected))
      << value << " in N(" << field.width << "," << field.decimals << "): " << got << " not "
      << expected;
}

// Mixes roomy and tight fields. In N(4,3) the point and three decimals take all four columns,
// leaving none for a sign or a leading digit, so many of the figures below overflow it.
const std::vector<FieldDef> kFields{
    {"A", 'N', 3, 0}, {"B", 'N', 4, 0}, {"C", 'N', 6, 2}, {"D", 'N', 5, 2},  {"E", 'N', 7, 1},
    {"F", 'N', 8, 3}, {"G", 'N', 4, 3}, {"H", 'N', 2, 0}, {"I", 'N', 19, 9}, {"J", 'F', 10, 4}};

TEST(StoredNumber, EdgesReadBackAsWritten) {
  const double inf = std::numeric_limits<double>::infinity();
  // Holds both zeros, values at or near a rounding tie such as 0.005 and 2.675, values that round
  // up into another digit such as 999.995, and magnitudes too wide for the fields.
  const std::vector<double> values{
      0.0,      -0.0, 1.0,  -1.0,  0.005,    -0.005,  0.004999, 2.005,  2.675,     1.0 / 3,
      -2.0 / 3, 0.5,  -0.5, 0.25,  99.995,   999.995, 9999.5,   -999.5, 12345.678, 1e6,
      -1e6,     1e15, 1e16, -1e17, 0.123456, 0.0001,  -0.0001,  inf,    -inf,      std::nan("")};
  for (const FieldDef& field : kFields) {
    for (const double value : values) expectSame(value, field);
  }
}

TEST(StoredNumber, ASweepOfFiguresReadsBackAsWritten) {
  // Figures as the walks make them: sums, averages and rates.
  for (const FieldDef& field : kFields) {
    for (int n = -3000; n <= 3000; ++n) {
      expectSame(n / 7.0, field);
      expectSame(n * 0.01, field);
      // Adding 0.005 to a multiple of 1.37 lands close to a tie at two decimals, where predicted
      // and written rounding are likeliest to part.
      expectSame(n * 1.37 + 0.005, field);
      expectSame(std::sqrt(std::abs(n) * 3.1), field);
    }
  }
}

// The bytes of the number they read as, written again into the field.
std::string rewritten(std::string_view bytes, const FieldDef& field) {
  std::string out(static_cast<std::size_t>(field.width), ' ');
  encodeNumber(parseNumber(bytes), field, out.data());
  return out;
}

TEST(EncodedNumber, TakesOnlyBytesThatWritingTheirNumberWrites) {
  struct Case {
    std::string bytes;
    FieldDef field;
    bool taken;
  };
  const FieldDef n62{"C", 'N', 6, 2}, n30{"A", 'N', 3, 0}, n40{"B", 'N', 4, 0};
  // A refused string may still read as a valid number: "012.50" reads 12.5, but writing that gives
  // " 12.50", so the bytes do not stand. The last case has well-formed digits and is refused for
  // its field type alone.
  const std::vector<Case> cases{
      {" 12.50", n62, true},  {"  0.50", n62, true},  {" -0.50", n62, true},
      {"999.99", n62, true},  {"  0.00", n62, true},  {"012.50", n62, false},
      {"   .50", n62, false}, {" -0.00", n62, false}, {"  12.5", n62, false},
      {"12.50 ", n62, false}, {"      ", n62, false}, {" 1e+01", n62, false},
      {"  0", n30, true},     {"-12", n30, true},     {" -0", n30, false},
      {"007", n30, false},    {" 5 ", n30, false},    {"  +5", n40, false},
      {"   ", n30, false},    {"12.", n30, false},    {" 12.50", {"T", 'C', 6, 0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isEncodedNumber(c.bytes, c.field), c.taken) << "\"" << c.bytes << "\"";
    if (c.taken) {
      EXPECT_EQ(rewritten(c.bytes, c.field), c.bytes);
    }
  }
}

TEST(EncodedNumber, EveryShortByteStringTakenIsWrittenAgainAsItStands) {
  const std::string alphabet = " -0159.";
  for (const FieldDef& field : {FieldDef{"A", 'N', 3, 0}, FieldDef{"B", 'N', 4, 1},
                                FieldDef{"C", 'N', 5, 2}, FieldDef{"D", 'F', 4, 0}}) {
    const auto width = static_cast<std::size_t>(field.width);
    std::size_t combinations = 1;
    // Seven characters give 343 strings for width 3, 2401 for width 4 and 16807 for width 5, few
    // enough to try them all.
    for (std::size_t i = 0; i < width; ++i) combinations *= alphabet.size();
    int taken = 0;
    for (std::size_t n = 0; n < combinations; ++n) {
      std::string bytes;
      // Reads n as a base-7 number, lowest digit first, each digit picking a character. With width
      // 3, n = 8 gives digits 1, 1, 0 and so "-- ".
      for (std::size_t i = 0, rest = n; i < width; ++i, rest /= alphabet.size())
        bytes += alphabet[rest % alphabet.size()];
      if (!isEncodedNumber(bytes, field)) continue;
      ++taken;
      EXPECT_EQ(rewritten(bytes, field), bytes) << "\"" << bytes << "\"";
    }
    // Without this, a function that refused everything would pass the loop above.
    EXPECT_GT(taken, 0);
  }
  // And what encodeNumber writes for the walks' figures is taken.
  for (const FieldDef& field : kFields) {
    int taken = 0;
    for (int n = -3000; n <= 3000; ++n) {
      std::string bytes(static_cast<std::size_t>(field.width), ' ');
      encodeNumber(n * 0.01, field, bytes.data());
      if (!isEncodedNumber(bytes, field)) continue;
      ++taken;
      EXPECT_EQ(rewritten(bytes, field), bytes);
    }
    // Every one of them fits N(6,2) as its digits stand.
    if (field.width == 6 && field.decimals == 2) {
      EXPECT_EQ(taken, 6001);
    }
  }
}

// encodeField: the bytes a value is stored as in a field of each type.
struct EncodeCase {
  FieldDef field;
  Value value;
  std::string expected;
};

TEST(EncodeField, StoresEachValueAsItsFieldTakesIt) {
  // Numbers put into a text field lose their leading blanks and start at the left, as "-17   "
  // shows, while in a number field they stand at the right. Memo text is cut to the width like
  // plain text.
  const std::vector<EncodeCase> cases{
      {{"T", 'C', 5, 0}, Value::text("abc"), "abc  "},
      {{"T", 'C', 5, 0}, Value::text("abcdefg"), "abcde"},
      {{"T", 'C', 5, 0}, Value::text(""), "     "},
      {{"T", 'C', 5, 0}, Value::text("abcde"), "abcde"},
      {{"T", 'C', 3, 0}, Value::text(std::string("\x8E\0\xFF", 3)), std::string("\x8E\0\xFF", 3)},
      {{"T", 'C', 4, 0}, Value::memo("memo text"), "memo"},
      {{"T", 'C', 6, 0}, Value::number(-17, 4, 0), "-17   "},
      {{"T", 'C', 6, 0}, Value::number(3.25, 0, 2), "3.25  "},
      {{"T", 'C', 9, 0}, Value::date(xbase::Date::fromYmd(2001, 2, 3)), "20010203 "},
      {{"T", 'C', 2, 0}, Value::logical(true), "T "},
      {{"T", 'C', 2, 0}, Value(), "  "},
      {{"N", 'N', 5, 1}, Value::text("12.35"), " 12.4"},
      {{"N", 'N', 4, 0}, Value::number(-17), " -17"},
      {{"D", 'D', 8, 0}, Value::text("20010203"), "20010203"},
      {{"D", 'D', 8, 0}, Value::date(xbase::Date()), "        "},
      {{"L", 'L', 1, 0}, Value::text("  y"), "T"},
      {{"L", 'L', 1, 0}, Value::logical(false), "F"},
  };
  for (const EncodeCase& c : cases) {
    // Filled with a byte that no expected result contains, so a column encodeField leaves
    // unwritten shows up in the comparison.
    std::string bytes(static_cast<std::size_t>(c.field.width), '#');
    encodeField(c.value, c.field, bytes.data());
    EXPECT_EQ(bytes, c.expected) << c.field.type << c.field.width << " " << c.value.asText();
  }
}

}  // namespace
}  // namespace tlr::dbf
