#pragma once
// A named record of a symbol table (layer, block, text style, dimension style...).
#include "DbObject.h"

class OdDbSymbolTable;

class ODA_EXPORT OdDbSymbolTableRecord : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbSymbolTableRecord);
  OdDbSymbolTableRecord();

  OdString getName() const { return m_name; }
  OdResult getName(OdString& name) const { name = m_name; return eOk; }
  // Renames the record. In a table, the name must not belong to another live record of it (letter
  // case aside): eDuplicateRecordName, and the record keeps its name. An empty name gives
  // eInvalidSymbolTableName.
  virtual OdResult setName(const OdString& name);

  // A record that comes from an external reference: its name has the form "ref|name".
  bool isDependent() const;
  // A record of the drawing itself, or a dependent one whose reference block is in the drawing.
  bool isResolved() const;

  void copyFrom(const OdRxObject* other) override;

private:
  friend class OdDbSymbolTable;
  // The name changed from oldName: the owning table must find the record under its new name.
  void tellTableOfRename(const OdString& oldName) const;

  OdString m_name;
};
typedef OdSmartPtr<OdDbSymbolTableRecord> OdDbSymbolTableRecordPtr;
