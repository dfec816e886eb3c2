// The vertex every leader command refuses: a point on the vertex it would join, the start point or
// the last vertex, makes a segment of no length. Each command asks again and draws its leader
// from the vertices given, whether or not the cursor had left the vertex before the point came.
#include "CoreFixture.h"
#include "KyCommandLeader.h"
#include "KyCommandMLeader.h"
#include "KyCommandMLeaderEdit.h"
#include "KyDlgQLeader.h"
#include "KyQtCommandQLeader.h"
#include "DbBlockTableRecord.h"
#include "DbLeader.h"
#include "DbMLeader.h"
#include "DbMLeaderStyle.h"
#include "DbObjectIterator.h"
#include "QtApplication.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

enum class Command { kLeader, kQuickLeader, kMultileader, kAddLeaderLine };

std::vector<OdGePoint3d> leaderVertices(const OdDbLeader* leader) {
  std::vector<OdGePoint3d> points;
  for (int i = 0; i < leader->numVertices(); ++i) points.push_back(leader->vertexAt(i));
  return points;
}

// The vertices of a multileader's last line, arrowhead first.
std::vector<OdGePoint3d> lastLineVertices(const OdDbMLeader* mleader) {
  std::vector<OdGePoint3d> points;
  OdIntArray lines;
  mleader->getLeaderLineIndexes(lines);
  if (lines.isEmpty()) return points;
  int n = 0;
  mleader->numVertices(lines.last(), n);
  for (int i = 0; i < n; ++i) {
    OdGePoint3d p;
    mleader->getVertex(lines.last(), i, p);
    points.push_back(p);
  }
  return points;
}

// Vertices as text to the micrometre, so that a table row shows the whole leader it drew.
std::string text(const std::vector<OdGePoint3d>& points) {
  std::string all;
  char buffer[64];
  for (const OdGePoint3d& p : points) {
    std::snprintf(buffer, sizeof buffer, "(%.6f,%.6f,%.6f)", p.x, p.y, p.z);
    all += buffer;
  }
  return all;
}

}  // namespace

class LeaderVerticesTest : public CoreFixture {
protected:
  void SetUp() override {
    kytest::qtApplication();
    CoreFixture::SetUp();
    // No vertex limit, so that only Enter ends the vertices.
    OdDbMLeaderStylePtr style = OdDbMLeaderStyle::cast(db()->mleaderstyle().openObject(OdDb::kForWrite));
    ASSERT_FALSE(style.isNull());
    style->setMaxLeaderSegmentsPoints(0);
    quickLeader.settings().m_annotationType = kAnnotationNone;
    quickLeader.settings().m_noLimit = true;
    quickLeader.saveValuesToDictionary(OdSmartPtr<CKyDatabase>(db()));
  }

  int run(Command command) {
    switch (command) {
      case Command::kLeader: return leader.Execute(context());
      case Command::kQuickLeader: return quickLeader.Execute(context());
      case Command::kMultileader: return mleader.Execute(context());
      case Command::kAddLeaderLine: return mleaderEdit.Execute(context());
    }
    return 0;
  }

  // The vertices of the leader the run drew, or of the line it added.
  std::vector<OdGePoint3d> drawn(Command command) {
    OdDbObjectId last;
    OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(db());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) last = it->objectId();
    OdDbObjectPtr object = last.openObject();
    if (command == Command::kLeader || command == Command::kQuickLeader) {
      OdDbLeaderPtr found = OdDbLeader::cast(object.get());
      return found.isNull() ? std::vector<OdGePoint3d>() : leaderVertices(found.get());
    }
    OdDbMLeaderPtr found = OdDbMLeader::cast(object.get());
    return found.isNull() ? std::vector<OdGePoint3d>() : lastLineVertices(found.get());
  }

  OdStaticRxObject<CKyCommandLeader> leader;
  OdStaticRxObject<CKyQtCommandQLeader> quickLeader;
  OdStaticRxObject<CKyCommandMLeader> mleader;
  OdStaticRxObject<CKyCommandMLeaderEdit> mleaderEdit;
};

TEST_F(LeaderVerticesTest, APointOnTheVertexItWouldJoinIsAskedAgain) {
  const OdGePoint3d o(0, 0, 0), a(5, 5, 0), b(10, 5, 0);
  const OdGePoint3d landing(35, 3, 0), p(30, 6, 0), q(32, 8, 0);
  const struct {
    const char* name;
    Command command;
    QStringList script;
    std::vector<OdGePoint3d> vertices;
  } cases[] = {
      {"leader, on the start and the last vertex after the cursor left them", Command::kLeader,
       {"0,0", "~3,3", "0,0", "5,5", "~8,8", "5,5", "10,5", "", "", "No annotation"}, {o, a, b}},
      {"quick leader, on the last vertex after the cursor left it", Command::kQuickLeader,
       {"0,0", "5,5", "~8,8", "5,5", "10,5", ""}, {o, a, b}},
      {"quick leader, on the start and the last vertex with the cursor on them", Command::kQuickLeader,
       {"0,0", "0,0", "5,5", "5,5", "10,5", ""}, {o, a, b}},
      {"quick leader, back on the start after the cursor left it", Command::kQuickLeader,
       {"0,0", "~3,3", "0,0", "5,5", "~1,1", "0,0", "10,5", ""}, {o, a, b}},
      {"multileader arrowhead first", Command::kMultileader,
       {"arrowHead first", "0,0", "~3,3", "0,0", "5,5", "~8,8", "5,5", "10,5", "", "T"}, {o, a, b}},
      {"multileader landing first", Command::kMultileader,
       {"Landing line first", "10,5", "~8,8", "10,5", "5,5", "~3,3", "5,5", "0,0", "", "T"}, {o, a, b}},
      {"added leader line, on the landing end and on its last point", Command::kAddLeaderLine,
       {"32.5,1.5", "~31,6", "35,3", "30,6", "~32,8", "30,6", "32,8", "", ""}, {q, p, landing}},
  };
  for (const auto& c : cases) {
    if (c.command == Command::kAddLeaderLine) {
      // The multileader it adds to, away from the others: one line from (30,0) to the landing end (35,3).
      Script({"arrowHead first", "30,0", "35,3", "", "T"});
      ASSERT_EQ(mleader.Execute(context()), 5100);
    }
    Script(c.script);
    EXPECT_EQ(run(c.command), 5100) << c.name;
    EXPECT_EQ(text(drawn(c.command)), text(c.vertices)) << c.name;
    EXPECT_TRUE(KyConsole().Input().AtEnd()) << c.name << ": the script was not used up";
  }
}
