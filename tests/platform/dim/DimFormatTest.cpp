// The text of a dimension: the measurement formatted from the effective variables (units, precision,
// zero suppression, rounding, separator, DIMLFAC, DIMPOST), the kind's prefix, and the dimension text.
#include "Db3PointAngularDimension.h"
#include "DbArcDimension.h"
#include "DbDiametricDimension.h"
#include "DbOrdinateDimension.h"
#include "DbRadialDimension.h"
#include "DbRotatedDimension.h"
#include "DimTestUtil.h"
#include "Ge/GeGbl.h"
#include <functional>

using namespace dimtest;

namespace {

struct FormatCase {
  const char* name;
  std::function<OdDbDimensionPtr()> make;
  std::function<void(OdDbDimension*)> vars;
  double value;
  const OdChar* dimText;
  const OdChar* expected;
};

OdDbDimensionPtr linear() { return OdDbRotatedDimension::createObject(); }
OdDbDimensionPtr angular() { return OdDb3PointAngularDimension::createObject(); }
OdDbDimensionPtr radius() { return OdDbRadialDimension::createObject(); }
OdDbDimensionPtr diameter() { return OdDbDiametricDimension::createObject(); }
OdDbDimensionPtr arcLength() { return OdDbArcDimension::createObject(); }
OdDbDimensionPtr ordinate() { return OdDbOrdinateDimension::createObject(); }

void none(OdDbDimension*) {}
auto decimals(int n) { return [n](OdDbDimension* d) { d->setDimdec(static_cast<OdInt16>(n)); }; }

const double kPi = Oda::kPi;

const FormatCase kCases[] = {
    {"decimal, default precision", linear, none, 10.0, L"", L"10.0000"},
    {"decimal, two places, rounded half up", linear, decimals(2), 12.346, L"", L"12.35"},
    {"trailing zeros suppressed", linear, [](OdDbDimension* d) { d->setDimzin(8); }, 10.5, L"", L"10.5"},
    {"leading zero suppressed", linear, [](OdDbDimension* d) { d->setDimzin(4); d->setDimdec(2); }, 0.5, L"", L".50"},
    {"rounded to DIMRND", linear, [](OdDbDimension* d) { d->setDimrnd(0.25); d->setDimdec(2); }, 10.1, L"",
     L"10.00"},
    {"decimal separator", linear, [](OdDbDimension* d) { d->setDimdsep(L','); d->setDimdec(1); }, 10.5, L"",
     L"10,5"},
    {"DIMLFAC scales the value", linear, [](OdDbDimension* d) { d->setDimlfac(2.5); d->setDimdec(1); }, 4.0, L"",
     L"10.0"},
    {"scientific", linear, [](OdDbDimension* d) { d->setDimlunit(1); d->setDimdec(2); }, 1234.5, L"", L"1.23E+03"},
    {"architectural, unstacked fraction", linear,
     [](OdDbDimension* d) { d->setDimlunit(4); d->setDimfrac(2); d->setDimdec(1); }, 18.5, L"", L"1'-6 1/2\""},
    {"architectural, stacked fraction", linear, [](OdDbDimension* d) { d->setDimlunit(4); d->setDimdec(1); }, 18.5,
     L"", L"1'-6\\S1/2;\""},
    {"DIMPOST as a suffix", linear, [](OdDbDimension* d) { d->setDimpost(L"mm"); d->setDimdec(0); }, 10.0, L"",
     L"10mm"},
    {"DIMPOST around the value", linear, [](OdDbDimension* d) { d->setDimpost(L"ca. <> mm"); d->setDimdec(0); },
     10.0, L"", L"ca. 10 mm"},
    {"dimension text around the value", linear, decimals(1), 10.0, L"<> typ.", L"10.0 typ."},
    {"dimension text in place of the value", linear, decimals(1), 10.0, L"ABC", L"ABC"},
    {"DIMPOST and dimension text together", linear, [](OdDbDimension* d) { d->setDimpost(L"<>\""); d->setDimdec(0); },
     10.0, L"2x <>", L"2x 10\""},
    {"radius prefix", radius, decimals(2), 5.0, L"", L"R5.00"},
    {"diameter prefix", diameter, decimals(2), 10.0, L"", L"%%c10.00"},
    {"arc length symbol before the text", arcLength, decimals(1), 15.7, L"", L"\u231215.7"},
    {"arc length without symbol", arcLength, [](OdDbDimension* d) { d->setDimarcsym(2); d->setDimdec(1); }, 15.7,
     L"", L"15.7"},
    {"ordinate shows its distance", ordinate, decimals(1), -4.0, L"", L"4.0"},
    {"angle in degrees", angular, none, kPi / 2, L"", L"90\u00b0"},
    {"angle precision follows DIMADEC", angular, [](OdDbDimension* d) { d->setDimadec(2); }, kPi / 3, L"",
     L"60.00\u00b0"},
    {"DIMADEC -1 takes DIMDEC", angular, [](OdDbDimension* d) { d->setDimadec(-1); d->setDimdec(1); }, kPi / 4, L"",
     L"45.0\u00b0"},
    {"angle with trailing zeros suppressed", angular, [](OdDbDimension* d) { d->setDimadec(2); d->setDimazin(2); },
     kPi / 2, L"", L"90\u00b0"},
    {"angle in radians", angular, [](OdDbDimension* d) { d->setDimaunit(3); d->setDimadec(2); }, 1.5, L"",
     L"1.50r"},
    {"DIMAPOST for angles, not DIMPOST", angular,
     [](OdDbDimension* d) { d->setDimapost(L"<> approx"); d->setDimpost(L"mm"); }, kPi / 2, L"",
     L"90\u00b0 approx"},
    {"DIMLFAC does not touch angles", angular, [](OdDbDimension* d) { d->setDimlfac(2.0); }, kPi / 2, L"",
     L"90\u00b0"},
};
}  // namespace

TEST(DimFormat, MeasurementText_FollowsTheEffectiveVariables) {
  for (const FormatCase& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbDimensionPtr dim = c.make();
    c.vars(dim.get());
    OdString text;
    dim->formatMeasurement(text, c.value, c.dimText);
    EXPECT_EQ(text, OdString(c.expected));
  }
}

TEST(DimFormat, BlockText_IsTheFormattedMeasurementWithTheDimensionText) {
  Drawing dwg;
  const OdDbObjectId style = dwg.addStyle(L"Metric", [](OdDbDimStyleTableRecord* r) {
    r->setDimdec(1);
    r->setDimpost(L"<> mm");
  });
  auto dim = OdDbRotatedDimension::createObject();
  dim->setDimensionStyle(style);
  dim->setXLine2Point(P(12.25, 0));
  dim->setDimLinePoint(P(0, 4));
  dim->setDimensionText(L"<> (ref)");
  dim->recomputeDimBlock(true);
  ASSERT_TRUE(textOf(dim).get());
  EXPECT_EQ(textOf(dim)->contents(), OdString(L"12.3 mm (ref)"));

  // An own value over the style's reaches the text at the next recompute.
  dim->setDimdec(3);
  dim->recomputeDimBlock(true);
  EXPECT_EQ(textOf(dim)->contents(), OdString(L"12.250 mm (ref)"));
}
