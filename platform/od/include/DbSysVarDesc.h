#pragma once
// Descriptions of the system variables (header and dimension variables), registered in the system
// registry under ODDB_SYSVARDICT: an OdRxDictionary of OdDbSysVarDesc keyed by variable name.
#include "ResBuf.h"
#include "RxObject.h"

class OdDbDatabase;

class ODA_EXPORT OdDbSysVarDesc : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbSysVarDesc);
  typedef OdResBufPtr (*Getter)(const OdDbDatabase* db);
  // Throws OdError_InvalidSysvarValue for a value it cannot take.
  typedef void (*Setter)(OdDbDatabase* db, const OdResBuf* value);
  // Turns a value between the form getValue gives (toDatabase false) and the form setValue keeps.
  typedef void (*Hook)(OdDbDatabase* db, OdResBuf* value, bool toDatabase);
  // Throws OdError_InvalidSysvarValue for a value the variable cannot take; changes nothing.
  typedef void (*Checker)(const OdDbDatabase* db, const OdResBuf* value);

  OdDbSysVarDesc() = default;
  OdDbSysVarDesc(const OdString& name, int type, Getter get, Setter set, Hook hook = nullptr, Checker check = nullptr)
      : m_name(name), m_type(type), m_get(get), m_set(set), m_hook(hook), m_check(check) {}

  const OdString& name() const { return m_name; }
  // The result-buffer type of the values getValue gives.
  int type() const { return m_type; }
  // The variable's current value in db, a new result buffer (null for a null db).
  OdResBufPtr getValue(OdDbDatabase* db) const;
  // Sets the variable in db (an undoable change).
  void setValue(OdDbDatabase* db, const OdResBuf* value) const;
  bool hasHook() const { return m_hook != nullptr; }
  // Applies the hook to value (nothing without one); true when there was a hook.
  bool hook(OdDbDatabase* db, OdResBuf* value, bool toDatabase) const;
  // Whether setValue would take value (in the form setValue keeps, or the form getValue gives), without
  // setting it; a variable without a checker takes every value its setter is handed.
  bool accepts(const OdDbDatabase* db, const OdResBuf* value) const;

private:
  OdString m_name;
  int m_type = OdResBuf::kRtNone;
  Getter m_get = nullptr;
  Setter m_set = nullptr;
  Hook m_hook = nullptr;
  Checker m_check = nullptr;
};
typedef OdSmartPtr<OdDbSysVarDesc> OdDbSysVarDescPtr;

// The description of a variable (letter case aside), or null; registers the descriptions in the
// system registry on first use.
ODA_EXPORT const OdDbSysVarDesc* odDbSysVarDesc(const OdString& name);
