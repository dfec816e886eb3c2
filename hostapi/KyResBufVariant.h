#pragma once
// The host's holder of one typed value: a counted reference to a result buffer and the drawing it
// was made for. Copies share the buffer. The conversions read the buffer in the asked type and
// report no failure: a value of another kind converts to that type's zero.
#include "CmColor.h"
#include "DbObjectId.h"
#include "KyHostExport.h"
#include "OdString.h"
#include "ResBuf.h"

class CKyDatabase;

class KYHOST_EXPORT CKyResBufVariant {
public:
  CKyResBufVariant() = default;
  CKyResBufVariant(OdSmartPtr<OdResBuf> value, const CKyDatabase* database);
  CKyResBufVariant(const CKyResBufVariant&) = default;
  CKyResBufVariant& operator=(const CKyResBufVariant&) = default;
  ~CKyResBufVariant();

  const OdResBuf* resBuf() const { return m_value.get(); }
  const CKyDatabase* database() const { return m_database; }

  operator bool() const;
  operator short() const;
  operator unsigned short() const;
  operator unsigned char() const;
  operator double() const;
  operator OdString() const;
  // The record the value names: an id, or (with a drawing) a record name is not resolved here.
  operator OdDbHardPointerId() const;
  // A whole colour, or an index colour given as a number.
  operator OdCmColor() const;
  operator OdDb::LineWeight() const;

private:
  OdSmartPtr<OdResBuf> m_value;
  const CKyDatabase* m_database = nullptr;
};
