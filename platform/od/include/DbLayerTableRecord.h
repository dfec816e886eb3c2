/*
 * Keeps a layer's properties as separate values, which the inline getters return by copy. The
 * linetype is held as an object id, so it depends on the drawing it belongs to, unlike the other
 * values declared here.
 */
#pragma once
// A layer: colour, linetype, lineweight and its off, frozen, locked and plot states.
#include "CmColor.h"
#include "DbSymbolTableRecord.h"

class ODA_EXPORT OdDbLayerTableRecord : public OdDbSymbolTableRecord {
  ODRX_DECLARE_MEMBERS(OdDbLayerTableRecord);
  OdDbLayerTableRecord();

  OdCmColor color() const { return m_color; }
  void setColor(const OdCmColor& color);
  // Derived from m_color; no separate index is stored that could disagree with color().
  OdInt16 colorIndex() const { return m_color.colorIndex(); }
  void setColorIndex(OdInt16 index);
  OdDbObjectId linetypeObjectId() const { return m_linetype; }
  void setLinetypeObjectId(const OdDbObjectId& linetype);
  OdDb::LineWeight lineWeight() const { return m_lineWeight; }
  void setLineWeight(OdDb::LineWeight weight);
  bool isOff() const { return m_off; }
  void setIsOff(bool off);
  bool isFrozen() const { return m_frozen; }
  void setIsFrozen(bool frozen);
  bool isLocked() const { return m_locked; }
  void setIsLocked(bool locked);
  bool isPlottable() const { return m_plottable; }
  void setIsPlottable(bool plottable);
  OdString description() const { return m_description; }
  void setDescription(const OdString& text);

  void copyFrom(const OdRxObject* other) override;
  void getReferencedIds(OdDbObjectIdArray& ids) const override;
  // Matters for m_linetype, the one id declared here: left untranslated after cloning into another
  // drawing, it would still refer to the source drawing's linetype.
  void translateIds(const OdDbIdMapping& idMap) override;

private:
  OdCmColor m_color;
  OdDbObjectId m_linetype;
  OdDb::LineWeight m_lineWeight = OdDb::kLnWtByLwDefault;
  // Separate flags rather than one state, so a layer can be off and frozen at once.
  bool m_off = false;
  bool m_frozen = false;
  bool m_locked = false;
  bool m_plottable = true;
  OdString m_description;
};
typedef OdSmartPtr<OdDbLayerTableRecord> OdDbLayerTableRecordPtr;
