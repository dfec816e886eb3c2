#pragma once
// What the dimension editing commands share: the selection of several dimensions and the walk that
// changes each of them.
#include "CKyString.h"
#include "DbDimension.h"
#include "DbObjectId.h"
#include <functional>

class CKySelectionSet;
class CKyUserIO;

namespace KyDimEdit {

// Passed to the host's selection prompt unchanged.
constexpr int kSelectionMode = 1;

// Asks for dimensions with the set as it is (a pick-first selection in it is taken without asking):
// the set admits dimensions only for the prompt. Returns the prompt's result; on 5100 ids holds the
// picked ids, passed through the host's constraint filter when the host has one.
int selectDimensions(CKyUserIO* io, CKySelectionSet* set, const CKyString& prompt, OdDbObjectIdArray& ids);
// The same after emptying the set, so that the prompt always asks.
int selectDimensionsAfresh(CKyUserIO* io, CKySelectionSet* set, const CKyString& prompt, OdDbObjectIdArray& ids);

// Opens each id in turn; a dimension that `accept` admits (every dimension without it) is opened for
// write, changed and closed, which rebuilds its block. Ids of other objects are passed over.
void forEachDimension(const OdDbObjectIdArray& ids, const std::function<void(OdDbDimension&)>& change,
                      const std::function<bool(const OdDbDimension&)>& accept = nullptr);

}  // namespace KyDimEdit
