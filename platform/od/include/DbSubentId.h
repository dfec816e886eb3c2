#pragma once
// Names of entities nested in containers and of the pieces of an entity.
//
// A full subentity path is laid out as an object-id array followed by a subentity id (type, then
// index), with no hidden members: host records that keep the same two fields in that order are
// handed to operations taking a full path.
#include "DbEntity.h"
#include "DbHandle.h"
#include <type_traits>

// A piece of an entity: its kind and the index (graphics marker) of the piece.
class ODA_EXPORT OdDbSubentId {
public:
  OdDbSubentId() = default;
  OdDbSubentId(OdDb::SubentType type, OdGsMarker index) : m_type(type), m_index(index) {}

  OdDb::SubentType type() const { return m_type; }
  void setType(OdDb::SubentType type) { m_type = type; }
  OdGsMarker index() const { return m_index; }
  void setIndex(OdGsMarker index) { m_index = index; }

  bool operator==(const OdDbSubentId& o) const { return m_type == o.m_type && m_index == o.m_index; }
  bool operator!=(const OdDbSubentId& o) const { return !(*this == o); }

private:
  OdDb::SubentType m_type = OdDb::kNullSubentType;
  OdGsMarker m_index = 0;
};

// An entity reached through its containers: the ids from the outermost container (a block
// reference, or a paper-space viewport the entity is seen through) inward, the entity itself last,
// and the piece of that entity. An empty id list names nothing.
class ODA_EXPORT OdDbFullSubentPath {
public:
  OdDbFullSubentPath() = default;
  OdDbFullSubentPath(OdDb::SubentType type, OdGsMarker index) : m_subent(type, index) {}
  OdDbFullSubentPath(const OdDbObjectId& entity, const OdDbSubentId& subent) : m_subent(subent) {
    m_ids.append(entity);
  }
  OdDbFullSubentPath(const OdDbObjectId& entity, OdDb::SubentType type, OdGsMarker index)
      : OdDbFullSubentPath(entity, OdDbSubentId(type, index)) {}
  OdDbFullSubentPath(const OdDbObjectIdArray& ids, const OdDbSubentId& subent) : m_ids(ids), m_subent(subent) {}

  OdDbObjectIdArray& objectIds() { return m_ids; }
  const OdDbObjectIdArray& objectIds() const { return m_ids; }
  void objectIds(OdDbObjectIdArray& ids) const { ids = m_ids; }
  OdDbSubentId& subentId() { return m_subent; }
  const OdDbSubentId& subentId() const { return m_subent; }
  void setSubentId(const OdDbSubentId& subent) { m_subent = subent; }
  // The entity the path ends at; null for an empty path.
  OdDbObjectId leafId() const { return m_ids.isEmpty() ? OdDbObjectId() : m_ids.last(); }

  bool operator==(const OdDbFullSubentPath& o) const;
  bool operator!=(const OdDbFullSubentPath& o) const { return !(*this == o); }

private:
  OdDbObjectIdArray m_ids;
  OdDbSubentId m_subent;
};

typedef OdArray<OdDbFullSubentPath> OdDbFullSubentPathArray;
typedef OdArray<OdDbHandle> OdHandleArray;

// A full path into an externally referenced drawing: the path within the host drawing plus the
// handles of the objects inside the reference.
class ODA_EXPORT OdDbXrefFullSubentPath : public OdDbFullSubentPath {
public:
  using OdDbFullSubentPath::OdDbFullSubentPath;
  OdDbXrefFullSubentPath() = default;
  OdDbXrefFullSubentPath(const OdDbObjectIdArray& ids, const OdHandleArray& xrefHandles, const OdDbSubentId& subent)
      : OdDbFullSubentPath(ids, subent), m_xrefHandles(xrefHandles) {}

  OdHandleArray& xrefObjHandles() { return m_xrefHandles; }
  const OdHandleArray& xrefObjHandles() const { return m_xrefHandles; }

  bool operator==(const OdDbXrefFullSubentPath& o) const;
  bool operator!=(const OdDbXrefFullSubentPath& o) const { return !(*this == o); }

private:
  OdHandleArray m_xrefHandles;
};

static_assert(std::is_standard_layout<OdDbSubentId>::value && sizeof(OdDb::SubentType) == 4,
              "a subentity id is a 32-bit type and a 64-bit index");
static_assert(std::is_standard_layout<OdDbFullSubentPath>::value, "a full path has no hidden members");
