#include "DimBuild.h"
#include <cmath>

namespace OdDbDimBuild {
namespace {
const OdChar kRadiusPrefix[] = L"R";
const OdChar kDiameterPrefix[] = L"%%c";
const OdChar kArcSymbol[] = L"\u2312";
const OdChar kPlusMinus[] = L"%%p";
// DIMPOST's marker that puts the alternate units below the primary text; in a dimension's text it
// splits the text into the part above the dimension line and the part below it.
const OdChar kBelowMarker[] = L"\\X";
constexpr OdInt16 kArcSymbolBefore = 0;
constexpr int kTolBottom = 0, kTolTop = 2;
constexpr int kFactorDecimals = 4;

OdString prefixOf(OdDbDimTextKind kind, const DimFormatVars& format) {
  switch (kind) {
    case OdDbDimTextKind::kRadius: return kRadiusPrefix;
    case OdDbDimTextKind::kDiameter: return kDiameterPrefix;
    case OdDbDimTextKind::kArcLength: return format.arcSymbol == kArcSymbolBefore ? kArcSymbol : L"";
    default: return OdString();
  }
}

// The first "<>" of the dimension text stands for the measurement; a text without one replaces it.
OdString applyDimensionText(const OdString& measured, const OdString& dimText) {
  if (dimText.isEmpty()) return measured;
  const int at = dimText.find(L"<>");
  if (at < 0) return dimText;
  return dimText.left(at) + measured + dimText.mid(at + 2);
}

// A factor as an MText code writes it: up to four decimals, trailing zeros dropped.
OdString factorText(double f) {
  OdUnits::LinearFormat plain;
  plain.precision = kFactorDecimals;
  plain.zeroSuppression = OdUnits::kZinTrailing;
  return OdUnits::formatLinear(f, plain);
}

OdString heightGroup(double factor) { return L"{\\H" + factorText(factor) + L"x;"; }
OdString justification(int tolj) {
  const int j = tolj < kTolBottom || tolj > kTolTop ? 1 : tolj;
  return OdString(L"\\A") + OdString(static_cast<OdChar>(L'0' + j), 1) + L";";
}

// One way of writing the numbers of a text: lengths in a linear format or angles (the value given
// in degrees for angular tolerances).
struct NumberFormat {
  bool angular = false;
  OdUnits::LinearFormat linear;
  OdUnits::AngularFormat angle;
  OdString number(double v) const {
    return angular ? OdUnits::formatAngle(v * Oda::kPi / 180.0, angle) : OdUnits::formatLinear(v, linear);
  }
};

// The format of tolerance values: the value's own units at the tolerance precision and zero
// suppression, neither rounded off nor with DIMPOST.
NumberFormat toleranceFormat(const NumberFormat& value, int precision, int zin) {
  NumberFormat f = value;
  f.linear.precision = precision;
  f.linear.zeroSuppression = zin;
  f.linear.roundOff = 0.0;
  f.linear.post = OdString();
  f.angle.precision = precision;
  f.angle.zeroSuppression = ((zin & OdUnits::kZinLeading) ? OdUnits::kAzinLeading : 0) |
                            ((zin & OdUnits::kZinTrailing) ? OdUnits::kAzinTrailing : 0);
  return f;
}

// A deviation with its sign; zero has none.
OdString signedText(double v, const NumberFormat& f) { return (v > 0.0 ? L"+" : L"") + f.number(v); }

// The tolerance written after a value, or the limits that stand for it (value in the format's
// units: degrees for angles).
OdString toleranceText(const DimToleranceVars& tol, const NumberFormat& f, double scale) {
  const double plus = tol.plus * scale, minus = tol.minus * scale;
  switch (tol.method) {
    case DimToleranceVars::Method::kSymmetrical:
      return heightGroup(tol.heightFactor) + justification(tol.justification) + kPlusMinus +
             f.number(std::fabs(plus)) + L"}";
    case DimToleranceVars::Method::kDeviation:
      return heightGroup(tol.heightFactor) + justification(tol.justification) + L"\\S" + signedText(plus, f) +
             L"^" + signedText(-minus, f) + L";}";
    default: return OdString();
  }
}

OdString limitsText(const DimToleranceVars& tol, const NumberFormat& f, double value, double scale) {
  return heightGroup(tol.heightFactor) + L"\\S" + f.number(value + tol.plus * scale) + L"^" +
         f.number(value - tol.minus * scale) + L";}";
}

// A decimal value below one unit in sub-units, when they apply: leading zeros suppressed and a
// suffix given. Their precision drops by the digits the factor adds.
bool subUnitText(double v, const OdUnits::LinearFormat& format, const DimSubUnitVars& sub, OdString& out) {
  if (sub.suffix.isEmpty() || !(sub.factor > 0.0) || !(format.zeroSuppression & OdUnits::kZinLeading) ||
      format.units != OdUnits::Linear::kDecimal)
    return false;
  const double scale = std::pow(10.0, std::max(0, std::min(format.precision, OdUnits::kMaxPrecision)));
  const double rounded = std::round(std::fabs(v) * scale) / scale;
  if (!(rounded > 0.0) || rounded >= 1.0) return false;
  OdUnits::LinearFormat f = format;
  f.precision = std::max(0, format.precision - static_cast<int>(std::lround(std::log10(sub.factor))));
  f.post = OdString();
  out = OdUnits::formatLinear(v * sub.factor, f) + sub.suffix;
  return true;
}

// A length with its tolerance (or its limits) and its post; sub-units take the post's place.
OdString lengthText(double v, const OdUnits::LinearFormat& format, const DimSubUnitVars& sub,
                    const DimToleranceVars& tol, int tolPrecision, int tolZin, double tolScale) {
  NumberFormat value;
  value.linear = format;
  value.linear.post = OdString();
  const NumberFormat tf = toleranceFormat(value, tolPrecision, tolZin);
  if (tol.method == DimToleranceVars::Method::kLimits)
    return OdUnits::applyPost(limitsText(tol, tf, v, tolScale), format.post);
  OdString inSubUnits;
  if (subUnitText(v, format, sub, inSubUnits)) return inSubUnits + toleranceText(tol, tf, tolScale);
  return OdUnits::applyPost(OdUnits::formatLinear(v, value.linear) + toleranceText(tol, tf, tolScale), format.post);
}

OdString alternateText(const DimFormatVars& format, double v) {
  const DimAltVars& alt = format.alt;
  return L"[" + lengthText(v * alt.factor, alt.linear, alt.subUnits, format.tolerance, format.tolerance.altPrecision,
                           format.tolerance.altZeroSuppression, alt.factor) +
         L"]";
}

OdString linearText(const DimFormatVars& format, double v) {
  const DimToleranceVars& tol = format.tolerance;
  // What most styles ask for: the value and its post alone.
  if (tol.method == DimToleranceVars::Method::kNone && !format.alt.on && format.subUnits.suffix.isEmpty() &&
      format.linear.post.find(L'\\') < 0)
    return OdUnits::formatLinear(v, format.linear);
  OdUnits::LinearFormat primary = format.linear;
  const int marker = primary.post.find(kBelowMarker);
  const bool below = marker >= 0;
  if (below) primary.post.replace(kBelowMarker, L"");
  OdString text = lengthText(v, primary, format.subUnits, tol, tol.precision, tol.zeroSuppression, 1.0);
  if (format.alt.on) text += (below ? kBelowMarker : L" ") + alternateText(format, v);
  return text;
}

OdString angularText(const DimFormatVars& format, double radians) {
  NumberFormat value;
  value.angular = true;
  value.angle = format.angular;
  const DimToleranceVars& tol = format.tolerance;
  const NumberFormat tf = toleranceFormat(value, tol.precision, tol.zeroSuppression);
  if (tol.method == DimToleranceVars::Method::kLimits) return limitsText(tol, tf, radians * 180.0 / Oda::kPi, 1.0);
  return OdUnits::formatAngle(radians, format.angular) + toleranceText(tol, tf, 1.0);
}

DimToleranceVars::Method methodOf(const OdDbDimVarsImpl::Snapshot& v) {
  if (v.lim) return DimToleranceVars::Method::kLimits;
  if (!v.tol) return DimToleranceVars::Method::kNone;
  return v.tp == v.tm ? DimToleranceVars::Method::kSymmetrical : DimToleranceVars::Method::kDeviation;
}
}  // namespace

DimFormatVars readFormat(const OdDbDimVarsImpl::Snapshot& v, bool inLayout) {
  DimFormatVars f;
  f.linear.units = OdUnits::linearFromCode(v.lunit);
  f.linear.precision = v.dec;
  f.linear.zeroSuppression = v.zin;
  f.linear.roundOff = v.rnd;
  f.linear.decimalSeparator = v.dsep > 0 ? static_cast<OdChar>(v.dsep) : L'.';
  f.linear.fraction = OdUnits::fractionFromCode(v.frac);
  f.linear.post = v.post;
  f.angular.units = OdUnits::angularFromCode(v.aunit);
  f.angular.precision = v.adec < 0 ? v.dec : v.adec;  // -1: the linear precision
  f.angular.zeroSuppression = v.azin;
  f.lfac = appliedLinearFactor(v.lfac, inLayout);
  f.arcSymbol = v.arcsym;
  f.subUnits = DimSubUnitVars{v.mzf, v.mzs};
  DimToleranceVars& t = f.tolerance;
  t.method = methodOf(v);
  t.plus = v.tp;
  t.minus = v.tm;
  t.precision = v.tdec;
  t.zeroSuppression = v.tzin;
  t.altPrecision = v.alttd;
  t.altZeroSuppression = v.alttz;
  t.heightFactor = v.tfac > 0.0 ? v.tfac : 1.0;
  t.justification = v.tolj;
  DimAltVars& a = f.alt;
  a.on = v.alt;
  a.factor = v.altf;
  a.linear = f.linear;
  a.linear.units = OdUnits::linearFromCode(v.altu);
  a.linear.precision = v.altd;
  a.linear.zeroSuppression = v.altz;
  a.linear.roundOff = v.altrnd;
  a.linear.post = v.apost;
  a.subUnits = DimSubUnitVars{v.altmzf, v.altmzs};
  return f;
}

OdString formatText(const DimFormatVars& format, OdDbDimTextKind kind, double value, const OdString& dimText) {
  OdString measured;
  if (kind == OdDbDimTextKind::kAngular) {
    // Angles have no alternate units, so neither DIMAPOST nor DIMPOST reaches their text.
    measured = angularText(format, value);
  } else {
    // The ordinate shows the distance from its origin, without sign.
    const double v = (kind == OdDbDimTextKind::kOrdinate ? std::fabs(value) : value) * format.lfac;
    measured = prefixOf(kind, format) + linearText(format, v);
  }
  return applyDimensionText(measured, dimText);
}

OdString formatValue(const DimFormatVars& format, OdDbDimTextKind kind, double value, const OdString& dimText) {
  DimFormatVars bare = format;
  bare.linear.post = OdString();
  bare.tolerance.method = DimToleranceVars::Method::kNone;
  bare.alt.on = false;
  return formatText(bare, kind, value, dimText);
}

OdString formatPlainValue(const DimFormatVars& format, OdDbDimTextKind kind, double value) {
  DimFormatVars unstacked = format;
  unstacked.linear.fraction = OdUnits::Fraction::kNotStacked;
  return formatValue(unstacked, kind, value, OdString());
}

double appliedLinearFactor(double lfac, bool inLayout) {
  if (lfac >= 0.0) return lfac;
  return inLayout ? -lfac : 1.0;
}

}  // namespace OdDbDimBuild
