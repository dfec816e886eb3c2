#pragma once
// What the smart placements share: texts, the classes a smart pick admits, the bounding-box
// service's prompt protocol and the dimension widget's answer.
#include "KyCommandAbstractDim.h"
#include "KyCommandDimExt.h"
#include "KyHVElasticSmartDimTracker.h"
#include "KyKeywordArray.h"
#include "CKyString.h"
#include "DbDatabase.h"
#include "DbAlignedDimension.h"
#include "DbEntity.h"
#include "DbRotatedDimension.h"
#include <vector>

namespace kysmart {

typedef CKyCommandAbstractDim::CAssocPointInfo CAssocPointInfo;
typedef CKyCommandAbstractDim::CAssocPointInfoArray CAssocPointInfoArray;

extern const char* const kContext;
extern const char* const kLockComment;

CKyString tr(const char* text, const char* comment = nullptr);
CKyString trField(const char* text);
// The classes every smart pick admits, in the order the picks list them.
std::vector<OdRxClass*> pickableClasses();
OdDbEntityPtr openLeaf(const CAssocPointInfo& info);
// An xline or ray picked as an entity stands for its base point (through the pick's transform).
bool takeConstructionBase(const OdDbEntityPtr& entity, CAssocPointInfo& info);
// An entity picked through a paper-space viewport comes back in the viewport's model space; the
// dimension is made on the sheet. Carries the pick point (also into pick.point) and the pick's
// transform onto the sheet, puts the viewport at the head of its path and takes the viewport's
// linear factor. False, nothing changed, when the id names no viewport.
bool carryOntoSheet(const OdDbObjectId& viewportId, OdGePoint3d& point, CAssocPointInfo& pick, double& factor);
// Lock or Unlock, by the lock state.
CKyKeywordArray lockKeywords(bool locked);
// Lock keeps the kind the switching preview shows, from a copy of its dimension of that kind (before
// the cursor chose a kind there is nothing to lock); Unlock frees it. False for any other keyword.
bool takeLockKeyword(const CKyString& keyword, const CKyHVElasticSmartDimTracker& preview,
                     OdDbAlignedDimensionPtr& aligned, OdDbRotatedDimensionPtr& rotated,
                     CKyHVElasticSmartDimTracker::DimType& lock);
// The extension-line points of a rotated or an aligned dimension; false, both left as they were,
// for any other kind.
bool linearEnds(const OdDbDimensionPtr& dimension, OdGePoint3d& first, OdGePoint3d& second);
// Before each placement prompt: state 0, mode 0, when the service is active for the drawing.
void boxesBeforePrompt(OdDbDatabase* database);
// An accepted placement: state 3.
void boxesAccepted(OdDbDatabase* database);
// The host's dimension widget accepts the preview (Enter places it); false without a widget.
bool widgetAccepts();

}  // namespace kysmart
