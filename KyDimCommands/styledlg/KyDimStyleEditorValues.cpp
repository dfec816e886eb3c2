/*
 * Translates between the numbers and texts stored in dimension variables and what the editor's
 * combos, check boxes and spin boxes show. No state is kept: a caller converts a stored value for
 * a control, and after a change gets back the value to store. The combo conversions share small
 * tables, read by index in one direction and searched by value in the other. Zero suppression,
 * prefix and suffix texts and tolerances work differently: they change one part of the stored
 * value and carry the rest over.
 */
#include "KyDimStyleEditorValues.h"
#include <QStringList>
#include <cmath>

namespace {
const QString kMarker = QStringLiteral("<>");
const QString kBelowMarker = QStringLiteral("\\X");
// The lower value that stores a deviation with equal limits (read back as "Symmetrical" otherwise).
constexpr double kDeviationNudge = 1e-08;

// The combo index of a value in a table of values by index; fallback when it is not listed.
template <size_t N>
int indexOf(const int (&values)[N], int value, int fallback) {
  for (size_t i = 0; i < N; ++i)
    if (values[i] == value) return static_cast<int>(i);
  return fallback;
}
// The cast to unsigned turns a negative index, such as the -1 of a combo without a selection, into
// a huge number, so one comparison rejects both ends.
template <size_t N>
int valueAt(const int (&values)[N], int index, int fallback) {
  return static_cast<unsigned>(index) < N ? values[index] : fallback;
}

// The position is the combo index and the entry is the variable's value: index 2 gives 0, and
// value 0 is found again at index 2.
const int kDimjustByIndex[] = {1, 2, 0, 3, 4};
const int kDimtadByIndex[] = {1, 0, 3, 2};
const int kDimfracByIndex[] = {1, 0, 2};
const int kDimdsepByIndex[] = {',', '.', ' '};
// Each row holds the format flag, then the variable's value. Flags 8 and 16 have no row, so
// type2dimlunit answers 0 for them.
const int kDimlunitByType[][2] = {{1, 1}, {2, 2}, {4, 3}, {32, 4}, {64, 5}, {128, 6}};
}  // namespace

int CKyDimStyleEditorValues::index2dimjust(int index) { return valueAt(kDimjustByIndex, index, 0); }
int CKyDimStyleEditorValues::dimjust2index(int value) {
  return static_cast<unsigned>(value) < 5 ? indexOf(kDimjustByIndex, value, 0) : 0;
}
int CKyDimStyleEditorValues::dimtad2index(int value) {
  return static_cast<unsigned>(value) < 4 ? indexOf(kDimtadByIndex, value, 0) : 0;
}
int CKyDimStyleEditorValues::index2dimtad(int index) { return valueAt(kDimtadByIndex, index, 0); }

int CKyDimStyleEditorValues::index2dimfrac(int index) { return valueAt(kDimfracByIndex, index, 0); }
int CKyDimStyleEditorValues::dimfrac2index(int value) { return indexOf(kDimfracByIndex, value, 0); }
int CKyDimStyleEditorValues::index2dimdsep(int index) { return valueAt(kDimdsepByIndex, index, ' '); }
int CKyDimStyleEditorValues::dimdsep2index(int value) { return indexOf(kDimdsepByIndex, value, 0); }

// Low values 0 and 2 stay as they are. Example: 5 is 4 + 1 and becomes 4 + 3 = 7; 7 goes back to
// 5.
int CKyDimStyleEditorValues::getZeroSuppressionFlagFromSystemValue(int value) {
  const int low = value & 3;
  if (low == 1) return (value & ~3) | 3;
  if (low == 3) return (value & ~3) | 1;
  return value;
}
int CKyDimStyleEditorValues::getSystemValueFromZeroSuppressionFlag(int flags) {
  return getZeroSuppressionFlagFromSystemValue(flags);
}

// For feet and inches a clear flag bit means checked: a stored 0 checks both boxes, while a stored
// 1 becomes 3 and checks neither.
bool CKyDimStyleEditorValues::zeroBoxChecked(int value, ZeroBox box) {
  const int f = getZeroSuppressionFlagFromSystemValue(value);
  switch (box) {
    case kInches: return (f & 1) == 0;
    case kFeet: return (f & 2) == 0;
    case kLeading: return (f & 4) != 0;
    case kTrailing: return (f & 8) != 0;
  }
  return false;
}

// Example: checking the feet box on a stored 1 gives the flag form 3, clearing bit 2 leaves 1, and
// that is stored as 3. Leading and trailing bits pass through unchanged.
int CKyDimStyleEditorValues::zeroBoxWrite(int value, ZeroBox box, int state) {
  if (state != 0 && state != 2) return -1;
  const bool on = state == 2;
  switch (box) {
    case kLeading: return on ? (value | 4) : (value & ~4);
    case kTrailing: return on ? (value | 8) : (value & ~8);
    case kFeet:
    case kInches: {
      // In the flag form the bit set means the zeros are shown: checking the box clears it.
      const int bit = box == kFeet ? 2 : 1;
      int f = getZeroSuppressionFlagFromSystemValue(value);
      f = on ? (f & ~bit) : (f | bit);
      return getSystemValueFromZeroSuppressionFlag(f);
    }
  }
  return -1;
}

bool CKyDimStyleEditorValues::angularZeroBoxChecked(int value, ZeroBox box) {
  return box == kLeading ? (value & 1) != 0 : box == kTrailing ? (value & 2) != 0 : false;
}

int CKyDimStyleEditorValues::angularZeroBoxWrite(int value, ZeroBox box, int state) {
  if ((state != 0 && state != 2) || (box != kLeading && box != kTrailing)) return -1;
  const int bit = box == kLeading ? 1 : 2;
  return state == 2 ? (value | bit) : (value & ~bit);
}

// For "a<>b<>c" the suffix is "b" when alternate is set and "b<>c" otherwise.
CKyDimStyleEditorValues::PrefixSuffix CKyDimStyleEditorValues::splitPost(const QString& stored, bool alternate) {
  const int p = stored.indexOf(kMarker);
  if (p < 0) return {QString(), stored};
  if (alternate) {
    const QStringList parts = stored.split(kMarker);
    return {parts.value(0), parts.value(1)};
  }
  return {stored.left(p), stored.mid(p + kMarker.size())};
}

namespace {
// Two empty halves give an empty text rather than a lone "<>".
QString joined(const QString& prefix, const QString& suffix) {
  return prefix.isEmpty() && suffix.isEmpty() ? QString() : prefix + kMarker + suffix;
}
}  // namespace

// A bare "mm" that gets the prefix "~" becomes "~<>mm"; its old text is kept as the suffix.
QString CKyDimStyleEditorValues::postWithPrefix(const QString& stored, const QString& prefix, bool alternate) {
  const PrefixSuffix halves = splitPost(stored, alternate);
  const bool bare = !stored.isEmpty() && !stored.contains(kMarker);
  if (bare && prefix.isEmpty()) return stored;
  return joined(prefix, halves.suffix);
}

QString CKyDimStyleEditorValues::postWithSuffix(const QString& stored, const QString& suffix, bool alternate) {
  const PrefixSuffix halves = splitPost(stored, alternate);
  const bool bare = !stored.isEmpty() && !stored.contains(kMarker);
  if (bare) return suffix;
  return joined(halves.prefix, suffix);
}

// Example: "a\Xb" becomes "ab\X" when below is set and "ab" when it is not, so repeated calls do
// not pile up markers.
QString CKyDimStyleEditorValues::postWithPlacement(const QString& stored, bool below) {
  QString out = stored;
  out.remove(kBelowMarker, Qt::CaseSensitive);
  if (below) out += kBelowMarker;
  return out;
}

int CKyDimStyleEditorValues::dimlunit2type(int value) {
  for (const auto& pair : kDimlunitByType)
    if (pair[1] == value) return pair[0];
  return 1;
}
int CKyDimStyleEditorValues::type2dimlunit(int type) {
  for (const auto& pair : kDimlunitByType)
    if (pair[0] == type) return pair[1];
  return 0;
}
// The flag is one bit per value: 4 gives 8, and a value outside 1 to 8 gives 1.
int CKyDimStyleEditorValues::dimaltu2type(int value) { return value >= 1 && value <= 8 ? 1 << (value - 1) : 1; }
int CKyDimStyleEditorValues::type2dimaltu(int type) {
  for (int v = 1; v <= 8; ++v)
    if (type == 1 << (v - 1)) return v;
  return 0;
}

int CKyDimStyleEditorValues::methodOf(bool tol, bool lim, double gap, double tm, double tp, double* lower) {
  if (lower) *lower = tm;
  if (!tol) return lim ? kLimits : (gap < 0.0 ? kBasic : kNone);
  if (lim) return -1;
  // Equal limits mean "Symmetrical", so a deviation with equal limits is recognised by its nudge:
  // when taking the nudge off tm gives exactly tp, the lower value shown is the one without it.
  if (tm == tp) return kSymmetrical;
  if (lower && tm - kDeviationNudge == tp) *lower = tm - kDeviationNudge;
  return kDeviation;
}

bool CKyDimStyleEditorValues::applyMethod(int method, ToleranceValues& v) {
  if (static_cast<unsigned>(method) > kSymmetrical) return false;
  v.gap = std::fabs(v.gap);
  switch (method) {
    case kBasic:
      v.tol = v.lim = false;
      v.gap = -v.gap;
      break;
    case kDeviation:
      v.tol = true;
      v.lim = false;
      // Without the nudge, equal limits would read back through methodOf as "Symmetrical" and the
      // choice of "Deviation" would be lost.
      if (v.tm == v.tp) v.tm = v.tp + kDeviationNudge;
      break;
    case kLimits:
      v.tol = false;
      v.lim = true;
      break;
    case kNone:
      v.tol = v.lim = false;
      break;
    case kSymmetrical:
      v.tol = true;
      v.lim = false;
      v.tm = v.tp;
      break;
  }
  return true;
}

double CKyDimStyleEditorValues::getSingleStepSize(int a, int b) { return 5.0 / std::pow(10.0, a > b ? a : b); }

// Positions 2 to 9 are read as the eight decimals behind one digit and a separator. In
// "0.25000000" the last nonzero one is at position 3, which gives 3 - 1 = 2 decimals.
int CKyDimStyleEditorValues::lowerPrecisionOfText(const QString& formatted) {
  if (formatted.size() < 3) return 0;
  int last = -1;
  for (int i = 2; i <= 9 && i < formatted.size(); ++i)
    if (formatted[i] != QLatin1Char('0')) last = i;
  return last < 0 ? 0 : last - 1;
}
