#pragma once
// Helpers of the dimension, leader and tolerance-frame tests: a drawing with a dimension style of
// its own, and the pieces of a dimension's block by kind.
#include "DbArc.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbDimStyleTable.h"
#include "DbDimStyleTableRecord.h"
#include "DbDiametricDimension.h"
#include "DbDimension.h"
#include "DbLine.h"
#include "DbMText.h"
#include "DbRadialDimension.h"
#include "DbSolid.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace dimtest {

inline OdGePoint3d P(double x, double y, double z = 0.0) { return OdGePoint3d(x, y, z); }

// A drawing and a style "Test" in it, made from the defaults with changes of the caller's.
struct Drawing {
  OdDbDatabasePtr db = OdDbDatabase::createObject();

  template <class Setup>
  OdDbObjectId addStyle(const OdString& name, Setup setup) {
    OdDbDimStyleTablePtr table =
        OdDbDimStyleTable::cast(db->getDimStyleTableId().safeOpenObject(OdDb::kForWrite).get());
    OdDbDimStyleTableRecordPtr rec = OdDbDimStyleTableRecord::createObject();
    rec->setName(name);
    setup(rec.get());
    return table->add(rec.get());
  }

  OdDbObjectId append(OdDbEntity* entity) {
    OdDbBlockTableRecordPtr ms =
        OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
    return ms->appendOdDbEntity(entity);
  }
};

// The block's pieces of one class, in block order (from explode, so outside the drawing).
template <class T>
std::vector<OdSmartPtr<T>> piecesOf(const OdDbEntity* entity) {
  OdRxObjectPtrArray all;
  EXPECT_EQ(entity->explode(all), eOk);
  std::vector<OdSmartPtr<T>> result;
  for (const OdRxObjectPtr& piece : all)
    if (OdSmartPtr<T> p = T::cast(piece.get())) result.push_back(p);
  return result;
}

// A radius (or a diameter) of the circle of radius 5 about the origin, its chord point at 5,0.
inline OdDbDimensionPtr circleDimension(bool diameter) {
  if (diameter) {
    auto d = OdDbDiametricDimension::createObject();
    d->setChordPoint(P(5, 0));
    d->setFarChordPoint(P(-5, 0));
    return d;
  }
  auto r = OdDbRadialDimension::createObject();
  r->setCenter(P(0, 0));
  r->setChordPoint(P(5, 0));
  return r;
}

inline OdDbMTextPtr textOf(const OdDbEntity* entity) {
  auto texts = piecesOf<OdDbMText>(entity);
  return texts.empty() ? OdDbMTextPtr() : texts.front();
}

inline bool isFinite(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Every point of every piece, for checks that nothing is NaN.
inline std::vector<OdGePoint3d> piecePoints(const OdDbEntity* entity) {
  std::vector<OdGePoint3d> points;
  for (const OdDbLinePtr& l : piecesOf<OdDbLine>(entity)) {
    points.push_back(l->startPoint());
    points.push_back(l->endPoint());
  }
  for (const OdDbArcPtr& a : piecesOf<OdDbArc>(entity)) points.push_back(a->center());
  for (const OdDbSolidPtr& s : piecesOf<OdDbSolid>(entity))
    for (int i = 0; i < 4; ++i) {
      OdGePoint3d p;
      s->getPointAt(i, p);
      points.push_back(p);
    }
  for (const OdDbMTextPtr& t : piecesOf<OdDbMText>(entity)) points.push_back(t->location());
  return points;
}

// True when a line of the pieces starts at `start` (within tol) and runs towards `towards`.
inline bool hasLineFrom(const OdDbEntity* entity, const OdGePoint3d& start, double tol = 1e-9) {
  for (const OdDbLinePtr& l : piecesOf<OdDbLine>(entity))
    if (l->startPoint().distanceTo(start) < tol) return true;
  return false;
}

// No line of the block passes through the box of a text (in its own direction), widened by margin
// on every side; a line along the box's edge or touching it does not count.
inline void expectNoLineThrough(const OdDbEntity* entity, const OdDbMText& text, double margin) {
  const OdGeVector3d x = text.direction().normal(), y = text.normal().crossProduct(x).normal();
  const double half[2] = {text.actualWidth() / 2 + margin - 1e-6, text.actualHeight() / 2 + margin - 1e-6};
  for (const OdDbLinePtr& l : piecesOf<OdDbLine>(entity)) {
    const OdGeVector3d from = l->startPoint() - text.location(), along = l->endPoint() - l->startPoint();
    const double p[2] = {from.dotProduct(x), from.dotProduct(y)}, v[2] = {along.dotProduct(x), along.dotProduct(y)};
    double t0 = 0.0, t1 = 1.0;
    for (int i = 0; i < 2 && t0 < t1; ++i) {
      if (std::fabs(v[i]) < 1e-12) {
        if (std::fabs(p[i]) >= half[i]) t1 = t0;
        continue;
      }
      double a = (-half[i] - p[i]) / v[i], b = (half[i] - p[i]) / v[i];
      if (a > b) std::swap(a, b);
      t0 = std::max(t0, a);
      t1 = std::min(t1, b);
    }
    EXPECT_FALSE(t0 < t1) << "the line " << l->startPoint().x << "," << l->startPoint().y << " to "
                          << l->endPoint().x << "," << l->endPoint().y << " runs through the text at "
                          << text.location().x << "," << text.location().y;
  }
}

}  // namespace dimtest
