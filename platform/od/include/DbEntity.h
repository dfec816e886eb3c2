#pragma once
// Entities: objects with geometry, placed in a block, with layer, colour, linetype and lineweight.
#include "CmColor.h"
#include "DbObject.h"
#include "Ge/GeExtents3d.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePoint3d.h"
#include "Ge/GeVector3d.h"
#include "Gi/GiWorldDraw.h"
#include <functional>

class OdDbContentDigest;
class OdDbEntity;
class OdDbFullSubentPath;
class OdDbSubentId;
typedef OdSmartPtr<OdDbEntity> OdDbEntityPtr;
typedef OdArray<OdRxObjectPtr> OdRxObjectPtrArray;

namespace OdDb {
// Object-snap kinds an entity answers in getOsnapPoints.
enum OsnapMode {
  kOsModeEnd = 1,
  kOsModeMid = 2,
  kOsModeCen = 3,
  kOsModeNode = 4,
  kOsModeQuad = 5,
  kOsModeIntersec = 6,
  kOsModeIns = 7,
  kOsModePerp = 8,
  kOsModeTan = 9,
  kOsModeNear = 10,
  kOsModeApint = 11,
  kOsModePar = 12,
  kOsModeStart = 13
};
enum Intersect { kOnBothOperands = 0, kExtendThis = 1, kExtendArg = 2, kExtendBoth = 3 };
enum SubentType { kNullSubentType = 0, kFaceSubentType = 1, kEdgeSubentType = 2, kVertexSubentType = 3,
                  kMlineSubentCache = 4, kClassSubentType = 5, kAxisSubentType = 6 };
}  // namespace OdDb

// Entities are drawables: OdGiGeometry::draw(entity) draws one with its own traits. Classes draw
// themselves by overriding worldDraw.
class ODA_EXPORT OdDbEntity : public OdDbObject, public OdGiDrawable {
  ODRX_DECLARE_MEMBERS(OdDbEntity);
  OdDbEntity();

  OdDbObjectId layerId() const { return m_layer; }
  OdString layer() const;
  OdResult setLayer(const OdDbObjectId& layer, bool doSubents = true);
  // Throws OdError(eKeyNotFound) for a layer the drawing does not have.
  OdResult setLayer(const OdString& layerName, bool doSubents = true);
  OdCmColor color() const { return m_color; }
  OdResult setColor(const OdCmColor& c, bool doSubents = true);
  OdInt16 colorIndex() const { return m_color.colorIndex(); }
  OdResult setColorIndex(OdInt16 index, bool doSubents = true);
  OdDbObjectId linetypeId() const { return m_linetype; }
  OdString linetype() const;
  OdResult setLinetype(const OdDbObjectId& lt, bool doSubents = true);
  OdResult setLinetype(const OdString& name, bool doSubents = true);
  double linetypeScale() const { return m_ltScale; }
  OdResult setLinetypeScale(double s, bool doSubents = true);
  OdDb::LineWeight lineWeight() const { return m_lineWeight; }
  OdResult setLineWeight(OdDb::LineWeight w, bool doSubents = true);
  OdDb::Visibility visibility() const { return m_visibility; }
  OdResult setVisibility(OdDb::Visibility v, bool doSubents = true);
  OdDbObjectId blockId() const { return ownerId(); }
  // Layer, colour, linetype and lineweight from the drawing's current values (CLAYER, CECOLOR,
  // CELTYPE, CELWEIGHT); the linetype scale becomes 1. Without db the entity's own drawing is used;
  // throws OdError(eNoDatabase) when there is none.
  virtual void setDatabaseDefaults(OdDbDatabase* db = nullptr, bool doSubents = false);
  void setPropertiesFrom(const OdDbEntity* other, bool doSubents = true);

  // Geometry. transformBy returns an error (and changes nothing) where the entity cannot follow the
  // matrix, such as a circle under a mirror or a non-uniform scale.
  virtual OdResult transformBy(const OdGeMatrix3d& xform);
  // A transformed clone; for entities that cannot take the matrix, the nearest kind that can.
  virtual OdResult getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const;
  virtual OdResult getGeomExtents(OdGeExtents3d& extents) const;
  // The simpler entities the entity is made of, new objects outside the database.
  virtual OdResult explode(OdRxObjectPtrArray& entitySet) const;
  virtual OdResult explodeToBlock(OdDbObjectId blockId, OdDbObjectIdArray* ids = nullptr);

  // Object snaps of the given kind near pickPoint (lastPoint for perpendicular and tangent).
  virtual OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker gsSelectionMark, const OdGePoint3d& pickPoint,
                                  const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                                  OdArray<OdGePoint3d>& snapPoints) const;
  virtual OdResult intersectWith(const OdDbEntity* other, OdDb::Intersect type, OdArray<OdGePoint3d>& points,
                                 OdGsMarker thisMarker = 0, OdGsMarker otherMarker = 0) const;
  // Distance from the entity to a point, seen along the view direction (for picking); a negative
  // value when the entity cannot be hit there. marker receives the subentity hit: a polyline's
  // segment index + 1, 0 for an entity not made of pieces. Snaps and intersections take the same
  // markers (0: the whole entity).
  virtual double pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker = nullptr) const;

  // Subentities and nested blocks.
  virtual OdDbEntityPtr subentPtr(const OdDbFullSubentPath& path) const;
  virtual bool getCompoundObjectTransform(OdGeMatrix3d& xform) const;

  // Drawing through the graphics interface; returns true when nothing more is needed.
  virtual bool worldDraw(OdGiWorldDraw* wd) const;
  // The entity's colour, layer, linetype, linetype scale and lineweight as traits.
  OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override;
  bool subWorldDraw(OdGiWorldDraw* wd) const final { return worldDraw(wd); }

  void copyFrom(const OdRxObject* other) override;
  // Adds this entity's data to digest (class, entity properties and the class's own fields, bit for
  // bit); false for an entity with xdata and for a class that does not digest its own fields.
  bool digestContents(OdDbContentDigest& digest) const;
  // The layer and the linetype.
  void getReferencedIds(OdDbObjectIdArray& ids) const override;
  void translateIds(const OdDbIdMapping& idMap) override;

protected:
  // Adds the class's own fields; false unless the class digests them.
  virtual bool digestOwnContents(OdDbContentDigest& digest) const;
  // Entities that own others (vertices, attributes) apply a property change made with doSubents
  // to each of them.
  virtual void applyToSubentities(const std::function<void(OdDbEntity&)>& change);

private:
  OdDbObjectId m_layer;
  OdDbObjectId m_linetype;
  OdCmColor m_color;
  double m_ltScale = 1.0;
  OdDb::LineWeight m_lineWeight = OdDb::kLnWtByLayer;
  OdDb::Visibility m_visibility = OdDb::kVisible;
};
