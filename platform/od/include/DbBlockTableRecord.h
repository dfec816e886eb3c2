#pragma once
// A block: its entities in drawing order, base point, layout link, external-reference path.
#include "DbDatabase.h"
#include "DbEntity.h"
#include "DbObjectIterator.h"
#include "DbSymbolTableRecord.h"
#include "Ge/GePoint3d.h"
#include <unordered_set>

class ODA_EXPORT OdDbBlockTableRecord : public OdDbSymbolTableRecord {
  ODRX_DECLARE_MEMBERS(OdDbBlockTableRecord);
  OdDbBlockTableRecord();

  static const OdChar* modelSpaceStr();   // "*Model_Space"
  static const OdChar* paperSpaceStr();   // "*Paper_Space"

  // Makes the entity resident in the block's drawing, owned by the block, after its last entity,
  // and returns its id (amortised constant time). The block must be in a drawing and open for write.
  // Throws OdError: eNullEntityPointer, eMustFirstAddBlockToDb, eAlreadyInDb, eNotOpenForWrite.
  OdDbObjectId appendOdDbEntity(OdDbEntity* entity);
  // The block's entities in the order they were appended.
  OdDbObjectIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true) const;

  OdGePoint3d origin() const { return m_origin; }
  void setOrigin(const OdGePoint3d& origin);
  OdString comments() const { return m_comments; }
  void setComments(const OdString& text);
  // Insertion units of the block (kUnitsUndefined: none).
  OdDb::UnitsValue blockInsertUnits() const { return m_insertUnits; }
  void setBlockInsertUnits(OdDb::UnitsValue units);

  // The drawing file of an external reference; empty for a block of this drawing.
  OdString pathName() const { return m_pathName; }
  void setPathName(const OdString& path);
  bool isFromExternalReference() const { return !m_pathName.isEmpty(); }

  // The layout (OdDbLayout) of model space, paper space and further layouts; null for other blocks.
  OdDbObjectId getLayoutId() const { return m_layoutId; }
  void setLayoutId(const OdDbObjectId& layout);
  bool isLayout() const { return !m_layoutId.isNull(); }
  // A block whose name begins with "*" and that is no space ("*D12", "*U3").
  bool isAnonymous() const;
  bool hasAttributeDefinitions() const;

  // The live block references that refer to this block. Block references make themselves known
  // through noteBlockReference; ids that no longer refer here are left out.
  void getBlockReferenceIds(OdDbObjectIdArray& ids, bool directOnly = true, bool forceValidity = false) const;
  // Called by a block reference when it takes this block (and may be called again: repeats are
  // ignored). Not a change of the block, so the block need only be open for read.
  void noteBlockReference(const OdDbObjectId& referenceId) const;

  void copyFrom(const OdRxObject* other) override;
  // The live entities (owned).
  void getReferencedIds(OdDbObjectIdArray& ids) const override;
  void translateIds(const OdDbIdMapping& idMap) override;

private:
  friend OdDbObjectId odDbBlockAppend(OdDbBlockTableRecord* block, OdDbObject* obj);
  OdDbObjectId appendObject(OdDbObject* obj);

  // Ownership list: only grows (see OdDbSymbolTable); not copied by copyFrom.
  OdDbObjectIdArray m_entities;
  OdGePoint3d m_origin;
  OdString m_comments;
  OdString m_pathName;
  OdDb::UnitsValue m_insertUnits = OdDb::kUnitsUndefined;
  OdDbObjectId m_layoutId;
  mutable std::unordered_set<OdDbObjectId> m_references;
};
typedef OdSmartPtr<OdDbBlockTableRecord> OdDbBlockTableRecordPtr;
