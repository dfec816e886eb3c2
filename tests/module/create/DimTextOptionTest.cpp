// The Text option that every placement prompt of the creation commands offers, run the same way in
// each: a typed text replaces the measurement, and a later answer equal to the measured text gives
// the radius and diameter commands their measurement back ("<>") while every other command keeps
// the text it had.
#include "CommandDimLinearFixture.h"
#include "KyCommandDimA3P.h"
#include "KyCommandDimArc.h"
#include "KyCommandDimDiameter.h"
#include "KyCommandDimJogged.h"
#include "KyCommandDimOrdinate.h"
#include "KyCommandDimRadius.h"
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

class TextOptionCommands : public DimCommandFixture {
protected:
  OdStaticRxObject<CKyCommandDimRadius> radius;
  OdStaticRxObject<CKyCommandDimDiameter> diameter;
  OdStaticRxObject<CKyCommandDimJogged> jogged;
  OdStaticRxObject<CKyCommandDimOrdinate> ordinate;
  OdStaticRxObject<CKyCommandDimArc> arcLength;
  OdStaticRxObject<CKyCommandDimA3P> threePoint;
  OdStaticRxObject<CKyCommandDimLinear> linear;
};

}  // namespace

TEST_F(TextOptionCommands, AnAnswerEqualToTheMeasurementAfterATypedText) {
  addCircle(OdGePoint3d(0, 0, 0), 5.0);
  addArc(OdGePoint3d(30, 0, 0), 10, 0, 2 * kPi / 3);
  struct Case {
    CKyCommand* command;
    QStringList script;  // "Hole" typed first, then Enter at the second text prompt takes its default
    const char* text;
  };
  const Case cases[] = {
      {&radius, {"5,0", "Text", "Hole", "Text", "", "8,3"}, "<>"},
      {&diameter, {"0,5", "Text", "Hole", "Text", "", "3,8"}, "<>"},
      {&jogged, {"-5,0", "-20,-20", "Text", "Hole", "Text", "", "-4,-3", ""}, "Hole"},
      {&ordinate, {"2,-30", "Text", "Hole", "Text", "", "6,-25"}, "Hole"},
      {&arcLength, {"38.6602540378,5", "Text", "Hole", "Text", "", "42,9"}, "Hole"},
      {&threePoint, {"50,0", "60,0", "50,10", "Text", "Hole", "Text", "", "~57,7", "57,7"}, "Hole"},
      {&linear, {"70,0", "80,0", "Text", "Hole", "Text", "", "75,5"}, "Hole"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command->globalName().c_str());
    const size_t before = dimensions().size();
    ASSERT_EQ(run(*c.command, c.script), kResultNormal);
    const std::vector<OdDbEntityPtr> all = dimensions();
    ASSERT_EQ(all.size(), before + 1);
    EXPECT_EQ(CKyString(OdDbDimension::cast(all.back().get())->dimensionText()).qstring().toStdString(),
              std::string(c.text));
  }
}
