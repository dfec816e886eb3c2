/*
 * Keeps a dimension style id beside the variable values that differ from it, and reads a variable
 * through the pair. Setters that compare with a style, or check a value, build the new overrides
 * in a local first, then call styleChanging() and assign, so an exception from that work leaves
 * the entity as it was.
 */
#include "DbDimStyledEntity.h"
#include "DbDatabase.h"
#include "DimVars.h"

void OdDbDimStyledEntity::setDimensionStyle(const OdDbObjectId& style) {
  styleChanging();
  // The overrides are kept across the switch rather than worked out again for the new style.
  m_style = style;
}

void OdDbDimStyledEntity::getDimstyleData(OdDbDimStyleTableRecord* rec) const {
  OdDbDimVarsImpl::fillRecord(rec, m_style, m_overrides);
}

void OdDbDimStyledEntity::setDimstyleData(const OdDbDimStyleTableRecord* rec) {
  OdDbDimVarOverrides own = OdDbDimVarsImpl::differences(rec, m_style);
  styleChanging();
  m_overrides = own;
}

void OdDbDimStyledEntity::setDimstyleData(const OdDbObjectId& styleId) {
  OdDbDimVarOverrides own = OdDbDimVarsImpl::differences(styleId, m_style);
  styleChanging();
  m_overrides = own;
}

OdDbDimVarValue OdDbDimStyledEntity::dimVar(int place) const {
  return OdDbDimVarsImpl::effective(m_style, m_overrides, place);
}

void OdDbDimStyledEntity::setDimVar(int place, const OdDbDimVarValue& value) {
  OdDbDimVarOverrides own = m_overrides;
  own.set(place, value);  // throws before anything changes
  styleChanging();
  m_overrides = own;
}

void OdDbDimStyledEntity::removeDimVarOverride(int place) {
  // With no override at this place the call returns before styleChanging(), so nothing is
  // announced.
  if (!m_overrides.has(place)) return;
  styleChanging();
  m_overrides.remove(place);
}

#define ODDB_DIMVAR_CLASS OdDbDimStyledEntity
#include "DimVarAccessors.inc"

void OdDbDimStyledEntity::setDatabaseDefaults(OdDbDatabase* db, bool doSubents) {
  OdDbEntity::setDatabaseDefaults(db, doSubents);
  OdDbDatabase* from = db ? db : database();
  if (!from) return;
  const OdDbObjectId style = from->getDIMSTYLE();
  // Differences are taken against the style about to be assigned, not the present m_style, so both
  // fields must be set together below.
  OdDbDimVarOverrides own = OdDbDimVarsImpl::differences(from, style);
  styleChanging();
  m_style = style;
  m_overrides = own;
}

void OdDbDimStyledEntity::getReferencedIds(OdDbObjectIdArray& ids) const {
  OdDbEntity::getReferencedIds(ids);
  OdDbDimVarsImpl::appendIds(m_style, m_overrides, ids);
}

void OdDbDimStyledEntity::translateIds(const OdDbIdMapping& idMap) {
  OdDbEntity::translateIds(idMap);
  OdDbDimVarsImpl::translateIds(idMap, m_style, m_overrides);
}

void OdDbDimStyledEntity::copyStyleFrom(const OdDbDimStyledEntity& src) {
  m_style = src.m_style;
  m_overrides = src.m_overrides;
}
