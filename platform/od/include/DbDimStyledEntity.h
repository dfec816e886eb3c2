#pragma once
// What dimensions, leaders and tolerance frames share: a dimension style and the object's own values
// of the style's variables. Not a class of its own in the runtime: there they derive from OdDbEntity.
#include "DbDimVarOverrides.h"
#include "DbEntity.h"

class OdDbDimStyleTableRecord;

class ODA_EXPORT OdDbDimStyledEntity : public OdDbEntity {
public:
  // Dimension style (a null id works: the variables then have their defaults) and the object's own
  // values of its variables.
  virtual OdDbObjectId dimensionStyle() const { return m_style; }
  virtual void setDimensionStyle(const OdDbObjectId& style);
  // Fills rec with the effective values of all variables: the style's with the object's own over them.
  void getDimstyleData(OdDbDimStyleTableRecord* rec) const;
  // Makes rec's values the object's effective values: those that differ from its style's become its
  // own values, the others follow the style.
  void setDimstyleData(const OdDbDimStyleTableRecord* rec);
  // The named style's values become the object's (with its own style: no own values left).
  void setDimstyleData(const OdDbObjectId& styleId);
  const OdDbDimVarOverrides& dimVarOverrides() const { return m_overrides; }
  // Effective value of one variable, by place (1..78).
  OdDbDimVarValue dimVar(int place) const;
  // Sets the object's own value; throws OdError(eInvalidInput) for a value of the wrong type.
  void setDimVar(int place, const OdDbDimVarValue& value);
  void removeDimVarOverride(int place);
  // dimasz() / setDimasz(v) and so on for every variable: the effective value, and the object's own.
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) \
  Type dim##lower() const;                                     \
  void setDim##lower(Type value);
#include "DimVarDefs.h"
#undef ODDB_DIMVAR

  // The style and own values of the drawing's current dimension variables come with the other defaults.
  void setDatabaseDefaults(OdDbDatabase* db = nullptr, bool doSubents = false) override;
  // The style and the ids among the own values.
  void getReferencedIds(OdDbObjectIdArray& ids) const override;
  void translateIds(const OdDbIdMapping& idMap) override;

protected:
  OdDbDimStyledEntity() = default;
  // Its own style's values changed: what it draws follows, since its own values stand only where
  // it has them. Leaders and tolerance frames build what they draw each time they draw.
  bool isDrawnByDimStyle() const override { return true; }
  bool subDimStyleChanged(const OdDbObjectId& style) override { return style == m_style; }
  // Called before every change of the style or of the own values: checks write access (a dimension
  // also marks its block stale).
  virtual void styleChanging() { assertWriteEnabled(); }
  // For copyFrom: the style and own values of src.
  void copyStyleFrom(const OdDbDimStyledEntity& src);

private:
  OdDbObjectId m_style;
  OdDbDimVarOverrides m_overrides;
};
