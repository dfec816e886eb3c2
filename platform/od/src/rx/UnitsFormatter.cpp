/*
 * Turns lengths and angles into drawing text and reads angles back. formatLinear and formatAngle
 * first scale the magnitude to a whole number of the smallest shown units, then split that integer
 * into feet, inches, fractions, degrees, minutes or seconds, so a carry is settled before any text
 * is made. Zero suppression, the decimal separator, the sign and the surrounding text follow in
 * that order. parseAngle tries a surveyor's bearing first and then a plain or marked amount. The
 * helpers work on points and capitals; other separators and lower case are handled at the edges.
 */
#include "OdUnitsFormatter.h"
#include "Ge/GeGbl.h"
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <numeric>
#include <string>
#include <cwctype>

namespace OdUnits {
namespace {

// Below this a scaled value is rounded through an exact integer; above it the text comes from the
// C library and no feet, inches or fractions are split off.
constexpr double kExactLimit = 1e13;
// Values written in decimal (2.675) are stored a hair below; this lets their halves round up.
constexpr double kHalfGuard = 1e-15;
using Oda::kPi;
constexpr wchar_t kDegree = L'\x00B0';
constexpr int64_t kInchesPerFoot = 12;
constexpr int64_t kSecondsPerDegree = 3600;

// Bounds the exponent given to power, which has no overflow check of its own.
int clampPrecision(int p) { return p < 0 ? 0 : (p > kMaxPrecision ? kMaxPrecision : p); }

int64_t power(int64_t base, int exp) {
  int64_t r = 1;
  for (int i = 0; i < exp; ++i) r *= base;
  return r;
}

// absValue * scale rounded half away from zero; -1 when that is no exact integer any more.
int64_t roundScaled(double absValue, double scale) {
  double s = absValue * scale;
  // Written as a negation so that NaN is turned away along with values that are too large.
  if (!(s < kExactLimit)) return -1;
  // 1.005 * 100 is held as about 100.49999999999999. The guard adds about 1e-13, which lifts the
  // sum over 101, so the text becomes 1.01 and not 1.00.
  return static_cast<int64_t>(std::floor(s + 0.5 + s * kHalfGuard));
}

// n / 10^decimals written out, "6.5000" for (65000, 4).
// Written by hand rather than with std::to_wstring, which goes through swprintf: every dimension
// text passes here. Callers hand in no negative value; one is written as std::to_wstring would.
std::wstring digitsOf(int64_t n, int decimals) {
  const int64_t unit = power(10, decimals);
  if (n < 0) {
    std::wstring text = std::to_wstring(n / unit);
    if (decimals == 0) return text;
    std::wstring frac = std::to_wstring(n % unit);
    return text + L'.' + std::wstring(static_cast<std::size_t>(decimals) - frac.size(), L'0') + frac;
  }
  wchar_t buf[48];
  wchar_t* const end = buf + sizeof buf / sizeof buf[0];
  // Digits come lowest first, so the text is built backwards from the end of the buffer. For
  // (65000, 4) it writes 0, 0, 0, 5, the point and then 6.
  wchar_t* p = end;
  if (decimals > 0) {
    int64_t frac = n % unit;
    for (int i = 0; i < decimals; ++i, frac /= 10) *--p = static_cast<wchar_t>(L'0' + frac % 10);
    *--p = L'.';
  }
  int64_t whole = n / unit;
  // Runs at least once, so a value below one still gets its 0 before the point.
  do {
    *--p = static_cast<wchar_t>(L'0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  return std::wstring(p, end);
}

std::wstring fixedText(double absValue, int decimals) {
  int64_t n = roundScaled(absValue, static_cast<double>(power(10, decimals)));
  if (n >= 0) return digitsOf(n, decimals);
  // The largest double has 309 digits before the point, which leaves room for the decimals.
  wchar_t buf[400];
  std::swprintf(buf, sizeof buf / sizeof buf[0], L"%.*f", decimals, absValue);
  return buf;
}

bool allZero(const std::wstring& digits) {
  return digits.find_first_of(L"123456789") == std::wstring::npos;
}

// Expects a point as separator, so it must run before separated. With both flags "0.5000" becomes
// ".5" and "0.0000" becomes "0"; "100" has no point and keeps its zeros.
std::wstring suppressZeros(std::wstring num, bool leading, bool trailing) {
  if (trailing && num.find(L'.') != std::wstring::npos) {
    num.erase(num.find_last_not_of(L'0') + 1);
    if (num.back() == L'.') num.pop_back();
  }
  if (leading && num.size() > 1 && num[0] == L'0' && num[1] == L'.') num.erase(0, 1);
  return num;
}

// Judges the rounded text and not the value: -0.001 at two decimals is "0.00" without a minus.
std::wstring withSign(bool negative, const std::wstring& body) {
  return negative && !allZero(body) ? L'-' + body : body;
}

// A separator of zero means that none was given, and the point stays.
std::wstring separated(std::wstring text, OdChar sep) {
  if (sep != 0 && sep != L'.') {
    for (auto& ch : text) {
      if (ch == L'.') ch = sep;
    }
  }
  return text;
}

struct Zin {
  bool leading = false;
  bool trailing = false;
  bool zeroFeet = true;    // shown
  bool zeroInches = true;  // shown
};

// A negative setting keeps all zeros. Otherwise the feet and inches part reads: 1 shows zero feet
// and zero inches, 2 just zero feet, 3 just zero inches, and other values hide both.
Zin readZin(int zin) {
  Zin z;
  if (zin < 0) return z;
  int feetInches = zin & kZinFeetInchesMask;
  z.leading = (zin & kZinLeading) != 0;
  z.trailing = (zin & kZinTrailing) != 0;
  z.zeroFeet = feetInches == 1 || feetInches == 2;
  z.zeroInches = feetInches == 1 || feetInches == 3;
  return z;
}

std::wstring decimalText(double absValue, int p, const Zin& z) {
  return suppressZeros(fixedText(absValue, p), z.leading, z.trailing);
}

std::wstring scientificText(double absValue, int p, const Zin& z) {
  int exp = 0;
  std::wstring mantissa = fixedText(0.0, p);
  if (absValue > 0.0) {
    // This is a first guess at the exponent. 9.996 at two decimals starts with 0, rounds to
    // "10.00", and the second pass with exponent 1 gives "1.00", hence 1.00E+01.
    exp = static_cast<int>(std::floor(std::log10(absValue)));
    // log10 may be off by one at powers of ten; the rounded mantissa tells.
    for (int attempt = 0; attempt < 3; ++attempt) {
      double m = absValue / std::pow(10.0, exp);
      mantissa = std::isfinite(m) ? fixedText(m, p) : fixedText(0.0, p);
      if (mantissa.compare(0, 2, L"10") == 0) ++exp;
      else if (mantissa[0] == L'0' && std::isfinite(m)) --exp;
      else break;
    }
  }
  std::wstring e = std::to_wstring(exp < 0 ? -exp : exp);
  // The exponent has at least two digits, as in E+05.
  if (e.size() < 2) e.insert(0, 1, L'0');
  // Leading suppression is left off, so zero keeps the 0 before its point.
  return suppressZeros(mantissa, false, z.trailing) + (exp < 0 ? L"E-" : L"E+") + e;
}

// Reduces by the greatest common divisor, so 8/16 is written 1/2. The stacked styles wrap it as
// \S1/2; or \S1#2; and the third leaves it plain.
std::wstring fractionText(int64_t num, int64_t den, Fraction style) {
  int64_t g = std::gcd(num, den);
  std::wstring n = std::to_wstring(num / g);
  std::wstring d = std::to_wstring(den / g);
  switch (style) {
    case Fraction::kHorizontal: return L"\\S" + n + L'/' + d + L';';
    case Fraction::kDiagonal: return L"\\S" + n + L'#' + d + L';';
    case Fraction::kNotStacked: break;
  }
  return n + L'/' + d;
}

// whole and num/den; the whole part is written when it is not zero or when forced.
std::wstring mixedNumber(int64_t whole, int64_t num, int64_t den, Fraction style, bool forceWhole) {
  // Without a fraction the whole part is written even when it is 0, so the text is never empty.
  if (num == 0) return std::to_wstring(whole);
  std::wstring frac = fractionText(num, den, style);
  if (whole == 0 && !forceWhole) return frac;
  // A plain fraction needs the space, or 2 1/2 would read as 21/2; a stacked one is set apart by
  // its own code.
  return std::to_wstring(whole) + (style == Fraction::kNotStacked ? L" " : L"") + frac;
}

// Gives 5'-6", or 5' when zero inches are hidden. With the feet hidden the inches are written even
// if zero, so some text always remains.
std::wstring feetAndInches(int64_t feet, const std::wstring& inches, bool inchesZero, const Zin& z) {
  bool showFeet = feet != 0 || z.zeroFeet;
  if (!showFeet) return inches + L'"';
  std::wstring text = std::to_wstring(feet) + L'\'';
  if (!inchesZero || z.zeroInches) text += L'-' + inches + L'"';
  return text;
}

// Engineering: feet and decimal inches. Values too large to split stay in inches.
std::wstring engineeringText(double absValue, int p, const Zin& z) {
  int64_t unit = power(10, p);
  // Rounding before the split lets inches carry into feet: 11.96 at one decimal is 120 tenths,
  // giving 1'-0.0" and not 12.0".
  int64_t n = roundScaled(absValue, static_cast<double>(unit));
  if (n < 0) return decimalText(absValue, p, z) + L'"';
  int64_t perFoot = kInchesPerFoot * unit;
  int64_t rest = n % perFoot;
  std::wstring inches = suppressZeros(digitsOf(rest, p), z.leading, z.trailing);
  return feetAndInches(n / perFoot, inches, rest == 0, z);
}

// Counts in steps of 1/2^p inch. For 66.5 at p = 4, n is 1064 and a foot is 192 steps: 5 feet with
// 104 left, which is 6 and 8/16, so 5'-6 1/2".
std::wstring architecturalText(double absValue, int p, const Zin& z, Fraction style) {
  int64_t den = power(2, p);
  int64_t n = roundScaled(absValue, static_cast<double>(den));
  if (n < 0) return decimalText(absValue, 0, z) + L'"';
  int64_t perFoot = kInchesPerFoot * den;
  int64_t feet = n / perFoot;
  int64_t rest = n % perFoot;
  // The same test as in feetAndInches, and the two must agree. Once feet are shown a zero inch is
  // written before the fraction: 12.5 is 1'-0 1/2" and not 1'-1/2".
  bool feetShown = feet != 0 || z.zeroFeet;
  std::wstring inches = mixedNumber(rest / den, rest % den, den, style, feetShown);
  return feetAndInches(feet, inches, rest == 0, z);
}

// The whole part is not forced: at p = 2, 2.75 gives 2 3/4 and 0.75 gives 3/4. Values too large to
// split are written without decimals.
std::wstring fractionalText(double absValue, int p, Fraction style) {
  int64_t den = power(2, p);
  int64_t n = roundScaled(absValue, static_cast<double>(den));
  if (n < 0) return fixedText(absValue, 0);
  return mixedNumber(n / den, n % den, den, style, false);
}

// Rounds to a multiple: 3.3 by 0.25 is 13.2 steps, then 13, so 3.25. A step that is zero, negative
// or NaN changes nothing, and neither does one so small that the quotient overflows.
double roundedTo(double value, double roundOff) {
  if (!(roundOff > 0.0)) return value;
  double r = std::round(value / roundOff) * roundOff;
  return std::isfinite(r) ? r : value;
}

std::wstring linearBody(double absValue, const LinearFormat& f) {
  int p = clampPrecision(f.precision);
  Zin z = readZin(f.zeroSuppression);
  switch (f.units) {
    case Linear::kScientific: return separated(scientificText(absValue, p, z), f.decimalSeparator);
    case Linear::kEngineering: return separated(engineeringText(absValue, p, z), f.decimalSeparator);
    // This style and the fractional one produce no decimal point, so they skip separated.
    case Linear::kArchitectural: return architecturalText(absValue, p, z, f.fraction);
    case Linear::kFractional: return fractionalText(absValue, p, f.fraction);
    case Linear::kDecimal:
    case Linear::kWindowsDesktop: break;
  }
  return separated(decimalText(absValue, p, z), f.decimalSeparator);
}

// Degrees, minutes and seconds at a precision: 0 degrees, 1-2 minutes, 3-4 seconds, 5-8 seconds
// with one to four decimals. Angles are counted in whole steps of that precision.
struct DmsStep {
  int64_t perDegree;
  int fields;
  int secondDecimals;
};

DmsStep dmsStep(int p) {
  if (p == 0) return {1, 1, 0};
  if (p <= 2) return {60, 2, 0};
  if (p <= 4) return {kSecondsPerDegree, 3, 0};
  // At precision 6 a degree has 3600 * 100 = 360000 steps, and the seconds carry two decimals.
  return {kSecondsPerDegree * power(10, p - 4), 3, p - 4};
}

struct DmsField {
  int64_t value;
  std::wstring digits;  // unpadded
  wchar_t mark;
};

// Takes n in steps of s. At 3600 steps a degree, 163845 is 45 degrees with 1845 left, then 30
// minutes and 45 seconds.
std::wstring dmsText(int64_t n, const DmsStep& s, bool leading, bool trailing) {
  DmsField f[3];
  // Zero when the steps are whole degrees, but it is used as a divisor just when there are three
  // fields.
  int64_t perMinute = s.perDegree / 60;
  f[0] = {n / s.perDegree, std::to_wstring(n / s.perDegree), kDegree};
  if (s.fields > 1) {
    int64_t rest = n % s.perDegree;
    int64_t minutes = s.fields == 2 ? rest : rest / perMinute;
    f[1] = {minutes, std::to_wstring(minutes), L'\''};
    if (s.fields == 3) {
      int64_t sec = rest % perMinute;
      f[2] = {sec, suppressZeros(digitsOf(sec, s.secondDecimals), false, trailing), L'"'};
    }
  }
  int first = 0;
  // Zero fields are dropped from the right and then from the left, and one field always stays. A
  // zero between two others is kept, as in 45°00'30".
  int last = s.fields - 1;
  while (trailing && last > first && f[last].value == 0) --last;
  while (leading && first < last && f[first].value == 0) ++first;
  std::wstring text;
  for (int i = first; i <= last; ++i) {
    std::wstring d = f[i].digits;
    // Minutes and seconds take two digits after a field before them.
    std::size_t whole = d.find(L'.') == std::wstring::npos ? d.size() : d.find(L'.');
    // Only digits before the point count towards the padding, so "5.25" becomes "05.25".
    if (i > first && whole < 2) d.insert(0, 2 - whole, L'0');
    text += d + f[i].mark;
  }
  return text;
}

std::wstring numberWithMark(double absValue, int p, bool leading, bool trailing, const wchar_t* mark) {
  return suppressZeros(fixedText(absValue, p), leading, trailing) + mark;
}

// The bearing of a direction: N or S, the angle off that axis, then E or W.
std::wstring surveyorsText(double radians, int p, bool leading, bool trailing) {
  DmsStep s = dmsStep(p);
  int64_t quarter = 90 * s.perDegree;
  double degrees = std::fmod(radians * 180.0 / kPi, 360.0);
  // fmod keeps the sign of its argument, so negative directions are moved into 0 to 360.
  if (degrees < 0.0) degrees += 360.0;
  // A direction just under 360 may round up to the full circle; the remainder brings it back to
  // east. At precision 8 a circle is 1.296e10 steps, well below kExactLimit.
  int64_t n = roundScaled(degrees, static_cast<double>(s.perDegree)) % (4 * quarter);
  static const wchar_t* const kAxes[] = {L"E", L"N", L"W", L"S"};
  // A direction on an axis after rounding is written as one letter.
  if (n % quarter == 0) return kAxes[n / quarter];
  int64_t off = n % quarter;
  switch (n / quarter) {
    // Quadrants run counter-clockwise from east, but bearings start from north or south, so two of
    // them count from the far side. In whole degrees 30 gives N 60° E, 120 gives N 30° W, 210
    // gives S 60° W and 300 gives S 30° E.
    case 0: return L"N " + dmsText(quarter - off, s, leading, trailing) + L" E";
    case 1: return L"N " + dmsText(off, s, leading, trailing) + L" W";
    case 2: return L"S " + dmsText(quarter - off, s, leading, trailing) + L" W";
    default: return L"S " + dmsText(off, s, leading, trailing) + L" E";
  }
}

// --- reading angles ---

constexpr double kDegreesPerGrad = 0.9;
constexpr double kQuarterDegrees = 90.0;

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// An unsigned decimal number at t[at] (digits, a point, an exponent), read whatever the C locale.
bool readNumber(const std::wstring& t, std::size_t& at, double& value) {
  std::string digits;
  std::size_t i = at;
  bool any = false;
  for (; i < t.size() && isDigit(t[i]); ++i, any = true) digits += static_cast<char>(t[i]);
  if (i < t.size() && t[i] == L'.') {
    digits += '.';
    for (++i; i < t.size() && isDigit(t[i]); ++i, any = true) digits += static_cast<char>(t[i]);
  }
  // A lone point is no number. On any failure the position stays where it was.
  if (!any) return false;
  // An exponent only where digits follow: the E of "N 45 E" is the bearing's axis.
  std::size_t e = i + 1;
  // Looks past a sign for a digit. If none follows, the E is left unread for the caller.
  if (i < t.size() && t[i] == L'E' && e < t.size() && (t[e] == L'+' || t[e] == L'-')) ++e;
  if (i < t.size() && t[i] == L'E' && e < t.size() && isDigit(t[e])) {
    digits += 'e';
    for (std::size_t k = i + 1; k < e; ++k) digits += static_cast<char>(t[k]);
    for (i = e; i < t.size() && isDigit(t[i]); ++i) digits += static_cast<char>(t[i]);
  }
  const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Also refuses numbers outside the range of a double, such as 1E999.
  if (read.ec != std::errc() || read.ptr != digits.data() + digits.size()) return false;
  at = i;
  return true;
}

// An amount of angle in degrees: a number alone in the given unit's measure, "g" grads, "r"
// radians, or degrees, minutes and seconds each marked, in that order.
bool readAmount(const std::wstring& t, Angular units, double& degrees) {
  // The values of degrees, minutes and seconds must rise in this order, since the check against
  // last compares them.
  enum Mark { kNone = -1, kDegrees = 0, kMinutes = 1, kSeconds = 2, kGrad = 3, kRadian = 4 };
  std::size_t at = 0;
  double sum = 0.0;
  int last = kNone;
  int pairs = 0;
  // The second condition makes empty text enter the loop once, where readNumber refuses it.
  while (at < t.size() || pairs == 0) {
    double n = 0.0;
    if (!readNumber(t, at, n)) return false;
    ++pairs;
    int mark = kNone;
    if (at < t.size()) {
      switch (t[at++]) {
        case L'D':
        case kDegree: mark = kDegrees; break;
        case L'\'': mark = kMinutes; break;
        case L'"': mark = kSeconds; break;
        case L'G': mark = kGrad; break;
        case L'R': mark = kRadian; break;
        default: return false;
      }
    }
    if (mark == kNone || mark == kGrad || mark == kRadian) {
      // A number alone, grads or radians stand alone.
      if (pairs != 1 || at != t.size()) return false;
      if (mark == kGrad || (mark == kNone && units == Angular::kGrads)) degrees = n * kDegreesPerGrad;
      else if (mark == kRadian || (mark == kNone && units == Angular::kRadians)) degrees = n * 180.0 / kPi;
      else degrees = n;
      return std::isfinite(degrees);
    }
    // Refuses a repeated mark or one out of order; leaving one out is allowed, as in 45°30".
    if (mark <= last) return false;
    last = mark;
    // 45°30'36" adds up as 45 + 0.5 + 0.01 = 45.51.
    sum += mark == kDegrees ? n : (mark == kMinutes ? n / 60.0 : n / static_cast<double>(kSecondsPerDegree));
  }
  degrees = sum;
  return std::isfinite(degrees);
}

// A surveyor's bearing as a direction in degrees counter-clockwise from east; false for text that
// is none.
bool readBearing(const std::wstring& t, double& degrees) {
  // Undoes surveyorsText. N30W is 90 + 30 = 120, S30W is 270 - 30 = 240 and S30E is 270 + 30 =
  // 300. It expects capitals without blanks, as parseAngle prepares them, and sets degrees just on
  // success.
  if (t == L"E" || t == L"N" || t == L"W" || t == L"S") {
    degrees = t == L"E" ? 0.0 : (t == L"N" ? 90.0 : (t == L"W" ? 180.0 : 270.0));
    return true;
  }
  if (t.size() < 3 || (t.front() != L'N' && t.front() != L'S') || (t.back() != L'E' && t.back() != L'W')) return false;
  double off = 0.0;
  // The text between the two letters must lie within a quarter turn; a number without a mark is
  // taken as degrees.
  if (!readAmount(t.substr(1, t.size() - 2), Angular::kSurveyors, off) || off < 0.0 || off > kQuarterDegrees)
    return false;
  const bool north = t.front() == L'N', east = t.back() == L'E';
  degrees = north ? (east ? kQuarterDegrees - off : kQuarterDegrees + off)
                  : (east ? 3.0 * kQuarterDegrees + off : 3.0 * kQuarterDegrees - off);
  return true;
}

}  // namespace

// Codes outside the enumerated range fall back to decimal, so a stray stored number still gives a
// usable style.
Linear linearFromCode(int code) {
  if (code >= static_cast<int>(Linear::kScientific) && code <= static_cast<int>(Linear::kWindowsDesktop))
    return static_cast<Linear>(code);
  return Linear::kDecimal;
}

Angular angularFromCode(int code) {
  if (code >= static_cast<int>(Angular::kDecimalDegrees) && code <= static_cast<int>(Angular::kSurveyors))
    return static_cast<Angular>(code);
  return Angular::kDecimalDegrees;
}

Fraction fractionFromCode(int code) {
  if (code >= static_cast<int>(Fraction::kHorizontal) && code <= static_cast<int>(Fraction::kNotStacked))
    return static_cast<Fraction>(code);
  return Fraction::kHorizontal;
}

// Rounding to roundOff comes before the sign is taken, and the body sees just the magnitude. A
// value that is not finite gives empty text, without the post text.
OdString formatLinear(double value, const LinearFormat& format) {
  if (!std::isfinite(value)) return OdString();
  double v = roundedTo(value, format.roundOff);
  return applyPost(withSign(v < 0.0, linearBody(std::fabs(v), format)), format.post);
}

OdString formatAngle(double radians, const AngularFormat& format) {
  if (!std::isfinite(radians)) return OdString();
  int p = clampPrecision(format.precision);
  // A negative setting would have all its high bits set and could switch on both flags, so it is
  // read as no suppression.
  int azin = format.zeroSuppression < 0 ? 0 : format.zeroSuppression;
  bool leading = (azin & kAzinLeading) != 0;
  bool trailing = (azin & kAzinTrailing) != 0;
  double a = std::fabs(radians);
  const wchar_t degree[] = {kDegree, 0};
  switch (format.units) {
    case Angular::kDegMinSec: {
      DmsStep s = dmsStep(p);
      int64_t n = roundScaled(a * 180.0 / kPi, static_cast<double>(s.perDegree));
      // An angle too large for exact steps falls through to plain decimal degrees.
      if (n < 0) break;
      return withSign(radians < 0.0 && n != 0, dmsText(n, s, leading, trailing));
    }
    case Angular::kGrads: return withSign(radians < 0.0, numberWithMark(a * 200.0 / kPi, p, leading, trailing, L"g"));
    case Angular::kRadians: return withSign(radians < 0.0, numberWithMark(a, p, leading, trailing, L"r"));
    // Gets the signed angle, because a bearing shows the direction itself and has no minus.
    case Angular::kSurveyors: return surveyorsText(radians, p, leading, trailing);
    case Angular::kDecimalDegrees: break;
  }
  return withSign(radians < 0.0, numberWithMark(a * 180.0 / kPi, p, leading, trailing, degree));
}

bool parseAngle(const OdString& text, Angular units, double& radians) {
  // Blanks go, except between two parts of numbers: "45 30" is no 4530.
  std::wstring t;
  bool blank = false;
  const auto numeric = [](wchar_t c) { return isDigit(c) || c == L'.'; };
  for (wchar_t c : text.str()) {
    if (c == L' ' || c == L'\t') {
      blank = true;
      continue;
    }
    // Blanks beside a mark or letter are harmless, so "45° 30'" and "N 45 E" pass.
    if (blank && !t.empty() && numeric(t.back()) && numeric(c)) return false;
    blank = false;
    // Upper case here lets the readers test for capital letters alone.
    t += static_cast<wchar_t>(std::towupper(c));
  }
  if (t.empty()) return false;
  double degrees = 0.0;
  if (!readBearing(t, degrees)) {
    // The sign is taken off here because readNumber accepts none, which also means that a bearing
    // cannot contain one.
    const bool negative = t[0] == L'-';
    if (negative || t[0] == L'+') t.erase(0, 1);
    if (!readAmount(t, units, degrees)) return false;
    if (negative) degrees = -degrees;
  }
  // Reached on success alone, so radians keeps its former value when the text is refused.
  radians = degrees * kPi / 180.0;
  return true;
}

// Puts the text in place of the first "<>" or, without one, before the post text: 5 with "~<> mm"
// gives "~5 mm", and with " mm" gives "5 mm".
OdString applyPost(const OdString& text, const OdString& post) {
  int at = post.find(L"<>");
  if (at < 0) return text + post;
  return post.left(at) + text + post.mid(at + 2);
}

}  // namespace OdUnits
