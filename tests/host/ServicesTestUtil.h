#pragma once
// A document with a small drawing for the tests of snaps, picks, selections and the dimension
// services: entities added to model space (or a block, or paper space), blocks and their references.
#include "HostFixture.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbLine.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "KyInputPointManager.h"
#include "KyView.h"
#include <cmath>
#include <vector>

namespace services {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTol = 1e-9;

inline bool near(const OdGePoint3d& a, const OdGePoint3d& b, double tol = kTol) { return a.distanceTo(b) <= tol; }

inline ::testing::AssertionResult samePoint(const OdGePoint3d& got, const OdGePoint3d& want, double tol = kTol) {
  if (near(got, want, tol)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ") instead of (" << want.x
                                       << ", " << want.y << ", " << want.z << ")";
}

inline OdDbObjectIdArray ids(std::initializer_list<OdDbObjectId> list) {
  OdDbObjectIdArray out;
  for (const OdDbObjectId& id : list) out.append(id);
  return out;
}

struct Vertex {
  double x, y, bulge;
};

}  // namespace services

class ServicesFixture : public HostFixture {
protected:
  // Appends to the block (model space by default) and closes the entity again.
  OdDbObjectId add(OdDbEntity* entity, OdDbObjectId block = OdDbObjectId()) {
    if (block.isNull()) block = db()->getModelSpaceId();
    OdDbBlockTableRecordPtr btr = odOpen<OdDbBlockTableRecord>(block, OdDb::kForWrite);
    return btr->appendOdDbEntity(entity);
  }
  OdDbObjectId addLine(const OdGePoint3d& a, const OdGePoint3d& b, OdDbObjectId block = OdDbObjectId()) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(a);
    line->setEndPoint(b);
    return add(line, block);
  }
  OdDbObjectId addCircle(const OdGePoint3d& c, double r, OdDbObjectId block = OdDbObjectId()) {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(c);
    circle->setRadius(r);
    return add(circle, block);
  }
  OdDbObjectId addArc(const OdGePoint3d& c, double r, double start, double end, OdDbObjectId block = OdDbObjectId()) {
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(c);
    arc->setRadius(r);
    arc->setStartAngle(start);
    arc->setEndAngle(end);
    return add(arc, block);
  }
  static OdDbPolylinePtr polyline(const std::vector<services::Vertex>& vertices, bool closed = false) {
    OdDbPolylinePtr pl = OdDbPolyline::createObject();
    for (const services::Vertex& v : vertices)
      pl->addVertexAt(pl->numVerts(), OdGePoint2d(v.x, v.y), v.bulge);
    pl->setClosed(closed);
    return pl;
  }
  OdDbObjectId addPolyline(const std::vector<services::Vertex>& vertices, bool closed = false) {
    return add(polyline(vertices, closed));
  }
  OdDbObjectId addPoint(const OdGePoint3d& p) {
    OdDbPointPtr point = OdDbPoint::createObject();
    point->setPosition(p);
    return add(point);
  }
  OdDbObjectId makeBlock(const wchar_t* name) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    OdSmartPtr<OdDbBlockTable> table = OdDbBlockTable::cast(db()->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    return table->add(block);
  }
  OdDbObjectId insert(const OdDbObjectId& block, const OdGePoint3d& at, double rotation = 0.0,
                      OdDbObjectId owner = OdDbObjectId()) {
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(block);
    ref->setPosition(at);
    ref->setRotation(rotation);
    return add(ref, owner);
  }
  CKyInputPointManager* ipm() const { return document()->GetInputPointManager(); }
};
