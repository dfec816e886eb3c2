/*
 * Builds small curves from plain coordinates and compares sets of points, so that a test can state
 * its geometry in numbers. The makers create an entity, fill it through its setters and return it
 * without adding it to a database. A curve that has to live in a drawing goes through Drawing,
 * which owns a database and appends entities to its model space. The comparison and formatting
 * helpers come from odtest and are made visible here to code that uses this namespace.
 */
#pragma once
// Helpers of the curve, entity, snap and drawing tests: point comparisons and curve makers.
#include "DbArc.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbDatabase.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "Ge/GePoint3dArray.h"
#include "../OdTestUtil.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <sstream>
#include <vector>

namespace curvestest {

using odtest::kTol;
constexpr double kPi = 3.14159265358979323846;

using odtest::near;
using odtest::str;

// Every expected point is among the found ones and no other point was found.
inline ::testing::AssertionResult samePoints(const OdGePoint3dArray& found, const std::vector<OdGePoint3d>& expected,
                                             double tol = 1e-7) {
  std::ostringstream s;
  for (const OdGePoint3d& p : found) s << str(p) << " ";
  // The order of the points is free, but the counts must agree first: a surplus point fails even
  // when all expected ones are found.
  if (found.size() != expected.size()) return ::testing::AssertionFailure() << "found " << s.str();
  for (const OdGePoint3d& e : expected) {
    bool hit = std::any_of(found.begin(), found.end(), [&](const OdGePoint3d& p) { return p.distanceTo(e) <= tol; });
    if (!hit) return ::testing::AssertionFailure() << str(e) << " not among " << s.str();
  }
  return ::testing::AssertionSuccess();
}

inline OdDbLinePtr makeLine(const OdGePoint3d& a, const OdGePoint3d& b) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(a);
  line->setEndPoint(b);
  return line;
}

inline OdDbCirclePtr makeCircle(const OdGePoint3d& c, double r, const OdGeVector3d& n = OdGeVector3d::kZAxis) {
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(c);
  circle->setRadius(r);
  circle->setNormal(n);
  return circle;
}

// Angles in degrees.
inline OdDbArcPtr makeArc(const OdGePoint3d& c, double r, double startDeg, double endDeg,
                          const OdGeVector3d& n = OdGeVector3d::kZAxis) {
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(c);
  arc->setRadius(r);
  arc->setNormal(n);
  // The angles are passed on as given, also negative ones or an end below the start; the arc has
  // to normalize them.
  arc->setStartAngle(startDeg * kPi / 180.0);
  arc->setEndAngle(endDeg * kPi / 180.0);
  return arc;
}

// The bulge shapes the segment that leaves this vertex: 0 is straight, 1 a half circle turning
// left, a negative value turns right.
struct Vtx {
  double x, y, bulge;
};

inline OdDbPolylinePtr makePolyline(const std::vector<Vtx>& vertices, bool closed = false) {
  OdDbPolylinePtr pl = OdDbPolyline::createObject();
  // The current vertex count as index puts the new vertex at the end, which keeps the order of the
  // list.
  for (const Vtx& v : vertices) pl->addVertexAt(pl->numVerts(), OdGePoint2d(v.x, v.y), v.bulge);
  pl->setClosed(closed);
  return pl;
}

// A drawing and its model space.
struct Drawing {
  Drawing() : db(new OdDbDatabase()) {}

  OdDbObjectId append(OdDbEntity* ent) {
    // Model space is opened for writing because appending changes it.
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    return ms->appendOdDbEntity(ent);
  }

  OdDbDatabasePtr db;
};

}  // namespace curvestest
