// The digest of an entity's contents: a copy digests alike, every stored field changes it, and what
// cannot be digested says so.
#include "../../../platform/od/src/ent/ContentDigest.h"
#include "DbArc.h"
#include "DbCircle.h"
#include "DbLine.h"
#include "DbMText.h"
#include "DbSolid.h"
#include "ResBuf.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

// Compares entities through a two-number digest of their contents. sampleOf builds an entity with
// fixed values, a clone of it must digest like it, and after one change to the clone the two must
// digest apart. digestOf runs the entity into a fresh accumulator and keeps the entity's own
// answer on whether it could be digested beside the numbers. sameDigest joins both parts, so a
// refused digest never counts as a match. The second test looks at that answer directly, for an
// entity class and for attached data that refuse.
struct Digest {
  bool digested;
  OdUInt64 first, second;
};

// The accumulator is local, so nothing carries over from one entity to the next. digestContents
// has to run before first() and second() are read.
Digest digestOf(const OdDbEntity* e) {
  OdDbContentDigest d;
  const bool ok = e->digestContents(d);
  return {ok, d.first(), d.second()};
}

// False has two readings: the numbers differ, or one side could not be digested. A test that means
// the second must look at digested itself.
bool sameDigest(const OdDbEntity* a, const OdDbEntity* b) {
  const Digest x = digestOf(a), y = digestOf(b);
  return x.digested && y.digested && x.first == y.first && x.second == y.second;
}

// Any kind other than line, solid or arc yields the MText, so a misspelt kind in a table row tests
// an MText instead of failing here.
OdDbEntityPtr sampleOf(const char* kind) {
  const std::string k = kind;
  if (k == "line") {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(OdGePoint3d(1, 2, 0));
    l->setEndPoint(OdGePoint3d(5, 2, 0));
    return l;
  }
  if (k == "solid") {
    OdDbSolidPtr s = OdDbSolid::createObject();
    // The corners become (0,0), (1,1), (2,0) and (3,1); the table's corner row moves the last one
    // to (3,2).
    for (int i = 0; i < 4; ++i) s->setPointAt(i, OdGePoint3d(i, i % 2, 0));
    return s;
  }
  if (k == "arc") {
    OdDbArcPtr a = OdDbArc::createObject();
    a->setCenter(OdGePoint3d(1, 1, 0));
    a->setRadius(2);
    a->setStartAngle(0.5);
    a->setEndAngle(2.0);
    return a;
  }
  OdDbMTextPtr t = OdDbMText::createObject();
  t->setContents(L"10.00");
  t->setLocation(OdGePoint3d(3, 4, 0));
  t->setTextHeight(0.18);
  return t;
}

TEST(EntityDigest, ACopyDigestsAlike_EveryStoredFieldChangesIt) {
  using Change = std::function<void(OdDbEntity*)>;
  // A row's change must set a value that differs from the one in sampleOf, or from the class
  // default where sampleOf sets none. The small steps show that no tolerance applies: the end
  // moves by 1e-12, and -0.0 must digest apart from 0.0 although the two compare equal.
  const struct {
    const char* kind;
    const char* field;
    Change change;
  } rows[] = {
      {"line", "colour", [](OdDbEntity* e) { e->setColorIndex(3); }},
      {"line", "true colour", [](OdDbEntity* e) {
         // RGB with its three channels at zero is still an explicit colour, not the one a new line
         // starts with, so the digest must change.
         OdCmColor c;
         c.setRGB(0, 0, 0);
         e->setColor(c);
       }},
      {"line", "lineweight", [](OdDbEntity* e) { e->setLineWeight(OdDb::kLnWt050); }},
      {"line", "linetype scale", [](OdDbEntity* e) { e->setLinetypeScale(2.0); }},
      {"line", "visibility", [](OdDbEntity* e) { e->setVisibility(OdDb::kInvisible); }},
      {"line", "start", [](OdDbEntity* e) { OdDbLine::cast(e)->setStartPoint(OdGePoint3d(1, 2.000001, 0)); }},
      {"line", "end", [](OdDbEntity* e) { OdDbLine::cast(e)->setEndPoint(OdGePoint3d(5, 2, 1e-12)); }},
      {"line", "negative zero", [](OdDbEntity* e) { OdDbLine::cast(e)->setEndPoint(OdGePoint3d(5, 2, -0.0)); }},
      {"line", "normal", [](OdDbEntity* e) { OdDbLine::cast(e)->setNormal(OdGeVector3d(0, 1, 0)); }},
      {"line", "thickness", [](OdDbEntity* e) { OdDbLine::cast(e)->setThickness(1.0); }},
      {"solid", "a corner", [](OdDbEntity* e) { OdDbSolid::cast(e)->setPointAt(3, OdGePoint3d(3, 2, 0)); }},
      {"solid", "normal", [](OdDbEntity* e) { OdDbSolid::cast(e)->setNormal(OdGeVector3d(1, 0, 0)); }},
      {"arc", "centre", [](OdDbEntity* e) { OdDbArc::cast(e)->setCenter(OdGePoint3d(1, 1.5, 0)); }},
      {"arc", "radius", [](OdDbEntity* e) { OdDbArc::cast(e)->setRadius(2.5); }},
      {"arc", "start angle", [](OdDbEntity* e) { OdDbArc::cast(e)->setStartAngle(0.25); }},
      {"arc", "end angle", [](OdDbEntity* e) { OdDbArc::cast(e)->setEndAngle(2.5); }},
      {"arc", "thickness", [](OdDbEntity* e) { OdDbArc::cast(e)->setThickness(0.5); }},
      {"mtext", "contents", [](OdDbEntity* e) { OdDbMText::cast(e)->setContents(L"10.01"); }},
      {"mtext", "contents one character longer", [](OdDbEntity* e) { OdDbMText::cast(e)->setContents(L"10.000"); }},
      {"mtext", "location", [](OdDbEntity* e) { OdDbMText::cast(e)->setLocation(OdGePoint3d(3, 4.5, 0)); }},
      {"mtext", "height", [](OdDbEntity* e) { OdDbMText::cast(e)->setTextHeight(0.25); }},
      {"mtext", "direction", [](OdDbEntity* e) { OdDbMText::cast(e)->setDirection(OdGeVector3d(0, 1, 0)); }},
      {"mtext", "attachment", [](OdDbEntity* e) { OdDbMText::cast(e)->setAttachment(OdDbMText::kMiddleCenter); }},
      {"mtext", "width", [](OdDbEntity* e) { OdDbMText::cast(e)->setWidth(4.0); }},
      {"mtext", "line spacing", [](OdDbEntity* e) { OdDbMText::cast(e)->setLineSpacingFactor(1.5); }},
      {"mtext", "background fill", [](OdDbEntity* e) { OdDbMText::cast(e)->setBackgroundFill(true); }},
  };
  for (const auto& row : rows) {
    // The rows share the same two checks, so the trace, such as "arc: radius", is what tells which
    // row failed.
    SCOPED_TRACE(std::string(row.kind) + ": " + row.field);
    OdDbEntityPtr base = sampleOf(row.kind);
    OdDbEntityPtr copy = OdDbEntity::cast(base->clone().get());
    // Checked before the change: it shows that both can be digested and start alike, so a later
    // difference comes from the one field changed.
    EXPECT_TRUE(sameDigest(base, copy));
    row.change(copy);
    EXPECT_FALSE(sameDigest(base, copy));
  }
}

TEST(EntityDigest, ClassesAreToldApart_WhatCannotBeDigestedSaysSo) {
  // A class that does not digest its own fields (a circle; dimensions draw arcs) answers false.
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(2);
  // Asks for digested rather than sameDigest, which would be false for unequal numbers as well.
  EXPECT_FALSE(digestOf(circle).digested);

  // Xdata is not digested: an entity that carries it is never taken for another.
  OdDbLinePtr line = OdDbLine::cast(sampleOf("line").get());
  // Xdata is a linked chain in which the 1001 item with the application name comes first and its
  // values follow.
  OdResBufPtr xdata = OdResBuf::newRb(1001, OdString(L"APP"));
  xdata->setNext(OdResBuf::newRb(1000, OdString(L"value")));
  // If the xdata were not attached, the next check would be looking at a plain line, which does
  // digest.
  ASSERT_EQ(line->setXData(xdata.get()), eOk);
  EXPECT_FALSE(digestOf(line).digested);

  // Different classes with the same numbers digest apart.
  OdDbEntityPtr a = sampleOf("line"), b = sampleOf("solid");
  // The table test shows that a line and a solid can both be digested, so false here comes from
  // the numbers.
  EXPECT_FALSE(sameDigest(a, b));
}

}  // namespace
