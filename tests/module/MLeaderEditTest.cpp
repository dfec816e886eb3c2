// The multileader edit command's removal as the host shows it: the lines picked for removal are
// drawn highlighted over the drawing while the pick goes on, and only they.
#include "CoreFixture.h"
#include "KyCommandMLeaderEdit.h"
#include "KyScriptUserIO.h"
#include "DbMLeader.h"
#include <set>

class MLeaderEditTest : public CoreFixture {
protected:
  OdStaticRxObject<CKyCommandMLeaderEdit> command;

  // A multileader of two lines in model space: line 0 from (0,0), line 1 from (0,6), both to (5,3).
  OdDbObjectId twoLines() {
    OdDbMLeaderPtr ml = OdDbMLeader::createObject();
    ml->setDatabaseDefaults(db());
    int line = 0;
    ml->addLeaderLine(OdGePoint3d(0, 0, 0), line);
    ml->addLastVertex(line, OdGePoint3d(5, 3, 0));
    ml->addLeaderLine(OdGePoint3d(0, 6, 0), line);
    ml->addLastVertex(line, OdGePoint3d(5, 3, 0));
    return add(ml);
  }

  std::set<OdGsMarker> highlightedMarkers() const {
    std::set<OdGsMarker> markers;
    for (const OdGiRecordedPrimitive& p : dynamic_cast<CKyScriptUserIO*>(document()->GetUserIO())->HighlightDrawn())
      markers.insert(p.marker);
    return markers;
  }
};

TEST_F(MLeaderEditTest, Removal_TheHostDrawsThePickedLinesHighlighted) {
  twoLines();
  const OdGsMarker line1 = OdDbMLeader::kLineMarkerBase + 1;
  // Line 1 picked, then the cursor moves on: that line, and only it, is what the host draws
  // highlighted.
  Script({"2.5,1.5", "Remove leader", "2.5,4.5", "~8,8", "^C"});
  EXPECT_EQ(command.Execute(context()), -5002);
  EXPECT_EQ(highlightedMarkers(), std::set<OdGsMarker>{line1});
  // Before any pick nothing is highlighted; with HIGHLIGHT off nothing is drawn.
  Script({"2.5,1.5", "Remove leader", "~8,8", "^C"});
  command.Execute(context());
  EXPECT_TRUE(highlightedMarkers().empty());
  GetKySystemServices()->GetHostAppServices()->SetSetting(L"HIGHLIGHT", 0);
  Script({"2.5,1.5", "Remove leader", "2.5,4.5", "~8,8", "^C"});
  command.Execute(context());
  EXPECT_TRUE(highlightedMarkers().empty());
  GetKySystemServices()->GetHostAppServices()->SetSetting(L"HIGHLIGHT", 1);
}
