#pragma once
// Walking the entities of a space for picks and object snaps, nested into block references.
#include "DbEntity.h"
#include "DbSubentId.h"
#include "Ge/GeExtents3d.h"
#include "Ge/GeMatrix3d.h"
#include <functional>
#include <vector>

class CKyDocument;

struct KyNestedEntity {
  OdDbFullSubentPath path;   // containers outermost first, the entity last
  OdGeMatrix3d xform;        // entity coordinates to world
  OdDbEntityPtr entity;      // the entity of the drawing
  OdDbEntityPtr world;       // the entity in world coordinates (a transformed copy when nested)
  bool isContainer = false;  // a block reference whose contents are visited after it
};

// Every entity of the space (erased ones passed over); with nested, block references are visited
// and then their block's entities under the reference's transform.
void KyForEachEntity(const OdDbObjectId& space, bool nested, const std::function<void(const KyNestedEntity&)>& visit);
// The same walk over what the spatial index finds in the region (space coordinates): the order and
// every entity that may lie there as the full walk visits them, at each level of nesting.
void KyForEachEntityIn(const OdDbObjectId& space, const OdGeExtents3d& region, bool nested,
                       const std::function<void(const KyNestedEntity&)>& visit);

struct KyHit {
  KyNestedEntity item;
  double distance = 0.0;
  OdGsMarker marker = 0;
};

// What lies within tolerance of point seen along viewDir, nearest first: top-level entities, or with
// nested the innermost entities inside block references.
std::vector<KyHit> KyHitTest(const OdDbObjectId& space, const OdGePoint3d& point, const OdGeVector3d& viewDir,
                             double tolerance, bool nested);

// The active space of the document and its pick box / aperture in drawing units.
OdDbObjectId KyActiveSpace(CKyDocument* document);
double KyPickBoxUnits(CKyDocument* document);
double KyApertureUnits(CKyDocument* document);
