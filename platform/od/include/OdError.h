/*
 * Carries a result code, a wide description and a narrow text for what() in one exception type
 * that can also be caught as std::exception. The derived types add no data and let a catch clause
 * pick out one kind of failure, while odThrowIfError turns a returned code into the exception.
 */
#pragma once
// Exceptions of the SDK: invariant breaks throw OdError, never a plain code.
#include "OdResult.h"
#include "OdString.h"
#include <exception>
#include <string>

// Declared only, because RxObject.h, which defines the class, includes this header itself.
class OdRxClass;

class OdError : public std::exception {
public:
  explicit OdError(OdResult code);
  OdError(OdResult code, const OdString& description);
  explicit OdError(const OdString& description);
  ~OdError() override = default;

  OdResult code() const { return m_code; }
  OdString description() const { return m_description; }
  // The pointer is good only as long as the exception object.
  const char* what() const noexcept override { return m_what.c_str(); }

private:
  OdResult m_code;
  OdString m_description;
  std::string m_what;
};

class OdError_NotThatKindOfClass : public OdError {
public:
  OdError_NotThatKindOfClass();
  OdError_NotThatKindOfClass(const OdRxClass* from, const OdRxClass* to);
};

class OdError_InvalidIndex : public OdError {
public:
  OdError_InvalidIndex() : OdError(eInvalidIndex) {}
};

class OdError_CantOpenObject : public OdError {
public:
  explicit OdError_CantOpenObject(OdResult why = eCantOpenObject) : OdError(why) {}
};

class OdError_InvalidSysvarValue : public OdError {
public:
  explicit OdError_InvalidSysvarValue(const OdString& name);
};

// Throws when res is not eOk.
inline void odThrowIfError(OdResult res) {
  if (res != eOk) throw OdError(res);
}
