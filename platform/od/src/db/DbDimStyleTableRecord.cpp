/*
 * Implements dimension style records by expanding one list of variables, DimVarDefs.h, again and
 * again under different definitions of ODDB_DIMVAR. The setters, the access by place, the handling
 * of references, the audit and the exchange with the drawing's current values therefore all cover
 * the same variables. Values live in m_values, and setDimVar, audit and getDimstyleData change
 * them through the generated setters, which check write access first. Variables whose type derives
 * from OdDbObjectId are picked out at compile time when ids are collected, translated or checked.
 */
#include "DbDatabase.h"
#include "DbDimStyleTable.h"
#include "DbDimStyleTableRecord.h"
#include "DbAuditInfo.h"
#include "DbSymbolTablesImpl.h"
#include <type_traits>
#include <unordered_map>

ODRX_DEFINE_MEMBERS(OdDbDimStyleTable, OdDbSymbolTable)
ODRX_DEFINE_MEMBERS(OdDbDimStyleTableRecord, OdDbSymbolTableRecord)

OdDbDimStyleTable::OdDbDimStyleTable() = default;

OdRxClass* OdDbDimStyleTable::recordClass() const { return OdDbDimStyleTableRecord::desc(); }

// ---------------------------------------------------------------------------------------------
// The list of variables

namespace {
// at() reads this table by position, so the list has to run in place order from 1 without gaps;
// the assertion below checks only the count.
const OdDbDimVarInfo kInfos[] = {
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) {place, L## #lower, OdDbDimVarKind::kind, dxf},
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
};
static_assert(sizeof(kInfos) / sizeof(kInfos[0]) == OdDbDimVars::kCount, "the list has every variable");

// Both names of every variable, upper-cased.
const std::unordered_map<OdString, const OdDbDimVarInfo*>& namesIndex() {
  // Built on the first lookup and kept from then on. The stored pointers stay valid because kInfos
  // has static storage.
  static const std::unordered_map<OdString, const OdDbDimVarInfo*> index = [] {
    std::unordered_map<OdString, const OdDbDimVarInfo*> m;
    for (const OdDbDimVarInfo& info : kInfos) {
      const OdString upper = odUpper(OdString(info.name));
      m.emplace(upper, &info);
      // A variable listed as abc is found as ABC and as DIMABC; find() upper-cases its argument,
      // so letter case does not matter.
      m.emplace(OdString(L"DIM") + upper, &info);
    }
    return m;
  }();
  return index;
}

template <OdDbDimVarKind K>
const std::variant_alternative_t<static_cast<size_t>(K), OdDbDimVarValue>& valueOf(const OdDbDimVarValue& v) {
  // The kind's numeric value doubles as the variant index, so the enumerators must keep the order
  // of the variant's alternatives. A value of another kind is refused, not converted.
  if (v.index() != static_cast<size_t>(K)) throw OdError(eInvalidInput);
  return std::get<static_cast<size_t>(K)>(v);
}
}  // namespace

const OdDbDimVarInfo* OdDbDimVars::at(int place) {
  // Places count from 1: place 1 is kInfos[0], while 0 and kCount + 1 give null.
  return place >= 1 && place <= kCount ? &kInfos[place - 1] : nullptr;
}

const OdDbDimVarInfo* OdDbDimVars::find(const OdString& name) {
  const auto& index = namesIndex();
  auto it = index.find(odUpper(name));
  return it == index.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------------------------
// The record

OdDbDimStyleTableRecord::OdDbDimStyleTableRecord() = default;

// The write check comes before the assignment because it also lets the journal keep the old value
// for undo.
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) \
  void OdDbDimStyleTableRecord::setDim##lower(Type v) {        \
    assertWriteEnabled();                                      \
    m_values.lower = v;                                        \
  }
#include "DimVarDefs.h"
#undef ODDB_DIMVAR

OdDbDimVarValue OdDbDimStyleTableRecord::dimVar(int place) const {
  switch (place) {
// The alternative is chosen by kind and not deduced from the C++ type, so the result passes the
// index test in valueOf() when it is handed back to setDimVar.
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) \
  case place:                                                  \
    return OdDbDimVarValue(std::in_place_index<static_cast<size_t>(OdDbDimVarKind::kind)>, m_values.lower);
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
    default: throw OdError_InvalidIndex();
  }
}

void OdDbDimStyleTableRecord::setDimVar(int place, const OdDbDimVarValue& value) {
  switch (place) {
// valueOf() runs before the setter is entered, so a value of the wrong kind throws with the record
// unchanged and nothing journaled.
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) \
  case place:                                                  \
    setDim##lower(Type(valueOf<OdDbDimVarKind::kind>(value))); \
    return;
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
    default: throw OdError_InvalidIndex();
  }
}

void OdDbDimStyleTableRecord::copyFrom(const OdRxObject* other) {
  OdDbSymbolTableRecord::copyFrom(other);
  // A source of another class leaves the dimension values as they were.
  if (auto src = dynamic_cast<const OdDbDimStyleTableRecord*>(other)) m_values = src->m_values;
}

namespace {
// The variables that hold ids (arrow blocks, text style, linetypes) are the record's references.
template <class T>
void appendIfId(const T& value, OdDbObjectIdArray& ids) {
  // The branch is discarded at compile time for numbers and strings, which have no isNull() to
  // call.
  if constexpr (std::is_base_of<OdDbObjectId, T>::value) {
    if (!value.isNull()) ids.append(value);
  }
}
template <class T>
void translateIfId(const OdDbIdMapping& idMap, T& value) {
  if constexpr (std::is_base_of<OdDbObjectId, T>::value) OdDbSymTab::translate(idMap, value);
}
}  // namespace

void OdDbDimStyleTableRecord::getReferencedIds(OdDbObjectIdArray& ids) const {
  OdDbSymbolTableRecord::getReferencedIds(ids);
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) appendIfId(m_values.lower, ids);
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
}

void OdDbDimStyleTableRecord::translateIds(const OdDbIdMapping& idMap) {
  OdDbSymbolTableRecord::translateIds(idMap);
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) translateIfId(idMap, m_values.lower);
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
}

namespace {
template <class T>
bool isDanglingId(const OdDbDatabase* db, const T& value) {
  // A null id means that nothing is referenced and is no error. Any other id dangles when it
  // belongs to another database or its object does not open.
  if constexpr (std::is_base_of<OdDbObjectId, T>::value) {
    if (value.isNull()) return false;
    return value.database() != db || value.openObject().isNull();
  } else {
    return false;
  }
}
}  // namespace

void OdDbDimStyleTableRecord::audit(OdDbAuditInfo* info) {
  OdDbSymbolTableRecord::audit(info);
  if (!info) return;
  const OdDbDatabase* db = database();
// Each dangling id counts as an error, but it is reset to null and counted as fixed only when
// fixing is requested and the record is open for write. For variables that hold no id the test is
// constantly false.
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf)                   \
  if (isDanglingId(db, m_values.lower)) {                                        \
    info->errorsFound(1);                                                        \
    if (info->fixErrors() && isWriteEnabled()) {                                 \
      setDim##lower(Type());                                                     \
      info->errorsFixed(1);                                                      \
    }                                                                            \
  }
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
}

// ---------------------------------------------------------------------------------------------
// The drawing's current values

void OdDbDatabase::getDimstyleData(OdDbDimStyleTableRecord* record) const {
  if (!record) throw OdError(eNullObjectPointer);
// Values pass through the record's setters, so a record that already lives in a database must be
// open for write.
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) record->setDim##lower(getDIM##UPPER());
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
}

void OdDbDatabase::setDimstyleData(const OdDbDimStyleTableRecord* record) {
  if (!record) throw OdError(eNullObjectPointer);
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) setDIM##UPPER(record->dim##lower());
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
}

void OdDbDatabase::setDimstyleData(const OdDbObjectId& styleId) {
  if (styleId.isNull()) throw OdError(eNullObjectId);
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::cast(styleId.openObject().get());
  // The cast gives null both when nothing opened and when the object is of another class; the
  // erased flag of the id decides which error is reported.
  if (style.isNull()) throw OdError(styleId.isErased() ? eWasErased : eWrongObjectType);
  setDimstyleData(style.get());
}
