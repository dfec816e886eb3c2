/*
 * Two paths are equal when subentity and ids match; the xref variant also compares handles.
 */
#include "DbSubentId.h"

bool OdDbFullSubentPath::operator==(const OdDbFullSubentPath& o) const {
  return m_subent == o.m_subent && m_ids == o.m_ids;
}

bool OdDbXrefFullSubentPath::operator==(const OdDbXrefFullSubentPath& o) const {
  return OdDbFullSubentPath::operator==(o) && m_xrefHandles == o.m_xrefHandles;
}
