/*
 * Reads the state of an object id from the stub it points to and opens the object behind it. A
 * null id has no stub, so each query tests m_stub first. The pointer-returning openObject and
 * safeOpenObject both go through the openObject that returns a result code: the former drops the
 * code, the latter throws it.
 */
#include "DbObjectId.h"
#include "DbDatabaseImpl.h"

const OdDbObjectId OdDbObjectId::kNull;

bool OdDbObjectId::isValid() const { return m_stub && m_stub->object && !m_stub->erased; }

bool OdDbObjectId::isErased() const { return m_stub && m_stub->erased; }

OdRxClass* OdDbObjectId::objectClass() const { return m_stub ? m_stub->cls : nullptr; }

OdDbHandle OdDbObjectId::getHandle() const { return m_stub ? m_stub->handle : OdDbHandle(); }

OdDbDatabase* OdDbObjectId::database() const { return m_stub ? m_stub->database : nullptr; }

OdResult OdDbObjectId::openObject(OdDbObjectPtr& obj, OdDb::OpenMode mode, bool openErased) const {
  // Released before the checks, so a failed open leaves the caller with a null pointer and not the
  // previous object.
  obj.release();
  if (!m_stub) return eNullObjectId;
  OdDbObject* p = m_stub->object;
  if (!p) return ePermanentlyErased;
  if (m_stub->erased && !openErased) return eWasErased;
  p->onOpened(mode);
  obj = p;
  return eOk;
}

OdDbObjectPtr OdDbObjectId::openObject(OdDb::OpenMode mode, bool openErased) const {
  OdDbObjectPtr obj;
  openObject(obj, mode, openErased);
  return obj;
}

OdDbObjectPtr OdDbObjectId::safeOpenObject(OdDb::OpenMode mode, bool openErased) const {
  OdDbObjectPtr obj;
  const OdResult res = openObject(obj, mode, openErased);
  if (res != eOk) throw OdError_CantOpenObject(res);
  return obj;
}

bool OdDbObjectId::operator<(const OdDbObjectId& o) const {
  if (m_stub == o.m_stub) return false;
  if (!m_stub) return true;
  if (!o.m_stub) return false;
  if (m_stub->handle != o.m_stub->handle) return m_stub->handle < o.m_stub->handle;
  return m_stub < o.m_stub;  // the same handle in two drawings
}
