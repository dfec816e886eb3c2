/*
 * Collects the ids of selected dimensions and applies a caller's change to each of them, opening
 * them one at a time.
 */
#include "KyDimEditSelection.h"
#include "KyConstraintUtils.h"
#include "KyInputResult.h"
#include "KySelectionSet.h"
#include "KyUserIO.h"

namespace KyDimEdit {

int selectDimensions(CKyUserIO* io, CKySelectionSet* set, const CKyString& prompt, OdDbObjectIdArray& ids) {
  set->AddClassFilter(OdDbDimension::desc());
  const int rc =
      io->SSGet(kSelectionMode, set, CKyUserIO::kSelectionFlags, prompt.isEmpty() ? prompt : io->BuildPrompt(prompt),
                CKyString(), nullptr, nullptr, 0, CKyUserIO::kPickFlags, nullptr);
  // Cleared before the result is checked, so the caller's set carries no filter after a failed
  // prompt either.
  set->ClearClassFilters();
  if (rc != kResultNormal) return rc;
  // The ids are written only on kResultNormal, and the constraint filter, if there is one,
  // replaces them with those it lets through.
  ids = set->GetObjectIds();
  if (CKyConstraintUtils* utils = GetConstraintUtils())
    if (CKyConstraintFilter* filter = utils->GetConstraintFilter()) ids = filter->FilterObjects(ids, io, true);
  return rc;
}

int selectDimensionsAfresh(CKyUserIO* io, CKySelectionSet* set, const CKyString& prompt, OdDbObjectIdArray& ids) {
  set->Clear();
  return selectDimensions(io, set, prompt, ids);
}

void forEachDimension(const OdDbObjectIdArray& ids, const std::function<void(OdDbDimension&)>& change,
                      const std::function<bool(const OdDbDimension&)>& accept) {
  for (const OdDbObjectId& id : ids) {
    OdDbDimensionPtr dim = odOpen<OdDbDimension>(id);
    // The test sees the dimension open for read, so a rejected one is never opened for write.
    if (dim.isNull() || (accept && !accept(*dim))) continue;
    dim->upgradeOpen();
    change(*dim);
  }
}

}  // namespace KyDimEdit
