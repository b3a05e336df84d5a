// The pure built-in functions that keys, conditions and filters may call.
// None of them changes anything: they read their arguments and, for RECNO()
// and DELETED(), the current record.
#include <algorithm>
#include <cmath>

#include "platform/xbase/expr_nodes.h"

namespace tlr::xbase::detail {
namespace {

// The path through this code starts at findBuiltin(), which turns a name in an expression into its
// kBuiltins entry, and each entry pairs a function with the argument counts it accepts. The
// functions share one shape: they take an array of values already worked out, the count given and
// the evaluation context, and return a new value. They index the array without checking its
// length, so the counts in the table are what keep those reads in range. Type checks and
// conversions go through the textArg(), numberArg(), dateArg(), wholeArg() and lengthArg()
// helpers, which report a mismatch through fail() instead of returning.
const Value& arg(const Value* args, int i) {
  return args[i];
}

// The position is the 0-based array index and the message counts from 1, so index 1 of LEFT reads
// "LEFT() argument 2 must be a number". Being noreturn lets callers end on this call without a
// return value.
[[noreturn]] void wrongType(const char* function, int position, const Value& v,
                            const char* wanted) {
  fail(std::string(function) + "() argument " + std::to_string(position + 1) + " must be a " +
       wanted + ", not a " + typeName(v.type()));
}

// The reference points into the caller's argument array, so a function that alters the text has to
// take a copy first, as UPPER and LOWER do.
const std::string& textArg(const char* function, const Value* args, int i) {
  if (!args[i].isText()) wrongType(function, i, args[i], "text");
  return args[i].asText();
}

// Gives the number together with its width and decimals, which STR, ABS and the pad functions
// need; callers that want only the quantity take .value.
const Number& numberArg(const char* function, const Value* args, int i) {
  if (!args[i].isNumber()) wrongType(function, i, args[i], "number");
  return args[i].asNumberWithFormat();
}

Date dateArg(const char* function, const Value* args, int i) {
  if (!args[i].isDate()) wrongType(function, i, args[i], "date");
  return args[i].asDate();
}

// A count or position argument, cut to a range no text can exceed.
long long wholeArg(const char* function, const Value* args, int i) {
  const double v = numberArg(function, args, i).value;
  // A NaN would pass through the clamp unchanged, and converting it to an integer is undefined, so
  // it is read as 0 here.
  if (std::isnan(v)) return 0;
  const double limit = 1e9;
  // Clamping comes before the cast because a double outside the integer's range cannot be
  // converted. 1e300 becomes 1000000000, still far above the text limit, so length checks still
  // catch it; -2.7 becomes -2.
  return static_cast<long long>(std::trunc(std::clamp(v, -limit, limit)));
}

// For arguments that set the size of a result. Zero and negative counts mean an empty text, so
// SPACE(-3) gives "", while 65536 fails here before any memory is asked for.
std::size_t lengthArg(const char* function, const Value* args, int i) {
  const long long n = wholeArg(function, args, i);
  if (n <= 0) return 0;
  if (static_cast<unsigned long long>(n) > kMaxTextLength) {
    fail(std::string(function) + "() would build a text longer than 65535 characters");
  }
  return static_cast<std::size_t>(n);
}

Value whole(double v) {
  return Value::number(v);
}

// ---------------------------------------------------------------- texts

std::string rtrimmed(const std::string& s) {
  // Only the blank counts as trimmable; tabs and other control characters stay.
  const std::size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

std::string ltrimmed(const std::string& s) {
  const std::size_t start = s.find_first_not_of(' ');
  // The npos test is needed: for an empty or all-blank text, substr(npos) would throw
  // std::out_of_range.
  return start == std::string::npos ? std::string() : s.substr(start);
}

Value fnUpper(const Value* a, int, EvalContext&) {
  std::string s = textArg("UPPER", a, 0);
  for (char& c : s) {
    // The two cases lie 32 apart in ASCII. Bytes outside a-z pass through unchanged, and the
    // length stays the same.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return Value::text(std::move(s));
}

Value fnLower(const Value* a, int, EvalContext&) {
  std::string s = textArg("LOWER", a, 0);
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return Value::text(std::move(s));
}

Value fnAlltrim(const Value* a, int, EvalContext&) {
  return Value::text(ltrimmed(rtrimmed(textArg("ALLTRIM", a, 0))));
}
Value fnTrim(const Value* a, int, EvalContext&) {
  return Value::text(rtrimmed(textArg("TRIM", a, 0)));
}
Value fnRtrim(const Value* a, int, EvalContext&) {
  return Value::text(rtrimmed(textArg("RTRIM", a, 0)));
}
Value fnLtrim(const Value* a, int, EvalContext&) {
  return Value::text(ltrimmed(textArg("LTRIM", a, 0)));
}

// PADR and friends take texts, numbers (without leading blanks) and dates
// (in the current style).
std::string paddable(const char* function, const Value* a) {
  const Value& v = a[0];
  if (v.isText()) return v.asText();
  if (v.isNumber()) return ltrimmed(str(v.asNumberWithFormat()));
  // This text follows the program-wide date style, so the same date pads differently after the
  // style changes; DTOS gives a text that does not depend on it.
  if (v.isDate()) return dtoc(v.asDate());
  wrongType(function, 0, v, "text, number or date");
}

char fillArg(const char* function, const Value* a, int count) {
  // PADL, PADR and PADC take the fill as an optional third argument, of which only the first byte
  // is used. PADL(7, 3, "0") gives "007"; an empty fill text counts as a blank.
  if (count < 3) return ' ';
  const std::string& fill = textArg(function, a, 2);
  return fill.empty() ? ' ' : fill[0];
}

// Says where the fill goes, not where the text ends up: Left puts the fill before the text, as
// PADL does.
enum class Side { Right, Left, Centre };

Value pad(const char* function, const Value* a, int count, Side side) {
  std::string s = paddable(function, a);
  const std::size_t width = lengthArg(function, a, 1);
  const char fill = fillArg(function, a, count);
  if (s.size() >= width) {
    // A text that is too long loses its right end whichever side is padded, so PADL("12345", 3)
    // gives "123".
    s.resize(width);
    return Value::text(std::move(s));
  }
  const std::size_t missing = width - s.size();
  // When centring leaves an odd number of places, the extra one goes after the text: PADC("abc",
  // 6, "*") has 3 missing, 1 before and 2 after, giving "*abc**".
  const std::size_t before =
      side == Side::Left ? missing : (side == Side::Centre ? missing / 2 : 0);
  std::string out(before, fill);
  out += s;
  out.append(missing - before, fill);
  return Value::text(std::move(out));
}

Value fnPadr(const Value* a, int n, EvalContext&) {
  return pad("PADR", a, n, Side::Right);
}
Value fnPadl(const Value* a, int n, EvalContext&) {
  return pad("PADL", a, n, Side::Left);
}
Value fnPadc(const Value* a, int n, EvalContext&) {
  return pad("PADC", a, n, Side::Centre);
}

// SUBSTR(text, start [, count]): start counts from 1; a negative start
// counts from the end; start 0 is read as 1.
Value fnSubstr(const Value* a, int count, EvalContext&) {
  const std::string& s = textArg("SUBSTR", a, 0);
  const long long size = static_cast<long long>(s.size());
  long long start = wholeArg("SUBSTR", a, 1);
  // Turns the start into a 0-based offset. In "ABCDE", -2 becomes 5 - 2 = 3 and yields "DE"; -9
  // would fall before the text and is held at 0.
  if (start < 0)
    start = std::max(0LL, size + start);
  else if (start > 0)
    start -= 1;
  // Covers a start past the end and also an empty text, where even offset 0 has nothing to read.
  if (start >= size) return Value::text({});
  long long length = size - start;
  // The count can only shorten what is left after the start; zero or a negative count ends in the
  // empty text below.
  if (count >= 3) length = std::min(length, wholeArg("SUBSTR", a, 2));
  if (length <= 0) return Value::text({});
  return Value::text(s.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
}

Value fnLeft(const Value* a, int, EvalContext&) {
  const std::string& s = textArg("LEFT", a, 0);
  const long long n = wholeArg("LEFT", a, 1);
  if (n <= 0) return Value::text({});
  // A count beyond the end needs no check, because substr() stops at the end of the text.
  return Value::text(s.substr(0, static_cast<std::size_t>(n)));
}

Value fnRight(const Value* a, int, EvalContext&) {
  const std::string& s = textArg("RIGHT", a, 0);
  const long long n = wholeArg("RIGHT", a, 1);
  if (n <= 0) return Value::text({});
  // Without this limit the unsigned subtraction below would wrap for a count longer than the text.
  // RIGHT("AB", 5) takes 2 and starts at 0.
  const std::size_t take = std::min(s.size(), static_cast<std::size_t>(n));
  return Value::text(s.substr(s.size() - take));
}

Value fnLen(const Value* a, int, EvalContext&) {
  // Counts bytes, trailing blanks included.
  return whole(static_cast<double>(textArg("LEN", a, 0).size()));
}

Value fnSpace(const Value* a, int, EvalContext&) {
  return Value::text(std::string(lengthArg("SPACE", a, 0), ' '));
}

Value fnReplicate(const Value* a, int, EvalContext&) {
  const std::string& s = textArg("REPLICATE", a, 0);
  const long long times = wholeArg("REPLICATE", a, 1);
  if (times <= 0 || s.empty()) return Value::text({});
  // Dividing the limit avoids a product that could overflow, and the empty-text test above keeps
  // the divisor from being zero. For "AB" 32767 repeats pass and 32768 fail.
  if (static_cast<unsigned long long>(times) > kMaxTextLength / s.size()) {
    fail("REPLICATE() would build a text longer than 65535 characters");
  }
  std::string out;
  out.reserve(s.size() * static_cast<std::size_t>(times));
  for (long long i = 0; i < times; ++i) out += s;
  return Value::text(std::move(out));
}

// AT(needle, haystack): the 1-based position of the first occurrence, 0
// when absent or when the needle is empty.
Value fnAt(const Value* a, int, EvalContext&) {
  const std::string& needle = textArg("AT", a, 0);
  const std::string& haystack = textArg("AT", a, 1);
  // find() reports an empty needle at offset 0, which would come out as position 1, so this case
  // is answered first.
  if (needle.empty()) return whole(0);
  const std::size_t at = haystack.find(needle);
  return whole(at == std::string::npos ? 0.0 : static_cast<double>(at + 1));
}

Value fnChr(const Value* a, int, EvalContext&) {
  const long long code = wholeArg("CHR", a, 0);
  // Only the low eight bits count: 256 gives the zero byte and -1 gives byte 255. The result is
  // one byte long, even for code 0.
  return Value::text(std::string(1, static_cast<char>(code & 0xFF)));
}

Value fnAsc(const Value* a, int, EvalContext&) {
  const std::string& s = textArg("ASC", a, 0);
  // Reading the byte as unsigned keeps codes above 127 positive where plain char is signed.
  return whole(s.empty() ? 0.0 : static_cast<unsigned char>(s[0]));
}

// ---------------------------------------------------------------- numbers

// STR(n [, width [, decimals]]): without a width, the number's own format.
Value fnStr(const Value* a, int count, EvalContext&) {
  const Number& n = numberArg("STR", a, 0);
  if (count == 1) return Value::text(str(n));
  const long long width = std::clamp(wholeArg("STR", a, 1), 1LL, 255LL);
  // A width given without decimals means no decimals, whatever the number's own format holds.
  // Out-of-range values are pulled to the nearest limit, so a width of 0 acts as 1.
  const long long decimals = count >= 3 ? std::clamp(wholeArg("STR", a, 2), 0LL, 15LL) : 0;
  return Value::text(str(n.value, static_cast<int>(width), static_cast<int>(decimals)));
}

// STRZERO(): STR() with leading zeros in place of blanks ("-005" for -5 in 4).
Value fnStrzero(const Value* a, int count, EvalContext& context) {
  std::string s = fnStr(a, count, context).asText();
  const std::size_t firstUsed = s.find_first_not_of(' ');
  // A result that is all blank or begins with a star has no digits to fill in front of, so it is
  // returned untouched.
  if (firstUsed == std::string::npos || s[firstUsed] == '*') return Value::text(std::move(s));
  const bool negative = s[firstUsed] == '-';
  for (std::size_t i = 0; i < firstUsed; ++i) s[i] = '0';
  // The minus sign moves to the front after the blanks are filled: "  -5" becomes "00-5", then
  // "0005", then "-005". Writing the zero before the sign matters when there were no blanks, since
  // both writes then hit the same place and the sign must win.
  if (negative) {
    s[firstUsed] = '0';
    s[0] = '-';
  }
  return Value::text(std::move(s));
}

// VAL(): leading blanks, a sign, digits and a point; reading stops at the
// first other character. The result has as many decimals as the text.
Value fnVal(const Value* a, int, EvalContext&) {
  const std::string& s = textArg("VAL", a, 0);
  std::size_t i = s.find_first_not_of(' ');
  if (i == std::string::npos) return whole(0);
  bool negative = false;
  // Steps past either sign, but only a minus sets the flag.
  if (s[i] == '-' || s[i] == '+') negative = s[i++] == '-';
  double value = 0;
  int decimals = 0;
  bool afterPoint = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    // A second point fails this test and ends the reading, so "1.2.3" gives 1.2.
    if (c == '.' && !afterPoint) {
      afterPoint = true;
    } else if (c >= '0' && c <= '9') {
      if (afterPoint) {
        // The counter goes up before the division, so the first digit after the point counts as
        // tenths. Digits after the fifteenth decimal are passed over without changing the value.
        if (decimals < 15) value += (c - '0') / std::pow(10.0, ++decimals);
      } else {
        value = value * 10 + (c - '0');
      }
    } else {
      break;
    }
  }
  // "-12.50 kg" ends here as -12.5 with 2 decimals; a text with no leading digits gives 0.
  return Value::number(negative ? -value : value, 0, decimals);
}

Value fnInt(const Value* a, int, EvalContext&) {
  const double v = std::trunc(numberArg("INT", a, 0).value);
  // Truncating -0.4 yields negative zero; the comparison treats it as equal to 0 and replaces it
  // with plain zero.
  return whole(v == 0.0 ? 0.0 : v);
}

Value fnRound(const Value* a, int, EvalContext&) {
  const double v = numberArg("ROUND", a, 0).value;
  const long long places = std::clamp(wholeArg("ROUND", a, 1), -15LL, 15LL);
  if (places >= 0) {
    // The result carries the requested places as its decimals, so its format matches the rounding.
    return Value::number(roundHalfAway(v, static_cast<int>(places)), 0, static_cast<int>(places));
  }
  // Negative places round to the left of the point: for ROUND(1260, -2) the scale is 100, 12.6
  // rounds to 13 and the result is 1300.
  const double scale = std::pow(10.0, static_cast<double>(-places));
  return whole(roundHalfAway(v / scale, 0) * scale);
}

Value fnAbs(const Value* a, int, EvalContext&) {
  const Number& n = numberArg("ABS", a, 0);
  return Value::number(std::fabs(n.value), n.width, n.decimals);
}

// MAX and MIN take two numbers or two dates and give the chosen one as it is.
Value extreme(const char* function, const Value* a, bool wantLarger) {
  if (a[0].isNumber() && a[1].isNumber()) {
    const bool firstLarger = a[0].asNumber() >= a[1].asNumber();
    // One test serves both functions: with 3 and 5 the first is not larger, so MAX takes the
    // second and MIN the first. On a tie MAX gives the first argument and MIN the second, which
    // matters when equal numbers have different formats.
    return firstLarger == wantLarger ? a[0] : a[1];
  }
  if (a[0].isDate() && a[1].isDate()) {
    // The empty date is day number 0 and orders first, so MIN of an empty and a real date is
    // empty.
    const bool firstLarger = a[0].asDate() >= a[1].asDate();
    return firstLarger == wantLarger ? a[0] : a[1];
  }
  fail(std::string(function) + "() needs two numbers or two dates");
}

Value fnMax(const Value* a, int, EvalContext&) {
  return extreme("MAX", a, true);
}
Value fnMin(const Value* a, int, EvalContext&) {
  return extreme("MIN", a, false);
}

// ---------------------------------------------------------------- dates

Value fnDtos(const Value* a, int, EvalContext&) {
  // Year, month, day order makes these texts sort by date, and the empty date gives eight blanks.
  return Value::text(dateArg("DTOS", a, 0).dtos());
}
Value fnDtoc(const Value* a, int, EvalContext&) {
  return Value::text(dtoc(dateArg("DTOC", a, 0)));
}
Value fnCtod(const Value* a, int, EvalContext&) {
  // The text is read in the current date style; one that does not parse gives the empty date
  // rather than a failure.
  return Value::date(ctod(textArg("CTOD", a, 0)));
}
Value fnYear(const Value* a, int, EvalContext&) {
  return whole(dateArg("YEAR", a, 0).year());
}
Value fnMonth(const Value* a, int, EvalContext&) {
  return whole(dateArg("MONTH", a, 0).month());
}
Value fnDay(const Value* a, int, EvalContext&) {
  return whole(dateArg("DAY", a, 0).day());
}
Value fnDate(const Value*, int, EvalContext&) {
  return Value::date(Date::today());
}

// ---------------------------------------------------------------- any type

Value fnEmpty(const Value* a, int, EvalContext&) {
  return Value::logical(arg(a, 0).isEmpty());
}

// DESCEND(): texts by byte complement (see descendText), numbers negated
// with their format, dates as the negated day number, logicals inverted; in
// every case the results order in reverse.
Value fnDescend(const Value* a, int, EvalContext&) {
  const Value& v = a[0];
  switch (v.type()) {
    case Type::Text:
    case Type::Memo:
      return Value::text(descendText(v.asText()));
    case Type::Number: {
      const Number& n = v.asNumberWithFormat();
      // Zero is kept apart because negating it would give negative zero.
      return Value::number(n.value == 0.0 ? 0.0 : -n.value, n.width, n.decimals);
    }
    case Type::Date:
      // The result is a number, not a date: day numbers 100 and 101 become -100 and -101, so the
      // later day sorts first.
      return whole(-static_cast<double>(v.asDate().dayNumber()));
    case Type::Logical:
      return Value::logical(!v.asLogical());
    case Type::Nil:
      return Value();
  }
  return Value();
}

// ---------------------------------------------------------------- record

Value fnRecno(const Value*, int, EvalContext& context) {
  const FieldSource* area = context.currentArea();
  // With no current area the answer is 0 rather than a failure; a 32-bit record number fits a
  // double exactly.
  return whole(area == nullptr ? 0.0 : static_cast<double>(area->recordNumber()));
}

Value fnDeleted(const Value*, int, EvalContext& context) {
  const FieldSource* area = context.currentArea();
  // The null test must come first; no current area counts as not deleted.
  return Value::logical(area != nullptr && area->isDeleted());
}

// Each row holds the name, the fewest and most arguments, and the function. A function that reads
// an optional argument tests the count itself, so raising a maximum here has no effect without a
// change there. IIF and IF have no row, because functions here receive finished values while IIF
// must evaluate only the branch it takes.
constexpr Builtin kBuiltins[] = {
    {"ABS", 1, 1, fnAbs},         {"ALLTRIM", 1, 1, fnAlltrim},
    {"ASC", 1, 1, fnAsc},         {"AT", 2, 2, fnAt},
    {"CHR", 1, 1, fnChr},         {"CTOD", 1, 1, fnCtod},
    {"DATE", 0, 0, fnDate},       {"DAY", 1, 1, fnDay},
    {"DELETED", 0, 0, fnDeleted}, {"DESCEND", 1, 1, fnDescend},
    {"DTOC", 1, 1, fnDtoc},       {"DTOS", 1, 1, fnDtos},
    {"EMPTY", 1, 1, fnEmpty},     {"INT", 1, 1, fnInt},
    {"LEFT", 2, 2, fnLeft},       {"LEN", 1, 1, fnLen},
    {"LOWER", 1, 1, fnLower},     {"LTRIM", 1, 1, fnLtrim},
    {"MAX", 2, 2, fnMax},         {"MIN", 2, 2, fnMin},
    {"MONTH", 1, 1, fnMonth},     {"PADC", 2, 3, fnPadc},
    {"PADL", 2, 3, fnPadl},       {"PADR", 2, 3, fnPadr},
    {"RECNO", 0, 0, fnRecno},     {"REPLICATE", 2, 2, fnReplicate},
    {"RIGHT", 2, 2, fnRight},     {"ROUND", 2, 2, fnRound},
    {"RTRIM", 1, 1, fnRtrim},     {"SPACE", 1, 1, fnSpace},
    {"STR", 1, 3, fnStr},         {"STRZERO", 1, 3, fnStrzero},
    {"SUBSTR", 2, 3, fnSubstr},   {"TRIM", 1, 1, fnTrim},
    {"UPPER", 1, 1, fnUpper},     {"VAL", 1, 1, fnVal},
    {"YEAR", 1, 1, fnYear},
};

}  // namespace

// Returns a pointer into the constant table, valid for the whole run, or nullptr for an unknown
// name. The loop variable has to stay a reference, or the address returned would be that of a
// local copy.
const Builtin* findBuiltin(std::string_view name) {
  for (const Builtin& builtin : kBuiltins) {
    if (equalsIgnoreCase(builtin.name, name)) return &builtin;
  }
  return nullptr;
}

}  // namespace tlr::xbase::detail
