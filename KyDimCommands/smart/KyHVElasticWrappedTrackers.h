#pragma once
// The core's radius/diameter, angular, arc-length and linear previews as display trackers of a
// smart pick: each follows the cursor from the display-tracker Update (the pick has no input
// tracker), records the object under the cursor for the pick and shows the host's placement rails.
// A prompt gets them through their preselection part only; they live on the heap and are destroyed
// through that part.
#include "KyDimRailTracker.h"
#include "KyElasticDimAngularTracker.h"
#include "KyElasticDimArcTracker.h"
#include "KyElasticDimLinearTracker.h"
#include "KyElasticDimRadialDiameterTracker.h"
#include "KyHVElasticDimTracker.h"
#include "KyInputPointManager.h"
#include <cstddef>
#include <utility>

// What the four share: rails bound to the clone and the measured entity, the cursor taken from
// the input-point manager's tracking point.
template <class Base>
class CKyHVElasticWrapped : public Base, public CKyHVElasticDimTracker, public CKyDimRailTracker {
public:
  template <class... Args>
  CKyHVElasticWrapped(const OdDbObjectId& measured, Args&&... args) : Base(std::forward<Args>(args)...) {
    OdDbObjectIdArray ids;
    if (!measured.isNull()) ids.push_back(measured);
    CKyDimRailTracker::SetDimension(Base::m_pDimension, ids, false);
  }

  void Update(CKyTrackerContext* context, CKyHitTestInfo* hitInfo) override {
    CKyDimRailTracker::Update(context, hitInfo);
    CKyHVElasticDimTracker::Update(context, hitInfo);
    CKyInputPointManager* manager = context ? context->GetInputPointManager() : nullptr;
    if (manager) Base::setValue(manager->GetTrackingPoint());
  }
  void DrawTracker(CKyTrackerContext* context, const CKyHitTestInfo* hitInfo) const override {
    if (context && context->CanDraw()) CKyDimRailTracker::DrawTracker(context, hitInfo);
  }
  void DrawGGTracker(CKyTrackerContext* context, const CKyHitTestInfo* hitInfo) const override {
    if (!context || !context->CanDraw()) return;
    CKyDimRailTracker::DrawGGTracker(context, hitInfo);
    context->DrawEntity(Base::m_pDimension.get(), false, 0);
  }
  OdDbDimensionPtr getDimension() const override { return Base::m_pDimension; }
  void placePreviewAt(const OdGePoint3d& point) override { Base::placeAt(point); }

  static void* operator new(std::size_t size) { return Base::operator new(size); }
  static void operator delete(void* p) { Base::operator delete(p); }
};

class CKyHVElasticDimRadialDiameterTracker : public CKyHVElasticWrapped<CKyElasticDimRadialDiameterTracker> {
public:
  CKyHVElasticDimRadialDiameterTracker(CKyEdInputTracker* inner, CKyDocument* document, OdDbDimensionPtr dimension,
                                       const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                       CKyView* view, const OdDbObjectId& measured)
      : CKyHVElasticWrapped(measured, inner, document, dimension, center, radius, normal, view) {}
};

class CKyHVElasticDimAngularTracker : public CKyHVElasticWrapped<CKyElasticDimAngularTracker> {
public:
  CKyHVElasticDimAngularTracker(CKyEdInputTracker* inner, CKyDocument* document, OdDbDimensionPtr dimension,
                                const OdDbObjectId& measured, bool textOnly)
      : CKyHVElasticWrapped(measured, inner, document, dimension, textOnly) {}
};

class CKyHVElasticDimArcTracker : public CKyHVElasticWrapped<CKyElasticDimArcTracker> {
public:
  CKyHVElasticDimArcTracker(CKyEdInputTracker* inner, CKyDocument* document, OdDbDimensionPtr dimension,
                            const OdDbObjectId& measured)
      : CKyHVElasticWrapped(measured, inner, document, dimension) {}
};

class CKyHVElasticDimLinearTracker : public CKyHVElasticWrapped<CKyElasticDimLinearTracker> {
public:
  CKyHVElasticDimLinearTracker(CKyEdInputTracker* inner, CKyDocument* document, OdDbDimensionPtr dimension,
                               bool fixedRotation, OdSharedPtr<OdGeCurve3d> curve,
                               CKyElasticDimLinearTracker::CurveType curveType, bool addUcsAngle, double ucsAngle,
                               double baseRotation, const OdDbObjectId& measured)
      : CKyHVElasticWrapped(measured, inner, document, dimension, fixedRotation, curve, curveType, addUcsAngle,
                            ucsAngle, baseRotation) {}
  void SetFixedRotation(bool fixed) override { CKyElasticDimLinearTracker::SetFixedRotation(fixed); }
};
