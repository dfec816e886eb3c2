// The rule by which a creation command ends at Enter before it has made anything, one table over
// every prompt where Enter ends a command, and the prompts where Enter or no input goes on.
#include "CommandDimLinearFixture.h"
#include "KyCommandDimA3P.h"
#include "KyCommandDimA4P.h"
#include "KyCommandDimAngular.h"
#include "KyCommandDimArc.h"
#include "KyCommandDimCenter.h"
#include "KyCommandDimJogged.h"
#include "KyCommandDimOrdinate.h"
#include "KyCommandDimRadius.h"

namespace {

class CreationCommandEnter : public DimCommandFixture {
protected:
  OdStaticRxObject<CKyCommandDimAngular> angular;
  OdStaticRxObject<CKyCommandDimA3P> threePoint;
  OdStaticRxObject<CKyCommandDimA4P> fourPoint;
  OdStaticRxObject<CKyCommandDimArc> arcLength;
  OdStaticRxObject<CKyCommandDimRadius> radius;
  OdStaticRxObject<CKyCommandDimCenter> centerMark;
  OdStaticRxObject<CKyCommandDimJogged> jogged;
  OdStaticRxObject<CKyCommandDimOrdinate> ordinate;
  OdStaticRxObject<CKyCommandDimLinear> linear;
  OdStaticRxObject<CKyCommandDimRotated> rotated;
};

}  // namespace

// A point prompt of a point dialogue ends the command normally (5100), as no input does, while a
// failed prompt stays a failure; an entity pick, and the point that completes a circle's pick, hand
// on the prompt's own code for Enter (-5005). Enter at the jogged text position keeps the text where
// the jog line put it, and a rotation prompt takes 0 for Enter and no input alike: both go on.
TEST_F(CreationCommandEnter, ADialogueEndsNormallyAndAPickWithItsOwnCode) {
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  addCircle(OdGePoint3d(50, 0, 0), 5.0);
  const QStringList jogLine = {"55,0", "53,0", "60,0"};
  struct Case {
    const char* prompt;
    CKyCommand* command;
    QStringList script;
    int result;
    bool made;
  } cases[] = {
      {"Specify second line", &angular, {"5,0", ""}, kResultKeyword, false},
      {"Specify second angle point", &angular, {"55,0", ""}, kResultKeyword, false},
      {"Specify vertex position", &angular, {"", ""}, kResultNormal, false},
      {"Specify angle start point", &threePoint, {"0,0", ""}, kResultNormal, false},
      {"Specify end point of first line", &fourPoint, {"0,0", "!none"}, kResultNormal, false},
      {"Specify end point of first line", &fourPoint, {"0,0", "!error"}, kResultError, false},
      {"Specify curved entity", &arcLength, {""}, kResultKeyword, false},
      {"Specify curved entity", &radius, {""}, kResultKeyword, false},
      {"Specify curved entity", &centerMark, {""}, kResultKeyword, false},
      {"Specify curved entity", &jogged, {""}, kResultKeyword, false},
      {"Specify center position override", &jogged, {"55,0", ""}, kResultNormal, false},
      {"Specify center position override", &jogged, {"55,0", "!none"}, kResultNormal, false},
      {"Specify center position override", &jogged, {"55,0", "!error"}, kResultError, false},
      {"Specify dimension text position", &jogged, jogLine + QStringList{""}, kResultNormal, true},
      {"Specify dimension text position", &jogged, jogLine + QStringList{"!none"}, kResultNormal, false},
      {"Specify dimension text position", &jogged, jogLine + QStringList{"!error"}, kResultError, false},
      {"Specify datum position", &ordinate, {""}, kResultNormal, false},
      {"Specify datum position", &ordinate, {"!none"}, kResultNormal, false},
      {"Specify datum position", &ordinate, {"!error"}, kResultError, false},
      {"Specify dimension line rotation <0>", &rotated, {"", "0,0", "10,0", "5,5", ""}, kResultNormal, true},
      {"Specify dimension line rotation <0>", &rotated, {"!none", "0,0", "10,0", "5,5", ""}, kResultNormal, true},
      {"Specify dimension line rotation <0>", &rotated, {"!error"}, kResultError, false},
      {"Specify dimension line rotation:", &linear, {"0,0", "10,0", "Rotated", "", "5,5"}, kResultNormal, true},
      {"Specify dimension line rotation:", &linear, {"0,0", "10,0", "Rotated", "!none", "5,5"}, kResultNormal, true},
      {"Specify dimension line rotation:", &linear, {"0,0", "10,0", "Rotated", "!error"}, kResultError, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 %2").arg(c.prompt, c.script.join("|")).toStdString());
    const int from = out().size();
    EXPECT_EQ(run(*c.command, c.script), c.result);
    EXPECT_FALSE(out().mid(from).filter(QString(c.prompt)).isEmpty());
    const std::vector<OdDbEntityPtr> made = dimensions();
    EXPECT_EQ(made.size(), c.made ? 1u : 0u);
    for (const OdDbEntityPtr& dimension : made) {
      // No rotation was given, so the one taken is 0.
      if (OdDbRotatedDimensionPtr r = OdDbRotatedDimension::cast(dimension.get())) {
        EXPECT_EQ(r->rotation(), 0.0);
      }
      OdDbObjectPtr(dimension->objectId().openObject(OdDb::kForWrite))->erase();
    }
  }
}
