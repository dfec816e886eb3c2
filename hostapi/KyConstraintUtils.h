#pragma once
// The host's constraint utilities: what keeps dynamic (constraint) dimensions out of the selections
// of editing commands. Absent unless a test installs them.
#include "KyHostExport.h"
#include "DbObjectId.h"

class CKyUserIO;

class KYHOST_EXPORT CKyConstraintFilter {
public:
  virtual ~CKyConstraintFilter();
  // The ids of `ids` a command may work on; `edit` is true for an editing command.
  virtual OdDbObjectIdArray FilterObjects(const OdDbObjectIdArray& ids, CKyUserIO* userIO, bool edit) = 0;
};

class KYHOST_EXPORT CKyConstraintUtils {
public:
  virtual ~CKyConstraintUtils();
  // Never null while the utilities are installed.
  virtual CKyConstraintFilter* GetConstraintFilter() = 0;
};

// Null unless installed (tests install them with SetConstraintUtils; null removes them).
KYHOST_EXPORT CKyConstraintUtils* GetConstraintUtils();
KYHOST_EXPORT void SetConstraintUtils(CKyConstraintUtils* utils);
