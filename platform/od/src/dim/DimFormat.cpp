#include "DimBuild.h"
#include <cmath>

namespace OdDbDimBuild {
namespace {
const OdChar kRadiusPrefix[] = L"R";
const OdChar kDiameterPrefix[] = L"%%c";
const OdChar kArcSymbol[] = L"\u2312";
constexpr OdInt16 kArcSymbolBefore = 0;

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
}  // namespace

DimFormatVars readFormat(const OdDbDimVarsImpl::Snapshot& v) {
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
  f.lfac = v.lfac;
  f.apost = v.apost;
  f.arcSymbol = v.arcsym;
  return f;
}

OdString formatText(const DimFormatVars& format, OdDbDimTextKind kind, double value, const OdString& dimText) {
  OdString measured;
  if (kind == OdDbDimTextKind::kAngular) {
    measured = OdUnits::applyPost(OdUnits::formatAngle(value, format.angular), format.apost);
  } else {
    // The ordinate shows the distance from its origin, without sign.
    const double v = (kind == OdDbDimTextKind::kOrdinate ? std::fabs(value) : value) * std::fabs(format.lfac);
    measured = prefixOf(kind, format) + OdUnits::formatLinear(v, format.linear);
  }
  return applyDimensionText(measured, dimText);
}

}  // namespace OdDbDimBuild
