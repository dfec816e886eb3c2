#pragma once
// The pick filter of the dimension commands' entity pick: it admits objects of the listed classes
// (and of classes derived from them), every object when no class is listed, and entities that know
// their dimensionable pieces (CKyEntityDimensionInfoPE) whatever the list says.
#include "KySelectionSet.h"
#include <set>

class OdRxClass;

class CKyAbstractDimSelectionFilter : public CKySelectionSetFilter {
public:
  CKyAbstractDimSelectionFilter() = default;
  ~CKyAbstractDimSelectionFilter() override = default;

  // Only the picked entity (the last id of the path) is tested, never its containers.
  bool IsValid(const OdDbFullSubentPath& path, const OdGeMatrix3d& xform, const CKySelectionData& data) const override;
  bool IsValid(const OdDbObjectId& id, const OdGeMatrix3d& xform, const CKySelectionData& data) const override;

  // Adding a class twice keeps one entry.
  void AddObjectFilter(OdRxClass* cls);
  bool IsValidObjectId(const OdDbObjectId& id) const;

private:
  std::set<OdRxClass*> m_classes;
};
