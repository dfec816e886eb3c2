#pragma once
// Drawing helpers that the host and module tests share: point checks, id lists, and a fixture part
// that puts entities, blocks, references, a viewport layout and dimension styles into the drawing
// the fixture supplies.
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbDatabase.h"
#include "DbDimStyleTable.h"
#include "DbDimStyleTableRecord.h"
#include "DbLine.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "DbViewport.h"
#include "Ge/GeGbl.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace kytest {

using Oda::kPi;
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

// A polyline vertex: its point and the bulge of the segment that starts there.
struct Vertex {
  double x, y, bulge;
};

// The fixture part that builds the drawing; the fixture names the drawing through drawing().
class TestDrawing {
protected:
  virtual ~TestDrawing() = default;
  virtual OdDbDatabase* drawing() const = 0;

  // Appends to the block (model space by default).
  OdDbObjectId add(OdDbEntity* entity, OdDbObjectId block = OdDbObjectId()) {
    if (block.isNull()) block = drawing()->getModelSpaceId();
    OdDbBlockTableRecordPtr btr = odOpen<OdDbBlockTableRecord>(block, OdDb::kForWrite);
    return btr->appendOdDbEntity(entity);
  }
  OdDbObjectId addLine(const OdGePoint3d& a, const OdGePoint3d& b, OdDbObjectId block = OdDbObjectId()) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(a);
    line->setEndPoint(b);
    return add(line, block);
  }
  OdDbObjectId addCircle(const OdGePoint3d& center, double radius, OdDbObjectId block = OdDbObjectId()) {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(center);
    circle->setRadius(radius);
    return add(circle, block);
  }
  OdDbObjectId addArc(const OdGePoint3d& center, double radius, double start, double end,
                      OdDbObjectId block = OdDbObjectId()) {
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(center);
    arc->setRadius(radius);
    arc->setStartAngle(start);
    arc->setEndAngle(end);
    return add(arc, block);
  }
  static OdDbPolylinePtr polyline(const std::vector<Vertex>& vertices, bool closed = false) {
    OdDbPolylinePtr pl = OdDbPolyline::createObject();
    for (const Vertex& v : vertices) pl->addVertexAt(pl->numVerts(), OdGePoint2d(v.x, v.y), v.bulge);
    pl->setClosed(closed);
    return pl;
  }
  OdDbObjectId addPolyline(const std::vector<Vertex>& vertices, bool closed = false) {
    return add(polyline(vertices, closed));
  }
  OdDbObjectId addPoint(const OdGePoint3d& p) {
    OdDbPointPtr point = OdDbPoint::createObject();
    point->setPosition(p);
    return add(point);
  }
  OdDbObjectId addBlock(const OdString& name) {
    OdDbBlockTablePtr table = odOpen<OdDbBlockTable>(drawing()->getBlockTableId(), OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    return table->add(block);
  }
  // A reference to the block, in model space or in owner.
  OdDbObjectId addReference(const OdDbObjectId& block, const OdGePoint3d& position, double rotation = 0.0,
                            OdDbObjectId owner = OdDbObjectId()) {
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(block);
    ref->setPosition(position);
    ref->setRotation(rotation);
    return add(ref, owner);
  }
  OdDbObjectId addReference(const OdDbObjectId& block, const OdGePoint3d& position, OdDbObjectId owner) {
    return addReference(block, position, 0.0, owner);
  }
  // A layout with a viewport that shows model space at half size: paper (100,100) shows model (5,0).
  // Returns the viewport.
  OdDbObjectId addViewport() {
    drawing()->setTILEMODE(false);
    const OdDbObjectId paper = drawing()->getPaperSpaceId();
    OdDbViewportPtr sheet = OdDbViewport::createObject();
    sheet->setCenterPoint(OdGePoint3d(150, 100, 0));
    sheet->setWidth(300);
    sheet->setHeight(200);
    add(sheet, paper);
    OdDbViewportPtr vp = OdDbViewport::createObject();
    vp->setCenterPoint(OdGePoint3d(100, 100, 0));
    vp->setWidth(50);
    vp->setHeight(50);
    vp->setViewHeight(100);
    vp->setViewCenter(OdGePoint2d(5, 0));
    return add(vp, paper);
  }
  OdDbObjectId addDimStyle(const OdString& name) {
    OdDbDimStyleTablePtr table = odOpen<OdDbDimStyleTable>(drawing()->getDimStyleTableId(), OdDb::kForWrite);
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
    style->setName(name);
    return table->add(style);
  }
};

}  // namespace kytest
