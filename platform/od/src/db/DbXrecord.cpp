/*
 * Holds a linked chain of OdResBuf items as the data of a database object. The chain is
 * deep-copied both when it is set and when it is read, so the record and its callers do not share
 * nodes. When ids are translated, the stored nodes are rewritten in place.
 */
#include "DbXrecord.h"
#include "DbDatabase.h"
#include "DbIdMapping.h"

ODRX_DEFINE_MEMBERS2(OdDbXrecord, OdDbObject, L"XRECORD")

OdDbXrecord::OdDbXrecord() = default;

OdResBufPtr OdDbXrecord::rbChain(OdDbDatabase*, OdResult* status) const {
  if (status) *status = eOk;
  return OdResBuf::copyChain(m_chain.get());
}

OdResult OdDbXrecord::setFromRbChain(const OdResBuf* rb, OdDbDatabase*) {
  assertWriteEnabled();
  // A null rb gives a null copy, which empties the record.
  m_chain = OdResBuf::copyChain(rb);
  return eOk;
}

void OdDbXrecord::copyFrom(const OdRxObject* other) {
  OdDbObject::copyFrom(other);
  const OdDbXrecord* src = dynamic_cast<const OdDbXrecord*>(other);
  if (!src) throw OdError(eNotThatKindOfClass);
  m_chain = OdResBuf::copyChain(src->m_chain.get());
}

void OdDbXrecord::getReferencedIds(OdDbObjectIdArray& ids) const {
  OdDbObject::getReferencedIds(ids);
  for (const OdResBuf* rb = m_chain.get(); rb; rb = rb->next().get()) {
    const int t = rb->restype();
    // Reports ids from just the hard pointer and hard ownership ranges, ten codes each;
    // translateIds goes by value type and so covers more codes.
    if (t >= OdResBuf::kDxfHardPointerId && t < OdResBuf::kDxfHardPointerId + 10) ids.append(rb->getObjectId());
    if (t >= OdResBuf::kDxfHardOwnershipId && t < OdResBuf::kDxfHardOwnershipId + 10) ids.append(rb->getObjectId());
  }
}

void OdDbXrecord::translateIds(const OdDbIdMapping& idMap) {
  OdDbObject::translateIds(idMap);
  OdDbDatabase* orig = idMap.origDb();
  assertWriteEnabled();
  for (OdResBuf* rb = m_chain.get(); rb; rb = rb->next().get()) {
    switch (OdDxfCode::_getType(rb->restype())) {
      case OdDxfCode::ObjectId:
        rb->setObjectId(idMap.translate(rb->getObjectId()));
        break;
      case OdDxfCode::Handle:
        // A handle has meaning only within its own database, so it is first turned into an id
        // there. Without a source database the handle stays as it is.
        if (orig) {
          const OdDbObjectId to = idMap.translate(orig->getOdDbObjectId(rb->getHandle()));
          rb->setHandle(to.getHandle());
        }
        break;
      default:
        break;
    }
  }
}
