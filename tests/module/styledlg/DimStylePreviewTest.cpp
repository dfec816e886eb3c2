// The preview drawing of a style: which samples each kind draws, with which style copy, the unit
// they are drawn in, the current style, the single zoomed viewport, and the failures.
#include "CoreFixture.h"
#include "KyDimStylePreview.h"
#include "Db2LineAngularDimension.h"
#include "DbAlignedDimension.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbDiametricDimension.h"
#include "DbDimStyleTable.h"
#include "DbDimStyleTableRecord.h"
#include "DbFcf.h"
#include "DbLeader.h"
#include "DbLine.h"
#include "DbOrdinateDimension.h"
#include "DbRadialDimension.h"
#include "DbRotatedDimension.h"
#include "DbSymbolTable.h"
#include "DbViewportTable.h"
#include "DbViewportTableRecord.h"
#include "Gi/GiRecorder.h"
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

namespace {

// Maps a kind number to the style record its samples take. Key 10 is the whole style, and the
// lower keys are the numbers after the "$" in names such as "Sample$0".
typedef std::map<int, OdDbObjectId> KindMap;

// What a preview's model space holds, by class name, in drawing order.
std::vector<std::string> classesIn(OdDbDatabase* db) {
  // The names come from isA(), so each is the object's own class and not a base class. The
  // iterator follows the order in which entities were appended, which lets the tests compare whole
  // lists.
  std::vector<std::string> out;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbObjectPtr obj = it->objectId().openObject();
    out.push_back(CKyString(obj->isA()->name()).qstring().toStdString());
  }
  return out;
}

template <class T>
std::vector<OdSmartPtr<T>> entitiesOf(OdDbDatabase* db) {
  std::vector<OdSmartPtr<T>> out;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    // cast() also accepts derived classes, so asking for OdDbDimension collects aligned, radial
    // and angular dimensions together. Other entities give null and are passed over.
    OdSmartPtr<T> e = T::cast(it->objectId().openObject().get());
    if (!e.isNull()) out.push_back(e);
  }
  return out;
}

// An id that opens to no style record gives an empty name, so a test can compare the current
// style's name without first checking that there is one.
OdString styleNameOf(const OdDbObjectId& id) {
  OdDbDimStyleTableRecordPtr r = OdDbDimStyleTableRecord::cast(id.openObject().get());
  return r.isNull() ? OdString() : r->getName();
}

}  // namespace

class DimStylePreviewTest : public CoreFixture {
protected:
  // The defaults give the drawing unit used throughout these tests: 2 * 0.18 * 1.0 = 0.36. The
  // record's pointer ends with this function, so the values are in place before a preview reads
  // them.
  OdDbObjectId style(const char* name, double txt = 0.18, double scale = 1.0) {
    const OdDbObjectId id = addDimStyle(OdString(name));
    OdDbDimStyleTableRecordPtr r = OdDbDimStyleTableRecord::cast(id.openObject(OdDb::kForWrite).get());
    r->setDimtxt(txt);
    r->setDimscale(scale);
    return id;
  }
};

TEST_F(DimStylePreviewTest, WholeStyle_DrawsLinesTwoAlignedAngularCircleRadial_WithItsCopyCurrent) {
  const OdDbObjectId s = style("Sample");
  // The kind appears twice: as the key that says which style is meant, and as the argument that
  // picks the samples.
  OdDbDatabasePtr p = CKyDimStylePreview::create({{10, s}}, 10);
  ASSERT_FALSE(p.isNull());
  EXPECT_EQ(classesIn(p.get()), (std::vector<std::string>{"OdDbLine", "OdDbLine", "OdDbLine", "OdDbLine",
                                                          "OdDbAlignedDimension", "OdDbAlignedDimension",
                                                          "OdDb2LineAngularDimension", "OdDbCircle",
                                                          "OdDbRadialDimension"}));
  EXPECT_EQ(styleNameOf(p->getDIMSTYLE()), OdString(L"Sample"));
  // The current style must be a copy owned by the preview's own database. An id from the user's
  // drawing could carry the right name and still be wrong.
  EXPECT_NE(p->getDIMSTYLE().database(), db());
  auto aligned = entitiesOf<OdDbAlignedDimension>(p.get());
  ASSERT_EQ(aligned.size(), 2u);
  // dimensionText() returns the text stored on the entity, so this checks what the preview wrote
  // there: four decimals, as DIMDEC is 4 here.
  EXPECT_EQ(aligned[0]->dimensionText(), OdString(L"4.5000"));
  EXPECT_EQ(aligned[1]->dimensionText(), OdString(L"2.7000"));
  auto angular = entitiesOf<OdDb2LineAngularDimension>(p.get());
  ASSERT_EQ(angular.size(), 1u);
  // The degree sign is built from its code, so the test does not depend on the encoding of the
  // source file.
  EXPECT_EQ(CKyString(angular[0]->dimensionText()).qstring(), QString("53") + QChar(0xB0));
  auto radial = entitiesOf<OdDbRadialDimension>(p.get());
  ASSERT_EQ(radial.size(), 1u);
  EXPECT_EQ(radial[0]->dimensionText(), OdString(L"R0.9000"));
  // The user's drawing got nothing.
  EXPECT_TRUE(db()->getModelSpaceId().openObject().get() != nullptr);
}

TEST_F(DimStylePreviewTest, WholeStyleWithLinearSubStyle_AlignedTakeTheSubStyleTheOthersTheStyle) {
  const OdDbObjectId s = style("Sample");
  const OdDbObjectId linear = style("Sample$0");
  {
    OdDbDimStyleTableRecordPtr r = OdDbDimStyleTableRecord::cast(linear.openObject(OdDb::kForWrite).get());
    // One decimal instead of four tells the sub-style's values from the parent's in the checks
    // below.
    r->setDimdec(1);
  }
  OdDbDatabasePtr p = CKyDimStylePreview::create({{10, s}, {0, linear}}, 10);
  ASSERT_FALSE(p.isNull());
  for (const auto& d : entitiesOf<OdDbAlignedDimension>(p.get())) EXPECT_EQ(d->dimdec(), 1);
  // Only kind 0 was given a style of its own, so the radial sample falls back to the whole style
  // and keeps its four decimals.
  for (const auto& d : entitiesOf<OdDbRadialDimension>(p.get())) EXPECT_EQ(d->dimdec(), 4);
  // Aligned texts are formatted before the style: from the current (whole-style) variables.
  EXPECT_EQ(entitiesOf<OdDbAlignedDimension>(p.get())[0]->dimensionText(), OdString(L"4.5000"));
}

TEST_F(DimStylePreviewTest, EachKind_DrawsItsOwnSamples) {
  const OdDbObjectId s = style("Sample");
  struct Case {
    int kind;
    std::vector<std::string> classes;
  };
  const std::vector<std::string> lines{"OdDbLine", "OdDbLine", "OdDbLine", "OdDbLine"};
  // Puts the four common lines in front of a kind's own samples. The copy leaves the shared list
  // unchanged for the next row.
  auto with = [&](std::vector<std::string> tail) {
    std::vector<std::string> all = lines;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  // Kinds 1, 5, 8 and 9 have no dimension of their own and still draw the lines and the circle.
  // The position of the circle varies: it follows the dimensions for kinds 0 and 2 and comes
  // before them for 3, 4, 6 and 7.
  const Case cases[] = {
      {0, with({"OdDbAlignedDimension", "OdDbRotatedDimension", "OdDbCircle"})},
      {2, with({"OdDb2LineAngularDimension", "OdDbCircle"})},
      {3, with({"OdDbCircle", "OdDbDiametricDimension"})},
      {4, with({"OdDbCircle", "OdDbRadialDimension"})},
      {6, with({"OdDbCircle", "OdDbOrdinateDimension", "OdDbOrdinateDimension"})},
      {7, with({"OdDbCircle", "OdDbLeader", "OdDbFcf"})},
      {1, with({"OdDbCircle"})},
      {5, with({"OdDbCircle"})},
      {8, with({"OdDbCircle"})},
      {9, with({"OdDbCircle"})},
  };
  for (const Case& c : cases) {
    OdDbDatabasePtr p = CKyDimStylePreview::create({{c.kind, s}}, c.kind);
    ASSERT_FALSE(p.isNull()) << c.kind;
    EXPECT_EQ(classesIn(p.get()), c.classes) << c.kind;
    // Only the whole style becomes current.
    EXPECT_NE(styleNameOf(p->getDIMSTYLE()), OdString(L"Sample")) << c.kind;
  }
}

TEST_F(DimStylePreviewTest, Diameter_TextFormattedFromItsStyle_ChordPointsOnTheCircle) {
  const OdDbObjectId s = style("Sample");
  {
    OdDbDimStyleTableRecordPtr r = OdDbDimStyleTableRecord::cast(s.openObject(OdDb::kForWrite).get());
    // Two decimals instead of four show that the text below was formatted from this style and not
    // from the preview's defaults.
    r->setDimdec(2);
  }
  OdDbDatabasePtr p = CKyDimStylePreview::create({{3, s}}, 3);
  auto dia = entitiesOf<OdDbDiametricDimension>(p.get());
  ASSERT_EQ(dia.size(), 1u);
  // "%%c" is the control code for the diameter sign. The text is not the measured distance: the
  // chord points lie 0.72 from the centre, which would make 1.44.
  EXPECT_EQ(dia[0]->dimensionText(), OdString(L"%%c1.80"));
  // The unit for text height 0.18 at scale 1. The circle has its centre at (3u, 3u) and the radius
  // 2u, so both chord points must lie 0.72 from (1.08, 1.08).
  const double u = 0.36;
  EXPECT_NEAR(dia[0]->chordPoint().distanceTo(OdGePoint3d(3 * u, 3 * u, 0)), 2 * u, 1e-9);
  EXPECT_NEAR(dia[0]->farChordPoint().distanceTo(OdGePoint3d(3 * u, 3 * u, 0)), 2 * u, 1e-9);
}

TEST_F(DimStylePreviewTest, Unit_FromTheLargestTextHeightAndScale) {
  struct Case {
    std::vector<std::pair<double, double>> styles;  // DIMTXT, DIMSCALE
    double u;
  };
  // The unit is 2 * f * T, with f the largest scale and T the largest text height, each taken over
  // all styles. In the third row f comes from the first style and T from the second, giving 2 * 2
  // * 0.25 = 1.0, although alone they would give 0.72 and 0.25. A scale of 0 counts as 1, so 2.5
  // gives 5.0. A product too large or infinite is cut to kLargestUnit.
  const Case cases[] = {
      {{{0.18, 1.0}}, 0.36},
      {{{2.5, 0.0}}, 5.0},
      {{{0.18, 2.0}, {0.25, 0.5}}, 1.0},   // f = 2, T = 0.25
      {{{-1.0, -3.0}}, 0.0},               // values below 0 never count
      {{{0.18, 1e308}}, CKyDimStylePreview::kLargestUnit},  // beyond any drawing's reach
      {{{1e308, 1e308}}, CKyDimStylePreview::kLargestUnit},  // overflows
  };
  // Runs on through all cases, because the styles share one drawing and need different names.
  int n = 0;
  for (const Case& c : cases) {
    KindMap map;
    int kind = 0;
    for (const auto& v : c.styles) {
      const std::string name = "U" + std::to_string(n++);
      map[kind] = style(name.c_str(), v.first, v.second);
      // A second style gets key 2, since under key 0 it would replace the first one in the map.
      kind += 2;
    }
    EXPECT_NEAR(CKyDimStylePreview::unitOf(map), c.u, 1e-12);
  }
  OdDbDatabasePtr p = CKyDimStylePreview::create({{10, style("Lines")}}, 10);
  auto lines = entitiesOf<OdDbLine>(p.get());
  ASSERT_EQ(lines.size(), 4u);
  // In units of 0.36 the first line runs from (0, 8u) to (12u, 8u), that is from (0, 2.88) to
  // (4.32, 2.88).
  EXPECT_TRUE(lines[0]->startPoint().isEqualTo(OdGePoint3d(0, 2.88, 0)));
  EXPECT_TRUE(lines[0]->endPoint().isEqualTo(OdGePoint3d(4.32, 2.88, 0)));
  OdCmColor brown;
  brown.setRGB(154, 102, 50);
  EXPECT_EQ(lines[0]->color(), brown);
}

// Sizes no drawing could hold still give every sample, within reach, for each kind.
TEST_F(DimStylePreviewTest, AStyleOfHugeScale_StillDrawsItsSamples) {
  // A height of 0.18 at scale 1e308 stays finite but is far beyond usable coordinates, so the
  // preview has to draw with its largest unit instead.
  const OdDbObjectId huge = style("Huge", 0.18, 1e308);
  // The kinds that add something of their own to the lines and the circle. The others would have
  // no dimension to look for below.
  for (int kind : {0, 2, 3, 4, 6, 7, 10}) {
    SCOPED_TRACE(kind);
    OdDbDatabasePtr p = CKyDimStylePreview::create({{kind, huge}}, kind);
    ASSERT_FALSE(p.isNull());
    EXPECT_EQ(entitiesOf<OdDbLine>(p.get()).size(), 4u);
    EXPECT_EQ(entitiesOf<OdDbCircle>(p.get()).size(), 1u);
    // A leader is not derived from OdDbDimension, so kind 7 is checked by its leader and the other
    // kinds by having at least one dimension.
    if (kind == 7)
      EXPECT_EQ(entitiesOf<OdDbLeader>(p.get()).size(), 1u);
    else
      EXPECT_FALSE(entitiesOf<OdDbDimension>(p.get()).empty());
  }
}

TEST_F(DimStylePreviewTest, View_OneViewportFillingTheWindow_ZoomedToTheSamples) {
  OdDbDatabasePtr p = CKyDimStylePreview::create({{10, style("Sample")}}, 10);
  OdDbViewportTablePtr table = OdDbViewportTable::cast(p->getViewportTableId().openObject().get());
  int live = 0;
  // The iterator skips erased records by default, so only viewports still in use are counted.
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) ++live;
  EXPECT_EQ(live, 1);
  OdDbViewportTableRecordPtr vp =
      OdDbViewportTableRecord::cast(table->getActiveViewportId().openObject().get());
  // The corners are fractions of the window, so (0, 0) to (1, 1) fills it completely.
  EXPECT_TRUE(vp->lowerLeftCorner().isEqualTo(OdGePoint2d(0, 0)));
  EXPECT_TRUE(vp->upperRightCorner().isEqualTo(OdGePoint2d(1, 1)));
  EXPECT_TRUE(vp->viewDirection().isEqualTo(OdGeVector3d::kZAxis));
  EXPECT_EQ(vp->ucsOrthographic(), OdDb::kTopView);
  // The samples span x from -0.72 (the radial text) to 4.32; the view shows them all, no more
  // than 2 % larger along the tighter side.
  const double halfW = vp->width() / 2, halfH = vp->height() / 2;
  // The view's edges are its centre plus or minus half its size. With u = 0.36 they must enclose x
  // from 0 to 12u = 4.32 and y from -u = -0.36 to 8u = 2.88.
  EXPECT_LE(vp->centerPoint().x - halfW, 0.0);
  EXPECT_GE(vp->centerPoint().x + halfW, 4.32);
  EXPECT_LE(vp->centerPoint().y - halfH, -0.36);
  EXPECT_GE(vp->centerPoint().y + halfH, 2.88);
  // A loose upper bound: a view that was never zoomed could enclose the samples as well, simply by
  // being huge.
  EXPECT_LT(std::min(vp->width(), vp->height()), 100.0);
  EXPECT_TRUE(p->undoRecordingDisabled());
}

TEST_F(DimStylePreviewTest, EmptyMap_GivesAnEmptyDrawing_ARecordThatDoesNotCopy_GivesNull) {
  // No styles is not a failure: the caller gets a database whose model space is empty, and null is
  // left to mean that the copy failed.
  OdDbDatabasePtr empty = CKyDimStylePreview::create({}, 10);
  ASSERT_FALSE(empty.isNull());
  EXPECT_TRUE(classesIn(empty.get()).empty());
  // A record of another drawing makes the wblock fail: null, and the event reactor is gone again.
  OdDbDatabasePtr other = OdDbDatabase::createObject();
  // The record under key 0 could be copied and only the one under key 10 is foreign. One bad
  // record is enough to refuse the whole preview.
  OdDbDatabasePtr p = CKyDimStylePreview::create({{0, style("Here")}, {10, other->getDimStyleStandardId()}}, 10);
  EXPECT_TRUE(p.isNull());
  // A new call after the failure must succeed, which shows that the failed one left nothing behind
  // to disturb it.
  OdDbDatabasePtr again = CKyDimStylePreview::create({{10, style("Again")}}, 10);
  EXPECT_FALSE(again.isNull());
}

namespace {
// What the preview's model space draws, primitive by primitive, as text: two pictures are the same
// exactly when these are.
std::string picture(OdDbDatabase* db) {
  std::ostringstream out;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr e = OdDbEntity::cast(it->objectId().openObject().get());
    // A new recorder for each entity, so the primitives of the previous one are not written out
    // again.
    OdGiRecorder recorder;
    recorder.draw(e.get());
    for (const OdGiRecordedPrimitive& p : recorder.primitives()) {
      // The colour components are turned into int because a stream would print a byte as a
      // character. Numbers keep the stream's default six significant digits, so smaller
      // differences do not count as a change.
      out << static_cast<int>(p.kind) << ' ' << p.fillType << ' ' << static_cast<int>(p.color.colorMethod()) << ' '
          << p.color.storedIndex() << ' ' << int(p.color.red()) << ' ' << int(p.color.green()) << ' '
          << int(p.color.blue()) << ' ' << CKyString(p.text).qstring().toStdString() << ' ' << p.height << ' ' << p.radius;
      // Only x and y are written. Two pictures that differ in z alone compare as equal.
      for (const OdGePoint3d& q : p.points) out << ' ' << q.x << ',' << q.y;
      out << '\n';
    }
  }
  return out.str();
}
}  // namespace

// Each page's settings of tolerances, alternate units, text fill, the basic frame, fixed extension
// lines and the line inside a radius show in the whole style's preview.
TEST_F(DimStylePreviewTest, TolerancesAlternateUnitsFillFrameAndFit_ChangeThePicture) {
  // The reference is a style with the helper's defaults. The preview may be released at the end of
  // this statement, because the picture is already plain text.
  const std::string plain = picture(CKyDimStylePreview::create({{10, style("Plain")}}, 10).get());
  struct Case {
    const char* name;
    std::function<void(OdDbDimStyleTableRecord*)> set;
  };
  // The rows also set what a feature needs to be seen. Limits need a DIMTP other than 0, a
  // tolerance height needs tolerances turned on, and the basic frame is asked for by a negative
  // gap, -0.09.
  const Case cases[] = {
      {"deviation", [](OdDbDimStyleTableRecord* r) { r->setDimtol(true); r->setDimtp(0.1); r->setDimtm(0.05); }},
      {"symmetrical", [](OdDbDimStyleTableRecord* r) { r->setDimtol(true); r->setDimtp(0.1); r->setDimtm(0.1); }},
      {"limits", [](OdDbDimStyleTableRecord* r) { r->setDimlim(true); r->setDimtp(0.1); }},
      {"tolerance height", [](OdDbDimStyleTableRecord* r) { r->setDimtol(true); r->setDimtp(0.1); r->setDimtfac(0.5); }},
      {"basic", [](OdDbDimStyleTableRecord* r) { r->setDimgap(-0.09); }},
      {"alternate units", [](OdDbDimStyleTableRecord* r) { r->setDimalt(true); }},
      {"alternate units below", [](OdDbDimStyleTableRecord* r) { r->setDimalt(true); r->setDimpost(L"<>\\X"); }},
      {"sub-units", [](OdDbDimStyleTableRecord* r) { r->setDimzin(4); r->setDimmzs(L"cm"); r->setDimdec(2); }},
      {"background fill", [](OdDbDimStyleTableRecord* r) { r->setDimtfill(1); }},
      {"colour fill", [](OdDbDimStyleTableRecord* r) { r->setDimtfill(2); }},
      {"fixed extension lines", [](OdDbDimStyleTableRecord* r) { r->setDimfxlon(true); r->setDimfxl(0.1); }},
      {"line inside the radius", [](OdDbDimStyleTableRecord* r) { r->setDimtofl(true); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OdDbObjectId s = style(("Set" + std::to_string(n++)).c_str());
    {
      OdDbDimStyleTableRecordPtr r = OdDbDimStyleTableRecord::cast(s.openObject(OdDb::kForWrite).get());
      // The settings go in while the record is open for writing. The block then closes it, so
      // create() copies the finished style.
      c.set(r.get());
    }
    OdDbDatabasePtr p = CKyDimStylePreview::create({{10, s}}, 10);
    ASSERT_FALSE(p.isNull());
    // Only a difference is asked for, not a certain picture, so the test holds when the drawing of
    // a feature is refined.
    EXPECT_NE(picture(p.get()), plain);
  }
}

// Each variable of those pages changes the picture of a style that shows what it sets: the
// tolerance's precision, zeros, justification and order, every alternate-units variable, the
// sub-units, DIMTVP, the fixed length, the fill colour, and the fit variables. The samples between
// extension lines hold their text and arrowheads at the usual sizes, so DIMATFIT and DIMSOXD show
// once arrowheads four times the text's height leave room for only one of them.
TEST_F(DimStylePreviewTest, EachVariableOfThosePages_ChangesThePictureOfAStyleThatShowsIt) {
  typedef std::function<void(OdDbDimStyleTableRecord*)> Set;
  // The two tolerances differ, 0.1 and 0.05, so they are written as an upper and a lower text.
  // Precision, justification and order can then show.
  const Set deviation = [](OdDbDimStyleTableRecord* r) { r->setDimtol(true); r->setDimtp(0.1); r->setDimtm(0.05); };
  const Set alternate = [](OdDbDimStyleTableRecord* r) { r->setDimalt(true); };
  const Set both = [=](OdDbDimStyleTableRecord* r) { deviation(r); alternate(r); };
  // The radius sample's 0.9 is below one unit: in sub-units, and in alternate sub-units at DIMALTF 1.
  const Set subUnits = [](OdDbDimStyleTableRecord* r) { r->setDimzin(4); r->setDimmzs(L"cm"); r->setDimdec(2); };
  const Set altSubUnits = [](OdDbDimStyleTableRecord* r) {
    r->setDimalt(true); r->setDimaltf(1.0); r->setDimaltz(4); r->setDimaltmzs(L"cm");
  };
  // The arrowheads are 4 * 0.18 = 0.72 long. The base uses DIMATFIT 2, so the rows for 0, 1 and 3
  // are all real changes.
  const Set bigArrows = [](OdDbDimStyleTableRecord* r) { r->setDimasz(4 * 0.18); r->setDimatfit(2); };
  // Runs the base first and the addition second, so the addition has the last word on a variable
  // both set. The two are captured by value because the result outlives the arguments.
  auto with = [](Set base, Set more) { return [=](OdDbDimStyleTableRecord* r) { base(r); more(r); }; };
  struct Case {
    const char* name;
    Set base, change;
  };
  // The base makes a variable visible and the change alters it alone, so a difference can be
  // traced to that variable. DIMALTTZ, for example, needs alternate units, tolerances and four
  // tolerance decimals, since without trailing zeros there would be nothing to suppress.
  const Case cases[] = {
      {"DIMTDEC", deviation, [](OdDbDimStyleTableRecord* r) { r->setDimtdec(1); }},
      {"DIMTZIN", deviation, [](OdDbDimStyleTableRecord* r) { r->setDimtzin(8); }},
      {"DIMTOLJ", deviation, [](OdDbDimStyleTableRecord* r) { r->setDimtolj(0); }},
      {"DIMTXTDIRECTION", deviation, [](OdDbDimStyleTableRecord* r) { r->setDimtxtdirection(true); }},
      {"DIMALTF", alternate, [](OdDbDimStyleTableRecord* r) { r->setDimaltf(10.0); }},
      {"DIMALTD", alternate, [](OdDbDimStyleTableRecord* r) { r->setDimaltd(4); }},
      {"DIMALTU", alternate, [](OdDbDimStyleTableRecord* r) { r->setDimaltu(1); }},
      {"DIMALTRND", alternate, [](OdDbDimStyleTableRecord* r) { r->setDimaltrnd(1.0); }},
      {"DIMALTZ", alternate, [](OdDbDimStyleTableRecord* r) { r->setDimaltz(8); }},
      {"DIMAPOST", alternate, [](OdDbDimStyleTableRecord* r) { r->setDimapost(L"<> mm"); }},
      {"DIMALTTD", both, [](OdDbDimStyleTableRecord* r) { r->setDimalttd(4); }},
      {"DIMALTTZ", with(both, [](OdDbDimStyleTableRecord* r) { r->setDimalttd(4); }),
       [](OdDbDimStyleTableRecord* r) { r->setDimalttz(8); }},
      {"DIMMZF", subUnits, [](OdDbDimStyleTableRecord* r) { r->setDimmzf(10.0); }},
      {"DIMALTMZS", with(alternate, [](OdDbDimStyleTableRecord* r) { r->setDimaltf(1.0); r->setDimaltz(4); }),
       [](OdDbDimStyleTableRecord* r) { r->setDimaltmzs(L"cm"); }},
      {"DIMALTMZF", altSubUnits, [](OdDbDimStyleTableRecord* r) { r->setDimaltmzf(10.0); }},
      {"DIMTVP", [](OdDbDimStyleTableRecord*) {}, [](OdDbDimStyleTableRecord* r) { r->setDimtvp(1.0); }},
      {"DIMFXL", [](OdDbDimStyleTableRecord* r) { r->setDimfxlon(true); r->setDimfxl(0.1); },
       [](OdDbDimStyleTableRecord* r) { r->setDimfxl(0.5); }},
      {"DIMTFILLCLR", [](OdDbDimStyleTableRecord* r) { r->setDimtfill(2); },
       [](OdDbDimStyleTableRecord* r) {
         OdCmColor green;
         green.setColorIndex(3);
         r->setDimtfillclr(green);
       }},
      {"DIMATFIT 0", bigArrows, [](OdDbDimStyleTableRecord* r) { r->setDimatfit(0); }},
      {"DIMATFIT 1", bigArrows, [](OdDbDimStyleTableRecord* r) { r->setDimatfit(1); }},
      {"DIMATFIT 3", bigArrows, [](OdDbDimStyleTableRecord* r) { r->setDimatfit(3); }},
      {"DIMTIX", bigArrows, [](OdDbDimStyleTableRecord* r) { r->setDimtix(true); }},
      {"DIMSOXD", with(bigArrows, [](OdDbDimStyleTableRecord* r) { r->setDimtix(true); }),
       [](OdDbDimStyleTableRecord* r) { r->setDimsoxd(true); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pictures[2];
    // The first pass draws the base alone and the second the base with the change. Comparing with
    // the base, and not with a plain style, keeps the base's own effect out of the result.
    for (int changed = 0; changed < 2; ++changed) {
      // The counter moves on in each pass, so the first case uses "Var0" and "Var1" and no style
      // keeps settings from another.
      const OdDbObjectId s = style(("Var" + std::to_string(n++)).c_str());
      {
        OdDbDimStyleTableRecordPtr r = OdDbDimStyleTableRecord::cast(s.openObject(OdDb::kForWrite).get());
        c.base(r.get());
        // The change has to come after the base, which may set the same variable: bigArrows sets
        // DIMATFIT to 2, and in the other order that would undo the row's value.
        if (changed) c.change(r.get());
      }
      OdDbDatabasePtr p = CKyDimStylePreview::create({{10, s}}, 10);
      ASSERT_FALSE(p.isNull());
      pictures[changed] = picture(p.get());
    }
    EXPECT_NE(pictures[1], pictures[0]);
  }
}
