#pragma once
// An insertion of a block: the block's entities shown through the block transform, and the
// attributes the reference owns.
//
// The block transform maps the block's coordinates to the reference's space:
//   translation(position) x plane(normal, rotation) x scaling(scaleFactors) x translation(-block origin)
// where plane(normal, rotation) turns the X axis to the rotation angle in the plane of the normal
// (arbitrary-axis frame).
#include "DbAttribute.h"
#include "DbEntity.h"
#include "DbObjectIterator.h"
#include "DbSubentId.h"
#include "Ge/GeScale3d.h"

class OdDbBlockReference;
typedef OdSmartPtr<OdDbBlockReference> OdDbBlockReferencePtr;

class ODA_EXPORT OdDbBlockReference : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbBlockReference);
  OdDbBlockReference();

  OdDbObjectId blockTableRecord() const { return m_block; }
  // The block is told of the reference (OdDbBlockTableRecord::getBlockReferenceIds) once both are
  // in the drawing.
  void setBlockTableRecord(const OdDbObjectId& block);

  OdGePoint3d position() const { return m_position; }
  void setPosition(const OdGePoint3d& position);
  OdGeScale3d scaleFactors() const { return m_scale; }
  // eInvalidInput (nothing changed) for a zero factor.
  OdResult setScaleFactors(const OdGeScale3d& scale);
  double rotation() const { return m_rotation; }
  void setRotation(double angle);
  OdGeVector3d normal() const { return m_normal; }
  // Throws OdError(eInvalidInput) for a zero vector.
  void setNormal(const OdGeVector3d& normal);

  OdGeMatrix3d blockTransform() const;
  // Position, normal, rotation and scale that give the matrix. A mirror keeps the current normal
  // when it can and shows as a negative X scale. eInvalidInput (nothing changed) for a matrix whose
  // axes are not perpendicular or one of them zero.
  OdResult setBlockTransform(const OdGeMatrix3d& xform);

  // Makes the attribute resident, owned by this reference, after the others; the reference must be
  // in a drawing (throws OdError(eNoDatabase) otherwise, eNullEntityPointer for no attribute).
  OdDbObjectId appendAttribute(OdDbAttribute* attribute);
  // The attributes in the order they were appended, erased ones passed over.
  OdDbObjectIteratorPtr attributeIterator() const;

  // Extents of the block's entities under parentXform x the block transform, taken from transformed
  // copies so that rotated content gives a tight box; attributes are not included.
  OdResult geomExtentsBestFit(OdGeExtents3d& extents, const OdGeMatrix3d& parentXform = OdGeMatrix3d::kIdentity) const;

  // Composes the matrix with the block transform and moves the attributes along.
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  // The block's entities and the visible attributes.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // Transformed copies of the block's entities (attribute definitions included, the reference's
  // attributes not), new objects outside the drawing.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  // Insertion: the position and the attributes' alignment points; any other mode: the snaps of the
  // nested entities, seen through the block transform.
  OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker gsSelectionMark, const OdGePoint3d& pickPoint,
                          const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                          OdArray<OdGePoint3d>& snapPoints) const override;
  // The nearest of the nested entities and attributes; marker receives 1 + the index of the nested
  // entity in the block's order (0 for an attribute).
  double pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker = nullptr) const override;
  // A transformed copy (outside the drawing) of the entity the path names inside this reference:
  // the ids after this reference's own id (or the whole path when it does not hold it) must lead
  // from block to nested block down to the entity; the subentity id, when not null, names a piece
  // of that entity. Null when the path does not lead through this reference's block.
  OdDbEntityPtr subentPtr(const OdDbFullSubentPath& path) const override;
  // The block transform.
  bool getCompoundObjectTransform(OdGeMatrix3d& xform) const override;
  bool worldDraw(OdGiWorldDraw* wd) const override;
  void copyFrom(const OdRxObject* other) override;
  void subClose() override;
  // Attributes are erased and unerased with the reference.
  OdResult subErase(bool erasing) override;
  // The block and the attributes.
  void getReferencedIds(OdDbObjectIdArray& ids) const override;
  // The copy lists the copies of the attributes.
  OdDbObjectPtr deepClone(OdDbIdMapping& idMap, OdDbObject* owner, bool primary = true) const override;
  OdDbObjectPtr wblockClone(OdDbIdMapping& idMap, OdDbObject* owner, bool primary = true) const override;
  void translateIds(const OdDbIdMapping& idMap) override;

protected:
  void applyToSubentities(const std::function<void(OdDbEntity&)>& change) override;

private:
  typedef std::function<void(int index, OdDbEntity& copy)> NestedVisitor;
  // Visits copies of the block's entities under xform, with their index in the block's order.
  // strict: every entity, failing on the first that cannot be transformed; otherwise only what the
  // reference shows, passing over what cannot be transformed.
  OdResult forEachNested(const OdGeMatrix3d& xform, bool strict, const NestedVisitor& visit) const;
  // The visible attributes.
  void forEachAttribute(const std::function<void(const OdDbAttribute&)>& visit) const;
  static void drawNested(OdGiWorldDraw* wd, const OdDbEntity* ent);
  void listClonedAttributes(OdDbObject* copy, const OdDbIdMapping& idMap) const;
  void noteToBlock() const;

  OdDbObjectId m_block;
  OdGePoint3d m_position;
  OdGeScale3d m_scale;
  double m_rotation = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  // Owned attributes; not copied by copyFrom (a copy outside the drawing owns none).
  OdDbObjectIdArray m_attributes;
};
