#pragma once
// A point tied to geometry by an object snap: what it snapped to (the main entity, and a second
// entity for intersections), the snap kind and the point when it was taken. An association record
// (OdDbDimAssoc) keeps one per definition point and evaluates it again when the geometry changes.
#include "DbEntity.h"
#include "DbSubentId.h"
#include "Ge/GePoint3d.h"

class OdDbCurve;
class OdDbOsnapPointRef;
typedef OdSmartPtr<OdDbOsnapPointRef> OdDbOsnapPointRefPtr;

class ODA_EXPORT OdDbOsnapPointRef : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbOsnapPointRef);
  OdDbOsnapPointRef();

  OdDb::OsnapMode osnapType() const { return m_osnapType; }
  void setOsnapType(OdDb::OsnapMode mode) { m_osnapType = mode; }

  // The main entity: its containers from the outermost inward, the entity last.
  void getIdPath(OdDbXrefFullSubentPath& path) const { path = m_idPath; }
  const OdDbXrefFullSubentPath& idPath() const { return m_idPath; }
  void setIdPath(const OdDbXrefFullSubentPath& path) { m_idPath = path; }
  void setIdPath(const OdDbFullSubentPath& path) { m_idPath = OdDbXrefFullSubentPath(path.objectIds(), OdHandleArray(), path.subentId()); }
  // The second entity of an intersection snap; empty otherwise.
  void getIntIdPath(OdDbXrefFullSubentPath& path) const { path = m_intIdPath; }
  const OdDbXrefFullSubentPath& intIdPath() const { return m_intIdPath; }
  void setIntIdPath(const OdDbXrefFullSubentPath& path) { m_intIdPath = path; }
  void setIntIdPath(const OdDbFullSubentPath& path) { m_intIdPath = OdDbXrefFullSubentPath(path.objectIds(), OdHandleArray(), path.subentId()); }

  // World coordinates (those of the space the dimension lies in).
  OdGePoint3d point() const { return m_point; }
  void setPoint(const OdGePoint3d& point) { m_point = point; }

  // The reference of the point that perpendicular and tangent snaps were taken from.
  OdDbOsnapPointRefPtr lastPointRef() const { return m_lastPointRef; }
  void setLastPointRef(const OdDbOsnapPointRefPtr& ref) { m_lastPointRef = ref; }

  // The curve parameter of the point on the main entity (in the entity's own coordinates). An
  // association record sets it when it stores the reference, for every snap that sits on a curve.
  double nearPointParam() const { return m_nearParam; }
  void setNearPointParam(double param) { m_nearParam = param; }

  // True when the main path ends at an object.
  bool namesObject() const { return !m_idPath.leafId().isNull(); }

  void copyFrom(const OdRxObject* other) override;

private:
  friend class OdDbDimAssoc;
  // Ties the reference to its geometry as it is now (which end, which parameter); false when the
  // main entity does not open.
  bool bind();
  // The snapped point on the geometry as it is now, in the coordinates of point(); false when the
  // geometry is gone or no longer gives such a point.
  bool evaluate(OdGePoint3d& result) const;
  // True when the object is on the main or intersection path.
  bool dependsOn(const OdDbObjectId& id) const;
  // The radius of the circle or arc the main path names, in the coordinates of point().
  bool circleRadius(double& radius) const;
  // The point (in the coordinates of point()) lies on the curve the main path names, on its named
  // segment when it names one.
  bool liesOnCurve(const OdGePoint3d& point) const;
  void anchorAt(double param);
  bool evaluateEnd(const OdDbCurve* curve, const OdGePoint3d& old, OdGePoint3d& local) const;
  bool evaluateOnCurve(const OdDbCurve* curve, const OdGePoint3d& old, OdGePoint3d& local) const;
  bool evaluatePerpendicular(const OdDbCurve* curve, const OdGeMatrix3d& toEntity, const OdGePoint3d& old,
                             OdGePoint3d& local) const;
  bool evaluateIntersection(const OdDbEntity* main, const OdGeMatrix3d& toEntity, const OdGePoint3d& old,
                            OdGePoint3d& local) const;

  // Which end an end snap sits at, fixed when a record stores the reference: stretching a line
  // keeps the point on the end it was on, even past the other end.
  enum class Anchor { kUnbound, kStart, kEnd, kParam };

  OdDb::OsnapMode m_osnapType = static_cast<OdDb::OsnapMode>(0);  // none yet
  OdDbXrefFullSubentPath m_idPath;
  OdDbXrefFullSubentPath m_intIdPath;
  OdGePoint3d m_point;
  OdDbOsnapPointRefPtr m_lastPointRef;
  double m_nearParam = 0.0;
  Anchor m_anchor = Anchor::kUnbound;
};
