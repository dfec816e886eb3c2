#pragma once
// An object that holds a chain of result buffers for an application, filed in a dictionary.
#include "DbObject.h"
#include "ResBuf.h"

class ODA_EXPORT OdDbXrecord : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbXrecord);
  OdDbXrecord();

  // A copy of the chain (null when empty).
  OdResBufPtr rbChain(OdDbDatabase* db = nullptr, OdResult* status = nullptr) const;
  // Replaces the chain by a copy of rb (null empties it); needs write.
  OdResult setFromRbChain(const OdResBuf* rb, OdDbDatabase* db = nullptr);

  void copyFrom(const OdRxObject* other) override;
  // The chain's hard pointer and hard ownership ids (340-369).
  void getReferencedIds(OdDbObjectIdArray& ids) const override;
  // Ids (320-369, 390-399) and handles (105, 1005) of the chain.
  void translateIds(const OdDbIdMapping& idMap) override;

private:
  OdResBufPtr m_chain;
};
typedef OdSmartPtr<OdDbXrecord> OdDbXrecordPtr;
