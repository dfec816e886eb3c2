#pragma once
// Walking a list of object ids (the entities of a block, the records of a table), passing over
// erased objects on request.
#include "DbEntity.h"
#include "DbObjectId.h"
#include "RxObject.h"

// A position in an array of ids. The array is a copy taken when the walk starts, so objects added
// or erased during the walk do not disturb it.
class ODA_EXPORT OdDbIdCursor {
public:
  OdDbIdCursor() = default;
  explicit OdDbIdCursor(const OdDbObjectIdArray& ids) : m_ids(ids) {}

  void start(bool atBeginning, bool skipErased);
  void step(bool forward, bool skipErased);
  bool done() const { return m_pos < 0 || m_pos >= static_cast<long>(m_ids.size()); }
  // Null when done.
  OdDbObjectId current() const { return done() ? OdDbObjectId() : m_ids[static_cast<unsigned>(m_pos)]; }
  // Moves to id; false (and done) when the array does not hold it.
  bool seek(const OdDbObjectId& id);

private:
  void settle(bool forward, bool skipErased);

  OdDbObjectIdArray m_ids;
  long m_pos = 0;
};

class ODA_EXPORT OdDbObjectIterator : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbObjectIterator);
  OdDbObjectIterator() = default;
  // An iterator over ids, in their order.
  static OdSmartPtr<OdDbObjectIterator> createOver(const OdDbObjectIdArray& ids, bool atBeginning = true,
                                                   bool skipErased = true);

  void start(bool atBeginning = true, bool skipErased = true) { m_cursor.start(atBeginning, skipErased); }
  bool done() const { return m_cursor.done(); }
  void step(bool forward = true, bool skipErased = true) { m_cursor.step(forward, skipErased); }
  OdDbObjectId objectId() const { return m_cursor.current(); }
  bool seek(const OdDbObjectId& id) { return m_cursor.seek(id); }
  // The current entity opened; null when done or when it does not open.
  OdDbEntityPtr entity(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const {
    return OdDbEntity::cast(objectId().openObject(mode, openErased).get());
  }

private:
  OdDbIdCursor m_cursor;
};
typedef OdSmartPtr<OdDbObjectIterator> OdDbObjectIteratorPtr;
