// The style commands that change selected objects (the override, -DIMENSIONSTYLE's Apply, rebuild)
// ask for their own selection: what was selected before the command is not taken, and a selection
// that ends with nothing selected changes nothing and ends the command with 5100.
#include "CoreFixture.h"
#include "KyCommandDimOverride.h"
#include "KyCommandDimStyle.h"
#include "KyCommandDimUpd.h"
#include "KySelectionSet.h"
#include <QRegularExpression>
#include <functional>

namespace {

class StyleSelection : public CoreFixture {};

TEST_F(StyleSelection, APickFirstSelectionIsNotTaken) {
  const struct {
    const char* command;
    std::function<int(CKyCommandContext*)> run;
    QStringList script;  // up to the selection prompt, answered by Enter
  } cases[] = {
      {"override", [](CKyCommandContext* c) { return OdStaticRxObject<CKyCommandDimOverride>().Execute(c); },
       {"txt", "0.5", "", ""}},
      {"apply",
       [](CKyCommandContext* c) {
         OdStaticRxObject<CKyCommandDimStyle> command;
         command.m_presetOption = CKyCommandDimStyle::kApply;
         return command.Execute(c);
       },
       {""}},
      {"rebuild", [](CKyCommandContext* c) { return OdStaticRxObject<CKyCommandDimUpd>().Execute(c); }, {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const OdDbObjectId dim = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(5, 3, 0));
    odOpen<OdDbDimension>(dim, OdDb::kForWrite)->setDimtxt(0.3);
    db()->setDIMTXT(0.4);
    document()->GetSelectionSet()->Add(dim);
    Script(c.script);
    EXPECT_EQ(c.run(context()), kResultNormal);
    EXPECT_DOUBLE_EQ(odOpen<OdDbDimension>(dim)->dimtxt(), 0.3);
    EXPECT_EQ(out().filter(QRegularExpression("^Specify dimension(\\(s\\))?:")).size(), 1) << out().join('\n').toStdString();
    ClearOut();
    document()->GetSelectionSet()->Clear();
  }
}

}  // namespace
