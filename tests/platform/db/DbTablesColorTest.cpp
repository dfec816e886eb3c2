/*
 * Checks the colour value class through tables of cases: how a colour's index, method and display
 * name belong together, which indexes are refused, and when two colours are equal. The two helpers
 * build a colour from an index or from three components, and the remaining kinds come straight
 * from the constructors. No database is involved.
 */
#include "CmColor.h"
#include "DbTablesTestUtil.h"

using namespace kytest;

namespace {

OdCmColor indexColor(OdInt16 index) {
  OdCmColor c;
  c.setColorIndex(index);
  return c;
}
OdCmColor rgb(OdUInt8 r, OdUInt8 g, OdUInt8 b) {
  OdCmColor c;
  c.setRGB(r, g, b);
  return c;
}

TEST(DbTablesColor, IndexMethodAndDisplayName) {
  struct Case {
    const char* what;
    OdCmColor color;
    OdInt16 index;
    OdCmEntityColor::ColorMethod method;
    const char* display;
  };
  // Indexes 0, 256 and 257 switch the method to by block, by layer and none, and 1 to 255 give
  // kByACI. A true colour reports an index as well: 255,127,0 gives 30, while its method stays
  // kByColor and its display name shows the components.
  const Case cases[] = {
      {"default", OdCmColor(), 256, OdCmEntityColor::kByLayer, "BYLAYER"},
      {"by block", OdCmColor(OdCmEntityColor::kByBlock), 0, OdCmEntityColor::kByBlock, "BYBLOCK"},
      {"index 0", indexColor(0), 0, OdCmEntityColor::kByBlock, "BYBLOCK"},
      {"index 256", indexColor(256), 256, OdCmEntityColor::kByLayer, "BYLAYER"},
      {"index 257", indexColor(257), 257, OdCmEntityColor::kNone, "NONE"},
      {"red", indexColor(1), 1, OdCmEntityColor::kByACI, "1"},
      {"index 7", indexColor(7), 7, OdCmEntityColor::kByACI, "7"},
      {"index 255", indexColor(255), 255, OdCmEntityColor::kByACI, "255"},
      {"foreground", OdCmColor(OdCmEntityColor::kForeground), 7, OdCmEntityColor::kForeground, "FOREGROUND"},
      {"none", OdCmColor(OdCmEntityColor::kNone), 257, OdCmEntityColor::kNone, "NONE"},
      {"true red", rgb(255, 0, 0), 1, OdCmEntityColor::kByColor, "255,0,0"},
      {"true blue-ish", rgb(0, 10, 250), 5, OdCmEntityColor::kByColor, "0,10,250"},
      {"true orange", rgb(255, 127, 0), 30, OdCmEntityColor::kByColor, "255,127,0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.color.colorIndex(), c.index) << c.what;
    EXPECT_EQ(c.color.colorMethod(), c.method) << c.what;
    EXPECT_EQ(c.color.colorNameForDisplay().toUtf8(), c.display) << c.what;
  }
}

TEST(DbTablesColor, SetColorIndex_RefusesIndexesOutsideTheRange) {
  // The values lie on both sides of the accepted range: 257 is still taken in the cases above, 258
  // is not. Each turn starts from index 3, so a refused call that had changed the colour would
  // show.
  for (OdInt16 bad : {OdInt16(-1), OdInt16(258), OdInt16(1000)}) {
    OdCmColor c = indexColor(3);
    EXPECT_EQ(errorOf([&] { c.setColorIndex(bad); }), eOutOfRange) << bad;
    EXPECT_EQ(c.colorIndex(), 3);
    EXPECT_TRUE(c.isByACI());
  }
}

TEST(DbTablesColor, Equality_ByMethodAndValue) {
  struct Case {
    const char* what;
    OdCmColor a, b;
    bool equal;
  };
  // Equal looks are not enough. Index 1 differs from rgb 255,0,0, although that colour also
  // reports index 1, because the methods differ; foreground and index 7 differ for the same
  // reason. How a colour was made does not matter: the default one equals index 256.
  const Case cases[] = {
      {"same index", indexColor(1), indexColor(1), true},
      {"other index", indexColor(1), indexColor(2), false},
      {"by block made two ways", OdCmColor(OdCmEntityColor::kByBlock), indexColor(0), true},
      {"by layer made two ways", OdCmColor(), indexColor(256), true},
      {"same rgb", rgb(1, 2, 3), rgb(1, 2, 3), true},
      {"other rgb", rgb(1, 2, 3), rgb(1, 2, 4), false},
      {"index against its rgb", indexColor(1), rgb(255, 0, 0), false},
      {"foreground against index 7", OdCmColor(OdCmEntityColor::kForeground), indexColor(7), false},
      {"by block against by layer", indexColor(0), indexColor(256), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.what;
    EXPECT_EQ(c.a != c.b, !c.equal) << c.what;
  }
}

}  // namespace
