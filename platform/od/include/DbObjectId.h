#pragma once
// Identity of a database object: resolves to its object in constant time through a stub the
// database keeps for the object's whole life (also after erase, so undo can bring it back).
#include "DbHandle.h"
#include "OdArray.h"
#include "RxObject.h"
#include <functional>

class OdDbDatabase;
class OdDbObject;
class OdDbStub;
typedef OdSmartPtr<OdDbObject> OdDbObjectPtr;

class ODA_EXPORT OdDbObjectId {
public:
  static const OdDbObjectId kNull;

  OdDbObjectId() = default;
  explicit OdDbObjectId(OdDbStub* stub) : m_stub(stub) {}

  bool isNull() const { return m_stub == nullptr; }
  void setNull() { m_stub = nullptr; }
  // Not null, and its object exists and is not erased.
  bool isValid() const;
  bool isErased() const;
  // The class of the object, without opening it; null when the id names no object in the drawing.
  OdRxClass* objectClass() const;
  OdDbHandle getHandle() const;
  OdDbDatabase* database() const;
  OdDbDatabase* originalDatabase() const { return database(); }

  // Null when the object does not open (null id, erased without openErased, no object).
  OdDbObjectPtr openObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;
  OdResult openObject(OdDbObjectPtr& obj, OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;
  // As openObject, but throws OdError with the reason.
  OdDbObjectPtr safeOpenObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;

  OdDbStub* stub() const { return m_stub; }
  operator OdDbStub*() const { return m_stub; }

  bool operator==(const OdDbObjectId& o) const { return m_stub == o.m_stub; }
  bool operator!=(const OdDbObjectId& o) const { return m_stub != o.m_stub; }
  // Orders by handle within a database, so sorted id lists are in drawing order.
  bool operator<(const OdDbObjectId& o) const;
  bool operator!() const { return isNull(); }

private:
  OdDbStub* m_stub = nullptr;
};

typedef OdArray<OdDbObjectId> OdDbObjectIdArray;

namespace std {
template <> struct hash<OdDbObjectId> {
  size_t operator()(const OdDbObjectId& id) const { return std::hash<const void*>()(id.stub()); }
};
}

// Reference kinds of the file format; all resolve alike here.
class OdDbHardPointerId : public OdDbObjectId {
public:
  OdDbHardPointerId() = default;
  OdDbHardPointerId(const OdDbObjectId& id) : OdDbObjectId(id) {}
};
class OdDbSoftPointerId : public OdDbObjectId {
public:
  OdDbSoftPointerId() = default;
  OdDbSoftPointerId(const OdDbObjectId& id) : OdDbObjectId(id) {}
};
class OdDbHardOwnershipId : public OdDbObjectId {
public:
  OdDbHardOwnershipId() = default;
  OdDbHardOwnershipId(const OdDbObjectId& id) : OdDbObjectId(id) {}
};
class OdDbSoftOwnershipId : public OdDbObjectId {
public:
  OdDbSoftOwnershipId() = default;
  OdDbSoftOwnershipId(const OdDbObjectId& id) : OdDbObjectId(id) {}
};
