// "_REBUILDDIMENSION": every kind of object takes the current style's child of its kind with the
// child's values, or the current style with the current values; names that only look like a child's
// (another letter case, "$12", "$x", a child of a style that is not current) are no children.
#include "CoreFixture.h"
#include "KyCommandDimUpd.h"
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
#include <functional>
#include <string>

namespace {

class DimUpd : public CoreFixture {
protected:
  // A style whose DIMTXT tells it apart.
  OdDbObjectId styleWithText(const OdString& name, double height) {
    const OdDbObjectId id = addDimStyle(name);
    odOpen<OdDbDimStyleTableRecord>(id, OdDb::kForWrite)->setDimtxt(height);
    return id;
  }
  OdDbObjectId added(OdDbEntity* entity) {
    entity->setDatabaseDefaults(db());
    return add(entity);
  }
};

struct KindCase {
  const char* kind;
  std::function<OdDbEntityPtr()> make;
  const char* style;       // the style it takes while kinds 0 and 3 have only decoys; "Main": the current values
  const char* everyChild;  // the style it takes once every kind has its child
};

TEST_F(DimUpd, EveryKindTakesItsChildOrTheCurrentStyle) {
  const OdDbObjectId main = styleWithText(L"Main", 0.18);
  db()->setDIMSTYLE(main);
  db()->setDIMTXT(0.9);  // the current values differ from the style's
  std::map<std::string, OdDbObjectId> styles{{"Main", main}};
  for (const auto& child : {std::make_pair("Main$2", 0.2), std::make_pair("Main$4", 0.4),
                            std::make_pair("Main$6", 0.6), std::make_pair("Main$7", 0.7)})
    styles[child.first] = styleWithText(OdString(child.first), child.second);
  // No child of kinds 0 and 3 at first; these only look like children.
  OdDbObjectId upperCase;
  for (const OdChar* decoy : {L"Main$x", L"Main$", L"Main$12", L"MAIN$3", L"Other$3", L"Other$0"}) {
    const OdDbObjectId id = styleWithText(decoy, 5.0);
    if (OdString(decoy) == L"MAIN$3") upperCase = id;
  }

  const std::vector<KindCase> cases = {
      {"aligned", [] { return OdDbEntityPtr(OdDbAlignedDimension::createObject().get()); }, "Main", "Main$0"},
      {"rotated", [] { return OdDbEntityPtr(OdDbRotatedDimension::createObject().get()); }, "Main", "Main$0"},
      {"arc length", [] { return OdDbEntityPtr(OdDbArcDimension::createObject().get()); }, "Main", "Main$0"},
      {"3-point angular", [] { return OdDbEntityPtr(OdDb3PointAngularDimension::createObject().get()); }, "Main$2", "Main$2"},
      {"2-line angular", [] { return OdDbEntityPtr(OdDb2LineAngularDimension::createObject().get()); }, "Main$2", "Main$2"},
      {"radius", [] { return OdDbEntityPtr(OdDbRadialDimension::createObject().get()); }, "Main$4", "Main$4"},
      {"jogged radius", [] { return OdDbEntityPtr(OdDbRadialDimensionLarge::createObject().get()); }, "Main$4", "Main$4"},
      {"diameter", [] { return OdDbEntityPtr(OdDbDiametricDimension::createObject().get()); }, "Main", "Main$3"},
      {"ordinate", [] { return OdDbEntityPtr(OdDbOrdinateDimension::createObject().get()); }, "Main$6", "Main$6"},
      {"leader", [] { return OdDbEntityPtr(OdDbLeader::createObject().get()); }, "Main$7", "Main$7"},
      {"tolerance frame", [] { return OdDbEntityPtr(OdDbFcf::createObject().get()); }, "Main$7", "Main$7"},
  };
  OdDbObjectIdArray ids;
  for (const KindCase& c : cases) ids.append(added(c.make()));
  const auto rebuildAndCheck = [&](const char* KindCase::*expected) {
    OdDbDimStyleTableRecordPtr values = OdDbDimStyleTableRecord::createObject();
    db()->getDimstyleData(values.get());
    CKyCommandDimUpd::rebuild(ids, CKyCommandDimUpd::childRecords(db(), CKyString("Main"), values), main);
    for (unsigned i = 0; i < ids.size(); ++i) {
      const KindCase& c = cases[i];
      const std::string style = c.*expected;
      SCOPED_TRACE(std::string(c.kind) + " -> " + style);
      OdDbObjectPtr object = ids[i].openObject();
      const OdDbDimStyledEntity* styled = dynamic_cast<const OdDbDimStyledEntity*>(object.get());
      ASSERT_NE(styled, nullptr);
      EXPECT_EQ(styled->dimensionStyle(), styles[style]);
      const double height = style == "Main" ? 0.9 : odOpen<OdDbDimStyleTableRecord>(styles[style])->dimtxt();
      EXPECT_DOUBLE_EQ(styled->dimtxt(), height);
    }
  };
  rebuildAndCheck(&KindCase::style);

  // The decoy spelled in the parent's case becomes the diameter's child; the linear kinds get theirs.
  odOpen<OdDbDimStyleTableRecord>(upperCase, OdDb::kForWrite)->setName(L"Main$3");
  odOpen<OdDbDimStyleTableRecord>(upperCase, OdDb::kForWrite)->setDimtxt(0.3);
  styles["Main$3"] = upperCase;
  styles["Main$0"] = styleWithText(L"Main$0", 0.1);
  rebuildAndCheck(&KindCase::everyChild);
}

// A dynamic dimension, which the host's constraint filter keeps out of edits, is left as it was; the
// other selected dimension takes the current style.
TEST_F(DimUpd, TheConstraintFilterKeepsADynamicDimensionAsItWas) {
  const OdDbObjectId dynamic = addRotated({0, 0, 0}, {10, 0, 0}, {5, 3, 0});
  odOpen<OdDbDimension>(dynamic, OdDb::kForWrite)->setConstraintDynamic(true);
  const OdDbObjectId plain = addRotated({0, 10, 0}, {10, 10, 0}, {5, 13, 0});
  const OdDbObjectId main = styleWithText(L"Main", 0.5);
  db()->setDIMSTYLE(main);
  db()->setDIMTXT(0.5);
  coretest::DynamicDimensionFilter filter;
  Script({"5,3", "5,13", ""});
  OdStaticRxObject<CKyCommandDimUpd> command;
  EXPECT_EQ(command.Execute(context()), kResultNormal);
  EXPECT_EQ(odOpen<OdDbDimension>(dynamic)->dimensionStyle(), db()->getDimStyleStandardId());
  EXPECT_DOUBLE_EQ(odOpen<OdDbDimension>(dynamic)->dimtxt(), 0.18);
  EXPECT_EQ(odOpen<OdDbDimension>(plain)->dimensionStyle(), main);
  EXPECT_DOUBLE_EQ(odOpen<OdDbDimension>(plain)->dimtxt(), 0.5);
}

}  // namespace
