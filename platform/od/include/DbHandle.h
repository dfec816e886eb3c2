#pragma once
#include "OdaCommon.h"
#include "OdString.h"

// Database handle: a 64-bit number, shown in hexadecimal.
class ODA_EXPORT OdDbHandle {
public:
  OdDbHandle() = default;
  OdDbHandle(OdUInt64 v) : m_value(v) {}
  // From hexadecimal text; invalid text gives the null handle.
  explicit OdDbHandle(const OdString& hex);
  operator OdUInt64() const { return m_value; }
  bool isNull() const { return m_value == 0; }
  OdString ascii() const;
  OdDbHandle& operator++() { ++m_value; return *this; }
  bool operator==(const OdDbHandle& o) const { return m_value == o.m_value; }
  bool operator!=(const OdDbHandle& o) const { return m_value != o.m_value; }
  bool operator<(const OdDbHandle& o) const { return m_value < o.m_value; }

private:
  OdUInt64 m_value = 0;
};
