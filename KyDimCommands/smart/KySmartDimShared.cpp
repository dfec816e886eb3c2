/*
 * Helpers the placements of a smart dimension run share: texts, the classes a pick admits, the
 * points a pick yields, the Lock keyword, and guarded calls to the bounding-box service and the
 * dimension widget. They keep no state of their own; results go back through reference parameters,
 * with a bool telling whether they were set. Around a placement prompt, boxesBeforePrompt belongs
 * before the question and boxesAccepted after a placement is taken.
 */
#include "KySmartDimShared.h"
#include "KyDimPickOffer.h"
#include "KyDimensionCalculator.h"
#include "Db2dPolyline.h"
#include "Db2dVertex.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbCircle.h"
#include "DbEllipse.h"
#include "DbLine.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "DbRay.h"
#include "DbSpline.h"
#include "DbXline.h"
#include <QCoreApplication>

namespace kysmart {

const char* const kContext = "CKyHVCommandSmartDim";
const char* const kLockComment = "[GROUP DIMLINE] Command Option: Upper- and Lowercase letters are relevant.";

CKyString tr(const char* text, const char* comment) {
  return CKyString(QCoreApplication::translate(kContext, text, comment));
}

CKyString trField(const char* text) { return CKyString(QCoreApplication::translate("CKyCommandField", text)); }

std::vector<OdRxClass*> pickableClasses() {
  return {OdDbPoint::desc(),     OdDbCircle::desc(),   OdDbArc::desc(),       OdDbEllipse::desc(),
          OdDbLine::desc(),      OdDbXline::desc(),    OdDbRay::desc(),       OdDb2dPolyline::desc(),
          OdDb2dVertex::desc(),  OdDbPolyline::desc(), OdDbSpline::desc(),    OdDbBlockReference::desc()};
}

// Null for a null id, an object that does not open, or one that is no entity, so callers must test
// the result.
OdDbEntityPtr openLeaf(const CAssocPointInfo& info) {
  const OdDbObjectId id = CKyCommandAbstractDim::leafId(info);
  if (id.isNull()) return OdDbEntityPtr();
  return OdDbEntity::cast(id.openObject().get());
}

// Replaces the picked point by the base point, e.g. base (1,2,0) under a transform moving by
// (10,0,0) gives (11,2,0). False leaves info untouched.
bool takeConstructionBase(const OdDbEntityPtr& entity, CAssocPointInfo& info) {
  // The base point where the pick saw it: through a block reference or a viewport.
  if (OdDbXlinePtr xline = OdDbXline::cast(entity.get())) {
    info.point = info.mainEntity.transform * xline->basePoint();
    return true;
  }
  if (OdDbRayPtr ray = OdDbRay::cast(entity.get())) {
    info.point = info.mainEntity.transform * ray->basePoint();
    return true;
  }
  return false;
}

bool carryOntoSheet(const OdDbObjectId& viewportId, OdGePoint3d& point, CAssocPointInfo& pick, double& factor) {
  // The mapping comes first: when it fails, pick.point and factor keep their values.
  if (!CKyDimPickOffer::mapModelToPaper(viewportId, point, pick.mainEntity)) return false;
  pick.point = point;
  factor = CKyDimensionCalculator::GetDimLFAC(viewportId);
  return true;
}

CKyKeywordArray lockKeywords(bool locked) {
  CKyKeywordArray keywords;
  if (locked)
    keywords.push_back(CKyString("_Unlock"), tr("Unlock", kLockComment));
  else
    keywords.push_back(CKyString("_Lock"), tr("Lock", kLockComment));
  return keywords;
}

// True means the keyword was Lock or Unlock and is dealt with; on false the caller has to handle
// it.
bool takeLockKeyword(const CKyString& keyword, const CKyHVElasticSmartDimTracker& preview,
                     OdDbAlignedDimensionPtr& aligned, OdDbRotatedDimensionPtr& rotated,
                     CKyHVElasticSmartDimTracker::DimType& lock) {
  typedef CKyHVElasticSmartDimTracker Preview;
  if (keyword.equalNoCase(CKyString("_UNLOCK"))) {
    lock = Preview::kNone;
    return true;
  }
  if (!keyword.equalNoCase(CKyString("_LOCK"))) return false;
  const Preview::DimType shown = preview.GetCurrentType();
  const OdDbDimensionPtr dimension = preview.getDimension();
  if (shown != Preview::kNone && !dimension.isNull()) {
    // A clone, so that the locked candidate keeps the geometry shown now and no longer follows the
    // preview. The other candidate stays as it was.
    OdDbObjectPtr copy = dimension->clone();
    if (shown == Preview::kAligned)
      aligned = OdDbAlignedDimension::cast(copy.get());
    else
      rotated = OdDbRotatedDimension::cast(copy.get());
  }
  // With no type shown this is kNone, so Lock then leaves the placement unlocked.
  lock = shown;
  return true;
}

// False for any other dimension, with both points left unchanged.
bool linearEnds(const OdDbDimensionPtr& dimension, OdGePoint3d& first, OdGePoint3d& second) {
  if (OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::cast(dimension.get())) {
    first = rotated->xLine1Point();
    second = rotated->xLine2Point();
    return true;
  }
  if (OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::cast(dimension.get())) {
    first = aligned->xLine1Point();
    second = aligned->xLine2Point();
    return true;
  }
  return false;
}

void boxesBeforePrompt(OdDbDatabase* database) {
  CKyDimBoundingBoxes* boxes = GetKyDimBoundingBoxes();
  // No service, or one not active for this drawing, is no error: the prompt simply runs without
  // it.
  if (!boxes || !boxes->IsActive(database)) return;
  boxes->SetState(0);
  boxes->SetMode(0);
}

void boxesAccepted(OdDbDatabase* database) {
  CKyDimBoundingBoxes* boxes = GetKyDimBoundingBoxes();
  if (boxes && boxes->IsActive(database)) boxes->SetState(3);
}

bool widgetAccepts() {
  CKyHVDimensionWidget* widget = GetHVDimensionWidget();
  // Without a widget nothing counts as accepted.
  return widget && widget->IsAccepted();
}

}  // namespace kysmart
