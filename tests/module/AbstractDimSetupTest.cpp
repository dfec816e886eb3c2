// Set-up of new dimensions: child styles, the UCS, appending (or exploding), and the measurement text.
#include "CoreFixture.h"
#include "KyObjectAnnotationContext.h"
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "DbAlignedDimension.h"
#include "DbArcDimension.h"
#include "DbDiametricDimension.h"
#include "DbFcf.h"
#include "DbLeader.h"
#include "DbOrdinateDimension.h"
#include "DbRadialDimension.h"
#include "DbRadialDimensionLarge.h"
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace coretest;

namespace {

// The three families have no common base that offers dimensionStyle(), so each cast is tried in
// turn. A null entity fails all three casts and, like an entity of another kind, gives the null
// id.
OdDbObjectId styleOf(const OdDbEntity* entity) {
  if (const OdDbDimension* dim = dynamic_cast<const OdDbDimension*>(entity)) return dim->dimensionStyle();
  if (const OdDbLeader* leader = dynamic_cast<const OdDbLeader*>(entity)) return leader->dimensionStyle();
  if (const OdDbFcf* frame = dynamic_cast<const OdDbFcf*>(entity)) return frame->dimensionStyle();
  return OdDbObjectId();
}

// Builds a dimension that is not yet in a drawing. The dimension line passes 2 above the first
// point and the rotation is left at its default, so (0,0,0) and (4,0,0) give a line through
// (0,2,0) that measures 4 along X.
OdDbRotatedDimensionPtr rotated(const OdGePoint3d& x1, const OdGePoint3d& x2) {
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
  dim->setXLine1Point(x1);
  dim->setXLine2Point(x2);
  dim->setDimLinePoint(OdGePoint3d(x1.x, x1.y + 2.0, x1.z));
  return dim;
}

// Each test starts with the style "Mine" current. Child styles are looked up by that name plus "$"
// and a number, so a test decides what can be found by adding styles of its own.
class AbstractDimSetup : public CoreFixture {
protected:
  void SetUp() override {
    CoreFixture::SetUp();
    current = addDimStyle(L"Mine");
    // Adding a style does not make it current. Without this line the wanted child names would be
    // built from some other style's name.
    db()->setDIMSTYLE(current);
  }
  OdDbObjectId current;
  AbstractDim core;
};

// One kind of entity and the number of the child style it should take. The entity comes from a
// function, so it is created only when its turn in the loop comes.
struct ChildCase {
  const char* kind;
  std::function<OdDbEntityPtr()> make;
  int child;
};

}  // namespace

TEST_F(AbstractDimSetup, ChildStyle_EachKindTakesItsNumberedChild) {
  std::map<int, OdDbObjectId> children;
  // Each child has an id of its own, so a wrong choice shows up as a different id and not just as
  // a missing one. There is no child 1 or 5, and no case below asks for one.
  for (int n : {0, 2, 3, 4, 6, 7}) children[n] = addDimStyle(OdString(("Mine$" + std::to_string(n)).c_str()));
  // Several kinds share a number: linear, aligned and arc length take 0, both angular kinds 2,
  // both radial kinds 4, and leaders and tolerance frames 7. The diametric kind has 3 to itself
  // although it is close to the radial ones.
  const std::vector<ChildCase> cases = {
      {"aligned", [] { return OdDbEntityPtr(OdDbAlignedDimension::createObject().get()); }, 0},
      {"rotated", [] { return OdDbEntityPtr(OdDbRotatedDimension::createObject().get()); }, 0},
      {"arc length", [] { return OdDbEntityPtr(OdDbArcDimension::createObject().get()); }, 0},
      {"3-point angular", [] { return OdDbEntityPtr(OdDb3PointAngularDimension::createObject().get()); }, 2},
      {"2-line angular", [] { return OdDbEntityPtr(OdDb2LineAngularDimension::createObject().get()); }, 2},
      {"diametric", [] { return OdDbEntityPtr(OdDbDiametricDimension::createObject().get()); }, 3},
      {"radial", [] { return OdDbEntityPtr(OdDbRadialDimension::createObject().get()); }, 4},
      {"jogged radial", [] { return OdDbEntityPtr(OdDbRadialDimensionLarge::createObject().get()); }, 4},
      {"ordinate", [] { return OdDbEntityPtr(OdDbOrdinateDimension::createObject().get()); }, 6},
      {"leader", [] { return OdDbEntityPtr(OdDbLeader::createObject().get()); }, 7},
      {"tolerance frame", [] { return OdDbEntityPtr(OdDbFcf::createObject().get()); }, 7},
  };
  for (const ChildCase& c : cases) {
    OdDbEntityPtr entity = c.make();
    // The entity is still outside the drawing, so the current style has to come from the database
    // passed along.
    CKyCommandAbstractDim::setSpecificDimStyle(entity, db());
    // Indexing the map with an absent number would insert a null id, so a new row here needs its
    // number in the list of styles above.
    EXPECT_EQ(styleOf(entity), children[c.child]) << c.kind;
  }
}

TEST_F(AbstractDimSetup, ChildStyle_TheNameMustMatchExactly) {
  // Only a child that differs in letter case: the dimension keeps the current style.
  addDimStyle(L"MINE$0");
  // "Mine$0" is wanted for a rotated dimension and only "MINE$0" exists. A lookup that ignores
  // case would return that one, and the expectation below would fail.
  OdDbRotatedDimensionPtr dim = rotated(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
  CKyCommandAbstractDim::initDimensionBasic(dim, db(), OdGeMatrix3d());
  EXPECT_EQ(dim->dimensionStyle(), current);

  // A current style whose name already ends with a child suffix: "Mine$2$0" is wanted, and absent.
  const OdDbObjectId angularChild = addDimStyle(L"Mine$2");
  // The suffix is added to the whole current name, without first cutting "$2" off. A rotated
  // dimension therefore looks for "Mine$2$0", not for "Mine$0".
  db()->setDIMSTYLE(angularChild);
  OdDbRotatedDimensionPtr second = rotated(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
  CKyCommandAbstractDim::initDimensionBasic(second, db(), OdGeMatrix3d());
  // With no child to be found, the style stays the current one, suffix and all.
  EXPECT_EQ(second->dimensionStyle(), angularChild);
  const OdDbObjectId grandChild = addDimStyle(L"Mine$2$0");
  // The same dimension is asked again after the style was added. The lookup goes by the styles
  // present at the time of the call, so the earlier miss has no lasting effect.
  CKyCommandAbstractDim::setSpecificDimStyle(second, db());
  EXPECT_EQ(second->dimensionStyle(), grandChild);
}

TEST_F(AbstractDimSetup, ChildStyle_AnEntityOfNoListedKindIsLeftAlone) {
  addDimStyle(L"Mine$0");
  // A line has no dimension style that could be checked, so its layer stands in as a sign that the
  // entity was not altered.
  OdDbLinePtr line = OdDbLine::createObject();
  const OdDbObjectId layer = line->layerId();
  CKyCommandAbstractDim::setSpecificDimStyle(line, db());
  EXPECT_EQ(line->layerId(), layer);
  // A null entity is accepted too. There is nothing to compare afterwards; the test passes if the
  // call returns.
  CKyCommandAbstractDim::setSpecificDimStyle(OdDbEntityPtr(), db());
}

TEST_F(AbstractDimSetup, InitDimensionBasic_TakesThePlaneElevationAndRotationOfTheUcs) {
  const OdDbObjectId child = addDimStyle(L"Mine$0");
  // The elevation is the signed distance of the plane from the world origin along its normal. For
  // the origin (1,2,5) and normal +Z that is 0*1 + 0*2 + 1*5 = 5.
  struct UcsCase {
    const char* name;
    OdGePoint3d origin;
    OdGeVector3d x, y;
    double elevation;
  };
  // Cosine and sine of 30 degrees. The axes (c,s,0) and (-s,c,0) are the world's X and Y turned by
  // that angle about Z, so they stay perpendicular and of unit length.
  const double c = std::cos(kPi / 6), s = std::sin(kPi / 6);
  const UcsCase cases[] = {
      {"world", OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 0.0},
      {"raised and turned", OdGePoint3d(1, 2, 5), OdGeVector3d(c, s, 0), OdGeVector3d(-s, c, 0), 5.0},
      // Normal -Y: the plane through (0,3,0) lies 3 below the origin along it.
      {"standing (front view)", OdGePoint3d(0, 3, 0), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, -3.0},
  };
  for (const UcsCase& u : cases) {
    OdGeMatrix3d ucsToWorld;
    // The third axis is the cross product of the other two, which keeps the system right-handed.
    // For the front view, X cross Z gives -Y, the normal expected below.
    ucsToWorld.setCoordSystem(u.origin, u.x, u.y, u.x.crossProduct(u.y));
    OdDbRotatedDimensionPtr dim = rotated(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
    CKyCommandAbstractDim::initDimensionBasic(dim, db(), ucsToWorld);
    EXPECT_TRUE(dim->normal().isEqualTo(u.x.crossProduct(u.y))) << u.name;
    EXPECT_NEAR(dim->elevation(), u.elevation, kTol) << u.name;
    // The expected angle comes from the calculator with the same matrix. This ties the two
    // together: a change to the calculator's rule alone does not fail here.
    EXPECT_NEAR(dim->horizontalRotation(), CKyDimensionCalculator::calcUcsXAngle(ucsToWorld), kTol) << u.name;
    // The one call also picks the child style and the current layer, whatever the UCS is.
    EXPECT_EQ(dim->dimensionStyle(), child) << u.name;
    EXPECT_EQ(dim->layerId(), db()->getCLAYER()) << u.name;
  }
}

TEST_F(AbstractDimSetup, AppendDimension_ExplodesAtAssociativity0AndAppendsOtherwise) {
  // The three passes share one drawing. The Y offset of 10 per setting puts the dimensions at 0,
  // 10 and 20, apart from each other.
  for (int assoc : {0, 1, 2}) {
    db()->setDIMASSOC(static_cast<OdUInt8>(assoc));
    OdDbRotatedDimensionPtr dim = rotated(OdGePoint3d(0, 10.0 * assoc, 0), OdGePoint3d(4, 10.0 * assoc, 0));
    CKyCommandAbstractDim::initDimensionBasic(dim, db(), OdGeMatrix3d());
    std::vector<OdDbObjectId> before;
    OdDbBlockTableRecordPtr ms = odOpen<OdDbBlockTableRecord>(db()->getModelSpaceId());
    // What earlier passes left in model space is noted here, so that only the entities added by
    // the next call are counted.
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) before.push_back(it->objectId());

    const OdDbObjectId id = CKyCommandAbstractDim::AppendDimension(dim, db());

    std::vector<std::string> appended;
    // The block is walked again and ids not noted before are collected in block order, which the
    // comparison with the exploded pieces relies on.
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
      if (std::find(before.begin(), before.end(), it->objectId()) == before.end())
        appended.push_back(it->objectId().openObject()->isA()->name().toUtf8());
    if (assoc == 0) {
      EXPECT_TRUE(id.isNull());
      EXPECT_TRUE(dim->objectId().isNull()) << "the dimension stays outside the drawing";
      OdRxObjectPtrArray pieces;
      // The dimension was not changed by the appending, so exploding it here gives the list of
      // pieces to expect. Class names and their order are compared, not geometry.
      dim->explode(pieces);
      std::vector<std::string> expected;
      for (const OdRxObjectPtr& p : pieces) expected.push_back(p->isA()->name().toUtf8());
      // Without this check, two empty lists would agree and the test would pass with nothing
      // appended.
      EXPECT_FALSE(expected.empty());
      EXPECT_EQ(appended, expected);
    } else {
      EXPECT_EQ(id, dim->objectId()) << assoc;
      EXPECT_EQ(appended, std::vector<std::string>{"OdDbRotatedDimension"}) << assoc;
      // The style "Mine" has not been made annotative in this test, so the dimension must not
      // become so by itself.
      EXPECT_FALSE(dim->isAnnotative()) << assoc;
    }
  }
}

TEST_F(AbstractDimSetup, AppendDimension_GoesToTheActiveBlockAndTakesTheStyleAnnotative) {
  // The style is annotative before the dimension is set up with it; the dimension itself is never
  // told to be.
  CKyObjectAnnotationContext::SetAnnotative(current, true);
  // At 0 the dimension would be exploded and the id null, leaving no owner to check.
  db()->setDIMASSOC(2);
  // Leaving model-space tiling makes paper space the active block. The owner check below would
  // otherwise not tell the active block from model space.
  db()->setTILEMODE(false);
  OdDbRotatedDimensionPtr dim = rotated(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
  CKyCommandAbstractDim::initDimensionBasic(dim, db(), OdGeMatrix3d());
  const OdDbObjectId id = CKyCommandAbstractDim::AppendDimension(dim, db());
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(dim->ownerId(), db()->getPaperSpaceId());
  EXPECT_TRUE(dim->isAnnotative());
}

// A value given is formatted with the drawing's variables: feet-and-inches units take DIMZIN's
// feet-and-inches bits as the rule says; other units take DIMZIN as it is. Each case is checked on
// lengths whose text shows the difference.
TEST_F(AbstractDimSetup, FormattedMeasurement_ZeroSuppressionFlags) {
  // zin is the drawing's DIMZIN, and flags is the value the formatter should get for it.
  struct ZinCase {
    int lunit, zin, flags;
  };
  // Unit 3 always gains bit 1 here: 0 becomes 1, 2 becomes 3, 8 becomes 9. Unit 4 gains bits 1 and
  // 2 only when neither is set: 0 becomes 3 and 8 becomes 11, while 1, 2 and 3 stay. Decimal units
  // pass 12 through.
  const ZinCase cases[] = {{3, 0, 1}, {3, 2, 3}, {3, 8, 9}, {4, 0, 3}, {4, 8, 11},
                           {4, 1, 1}, {4, 2, 2}, {4, 3, 3}, {2, 12, 12}};
  const CKyUnitsFormatter* formatter = db()->GetUnitsFormatter();
  // Must equal the precision of 2 handed to the formatter below, or the texts would differ for a
  // reason unrelated to zero suppression.
  db()->setDIMDEC(2);
  for (const ZinCase& c : cases) {
    db()->setDIMLUNIT(static_cast<OdInt16>(c.lunit));
    db()->setDIMZIN(static_cast<OdUInt8>(c.zin));
    // Starts true where the flags equal DIMZIN, since no length can then show a difference. In the
    // other cases at least one length must give two different texts, or the case would prove
    // nothing.
    bool distinguished = c.flags == c.zin;
    // Half a foot, exactly ten feet and half an inch: lengths with zero feet, zero inches, or both
    // a zero foot and a zero whole inch.
    for (double length : {6.0, 120.0, 0.5}) {
      OdDbRotatedDimensionPtr dim = rotated(OdGePoint3d(0, 0, 0), OdGePoint3d(length, 0, 0));
      CKyString expected, raw;
      formatter->FormatLinear(expected, length, c.lunit, 2, c.flags);
      formatter->FormatLinear(raw, length, c.lunit, 2, c.zin);
      distinguished = distinguished || expected != raw;
      EXPECT_EQ(core.getFormattedMeasurement(dim, db(), length).toUtf8(), expected.toUtf8())
          << "DIMLUNIT " << c.lunit << " DIMZIN " << c.zin << " length " << length;
    }
    EXPECT_TRUE(distinguished) << "DIMLUNIT " << c.lunit << " DIMZIN " << c.zin;
  }
}

// -1 is the measurement as the dimension shows it, in its own variables; a value given takes the
// drawing's.
TEST_F(AbstractDimSetup, FormattedMeasurement_MinusOneIsTheValueTheDimensionShows) {
  db()->setDIMLUNIT(2);
  db()->setDIMDEC(2);
  db()->setDIMZIN(0);
  OdDbRotatedDimensionPtr dim = rotated(OdGePoint3d(0, 0, 0), OdGePoint3d(3.25, 0, 0));
  // Defaults are loaded first and the dimension's own values set after, so that they differ from
  // the drawing's two decimals.
  dim->setDatabaseDefaults(db());
  dim->setDimdec(3);
  dim->setDimlfac(2.0);
  // The length 3.25 times the factor 2.0 is 6.5, shown with the dimension's three decimals.
  EXPECT_EQ(core.getFormattedMeasurement(dim, db(), -1).toUtf8(), "6.500");
  // Only -1 is the marker. Another negative value is formatted as given, here with the drawing's
  // two decimals.
  EXPECT_EQ(core.getFormattedMeasurement(dim, db(), -2).toUtf8(), "-2.00");
  // Neither the factor 2.0 nor the three decimals of the dimension apply to a value given.
  EXPECT_EQ(core.getFormattedMeasurement(dim, db(), 7.5).toUtf8(), "7.50");
}

TEST(AbstractDimText, ReplaceMeasurement_FirstOccurrenceBecomesAngleBrackets) {
  struct TextCase {
    const char *measurement, *text, *expected;
  };
  // The measurement is searched as plain text, so "2.5" does not match "2.50" although the numbers
  // are equal. Only the first match is replaced, and a text without a match comes back unchanged.
  const TextCase cases[] = {
      {"2.50", "2.50", "<>"},
      {"2.50", "about 2.50 mm", "about <> mm"},
      {"2.50", "2.50 x 2.50", "<> x 2.50"},
      {"2.50", "2.5", "2.5"},
      {"2.50", "", ""},
  };
  // No drawing is needed: the result depends on the two strings alone.
  AbstractDim core;
  for (const TextCase& c : cases)
    EXPECT_EQ(core.replaceMeasurement(CKyString(c.measurement), CKyString(c.text)).toUtf8(), c.expected) << c.text;
}
