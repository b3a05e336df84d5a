// storedNumber: what a numeric field reads back once a number is written,
// worked out without writing it, is what writing and reading gives.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/dbf/field_codec.h"

namespace tlr::dbf {
namespace {

double writtenAndRead(double value, const FieldDef& field) {
  std::string bytes(static_cast<std::size_t>(field.width), ' ');
  encodeNumber(value, field, bytes.data());
  return parseNumber(bytes);
}

void expectSame(double value, const FieldDef& field) {
  const double expected = writtenAndRead(value, field);
  const double got = storedNumber(value, field);
  EXPECT_TRUE(got == expected && std::signbit(got) == std::signbit(expected))
      << value << " in N(" << field.width << "," << field.decimals << "): " << got << " not "
      << expected;
}

const std::vector<FieldDef> kFields{
    {"A", 'N', 3, 0}, {"B", 'N', 4, 0}, {"C", 'N', 6, 2}, {"D", 'N', 5, 2},  {"E", 'N', 7, 1},
    {"F", 'N', 8, 3}, {"G", 'N', 4, 3}, {"H", 'N', 2, 0}, {"I", 'N', 19, 9}, {"J", 'F', 10, 4}};

TEST(StoredNumber, EdgesReadBackAsWritten) {
  const double inf = std::numeric_limits<double>::infinity();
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
      expectSame(n * 1.37 + 0.005, field);
      expectSame(std::sqrt(std::abs(n) * 3.1), field);
    }
  }
}

}  // namespace
}  // namespace tlr::dbf
