// The rule by which a creation command ends at Enter before it has made anything, one table over
// every prompt where Enter ends a command.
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
};

}  // namespace

// A point prompt of a point dialogue ends the command normally (5100), as no input does, while a
// failed prompt stays a failure; an entity pick, and the point that completes a circle's pick, hand
// on the prompt's own code for Enter (-5005).
TEST_F(CreationCommandEnter, ADialogueEndsNormallyAndAPickWithItsOwnCode) {
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  addCircle(OdGePoint3d(50, 0, 0), 5.0);
  struct Case {
    const char* prompt;
    CKyCommand* command;
    QStringList script;
    int result;
  } cases[] = {
      {"Specify second line", &angular, {"5,0", ""}, kResultKeyword},
      {"Specify second angle point", &angular, {"55,0", ""}, kResultKeyword},
      {"Specify vertex position", &angular, {"", ""}, kResultNormal},
      {"Specify angle start point", &threePoint, {"0,0", ""}, kResultNormal},
      {"Specify end point of first line", &fourPoint, {"0,0", "!none"}, kResultNormal},
      {"Specify end point of first line", &fourPoint, {"0,0", "!error"}, kResultError},
      {"Specify curved entity", &arcLength, {""}, kResultKeyword},
      {"Specify curved entity", &radius, {""}, kResultKeyword},
      {"Specify curved entity", &centerMark, {""}, kResultKeyword},
      {"Specify curved entity", &jogged, {""}, kResultKeyword},
      {"Specify center position override", &jogged, {"55,0", ""}, kResultNormal},
      {"Specify center position override", &jogged, {"55,0", "!none"}, kResultNormal},
      {"Specify center position override", &jogged, {"55,0", "!error"}, kResultError},
      {"Specify datum position", &ordinate, {""}, kResultNormal},
      {"Specify datum position", &ordinate, {"!none"}, kResultNormal},
      {"Specify datum position", &ordinate, {"!error"}, kResultError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 %2").arg(c.prompt, c.script.join("|")).toStdString());
    const int from = out().size();
    EXPECT_EQ(run(*c.command, c.script), c.result);
    EXPECT_FALSE(out().mid(from).filter(QString(c.prompt)).isEmpty());
    EXPECT_TRUE(dimensions().empty());
  }
}
