#pragma once
// Named dictionaries of Rx objects: the system registry and the class dictionary.
#include "RxObject.h"
#include <vector>

class OdRxDictionaryIterator;
typedef OdSmartPtr<OdRxDictionaryIterator> OdRxDictionaryIteratorPtr;

class ODA_EXPORT OdRxDictionaryIterator : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdRxDictionaryIterator);
  virtual bool done() const = 0;
  virtual bool next() = 0;
  virtual OdString getKey() const = 0;
  virtual OdRxObjectPtr object() const = 0;
};

class ODA_EXPORT OdRxDictionary : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdRxDictionary);
  // Keys are compared without regard to case; iteration is in insertion order.
  virtual OdRxObjectPtr getAt(const OdString& key) const;
  // The object the key held before, or null.
  virtual OdRxObjectPtr putAt(const OdString& key, OdRxObject* obj);
  virtual OdRxObjectPtr remove(const OdString& key);
  virtual bool has(const OdString& key) const;
  virtual OdUInt32 numEntries() const;
  virtual OdRxDictionaryIteratorPtr newIterator() const;

private:
  struct Entry {
    OdString key;
    OdRxObjectPtr obj;
  };
  std::vector<Entry> m_entries;              // insertion order; removed entries are taken out
  std::map<OdString, size_t> m_index;        // upper-cased key -> position in m_entries
};
typedef OdSmartPtr<OdRxDictionary> OdRxDictionaryPtr;

ODA_EXPORT OdRxDictionaryPtr odrxCreateRxDictionary();
// The process-wide registry of named services ("ODDB_SYSVARDICT", "OdRxEvent", the command stack…).
ODA_EXPORT OdRxDictionary* odrxSysRegistry();
// Registered runtime classes by name.
ODA_EXPORT OdRxDictionary* odrxClassDictionary();

#define ODRX_CLASS_DICTIONARY L"ClassDictionary"
#define ODDB_SYSVARDICT L"ODDB_SYSVARDICT"
#define ODRX_EVENT_OBJ L"OdRxEvent"
#define ODED_REGISTERED_COMMANDS L"ODED_REGISTERED_COMMANDS"
