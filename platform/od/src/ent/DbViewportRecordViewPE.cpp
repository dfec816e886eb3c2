// The view of a model-space viewport configuration (OdDbViewportTableRecord) as the abstract-view
// protocol extension: the record's centre, size, target, direction and twist, changed in place.
#include "AbstractViewPE.h"
#include "DbBlockTableRecord.h"
#include "DbEntity.h"
#include "DbObjectIterator.h"
#include "Ge/GeExtents3d.h"
#include <cmath>

namespace {

// Holds no state of its own: each call works on the record passed in, and rec() throws if that is
// any other kind of object.
class ViewportRecordViewPE : public OdAbstractViewPE {
public:
  OdGePoint3d target(const OdRxObject* view) const override { return rec(view)->target(); }
  OdGeVector3d direction(const OdRxObject* view) const override { return rec(view)->viewDirection(); }
  OdGeVector3d upVector(const OdRxObject* view) const override { return eyeToWorld(view).getCsYAxis(); }
  double viewTwist(const OdRxObject* view) const override { return rec(view)->viewTwist(); }
  double fieldWidth(const OdRxObject* view) const override { return rec(view)->width(); }
  double fieldHeight(const OdRxObject* view) const override { return rec(view)->height(); }
  OdGePoint2d viewCenter(const OdRxObject* view) const override { return rec(view)->centerPoint(); }
  bool isPerspective(const OdRxObject* view) const override { return rec(view)->isPerspectiveEnabled(); }

  OdGeMatrix3d eyeToWorld(const OdRxObject* view) const override {
    const OdDbViewportTableRecord* r = rec(view);
    OdGeVector3d x0, y0, dir;
    untwistedAxes(r->viewDirection(), x0, y0, dir);
    // The twist turns the axes in the sense that setView assumes when it derives the angle, so the
    // two must change together.
    const double c = std::cos(r->viewTwist()), s = std::sin(r->viewTwist());
    return OdGeMatrix3d().setCoordSystem(r->target(), x0 * c - y0 * s, x0 * s + y0 * c, dir);
  }
  OdGeMatrix3d worldToEye(const OdRxObject* view) const override { return eyeToWorld(view).inverse(); }

  // A configuration is shown on the whole window: no paper.
  OdGePoint3d paperCenter(const OdRxObject* view) const override {
    const OdDbViewportTableRecord* r = rec(view);
    // Since eye and paper coordinates are the same here, the centre of the field also serves as
    // the centre on paper.
    return OdGePoint3d(r->centerPoint().x, r->centerPoint().y, 0.0);
  }
  double paperScale(const OdRxObject* view) const override {
    // The call is made for its type check alone; the scale does not depend on the record.
    rec(view);
    return 1.0;
  }
  OdGeMatrix3d eyeToPaper(const OdRxObject* view) const override {
    rec(view);
    return OdGeMatrix3d::kIdentity;
  }
  OdGeMatrix3d paperToEye(const OdRxObject* view) const override {
    rec(view);
    return OdGeMatrix3d::kIdentity;
  }

  void setView(OdRxObject* view, const OdGePoint3d& target, const OdGeVector3d& direction,
               const OdGeVector3d& upVector, double fieldWidth, double fieldHeight, bool isPerspective,
               const OdGeVector2d& viewOffset) const override {
    OdDbViewportTableRecord* r = rec(view);
    // Checked before the first setter runs, so bad input cannot leave the record half changed. The
    // negated tests refuse NaN too.
    if (direction.isZeroLength() || !(fieldWidth > 0.0) || !(fieldHeight > 0.0)) throw OdError(eInvalidInput);
    OdGeVector3d x0, y0, dir;
    untwistedAxes(direction, x0, y0, dir);
    // The twist turns the untwisted up axis onto the given up vector, seen along the direction.
    const OdGeVector3d up = upVector - dir * upVector.dotProduct(dir);
    // The inverse of the turn in eyeToWorld. An up vector along x0 gives atan2(1, 0), a twist of
    // 90 degrees, and eyeToWorld then returns x0 as its y axis. An up vector along the view
    // direction has no part across it and counts as no twist.
    const double twist = up.isZeroLength() ? 0.0 : std::atan2(up.dotProduct(x0), up.dotProduct(y0));
    r->setTarget(target);
    r->setViewDirection(direction);
    r->setViewTwist(twist);
    r->setWidth(fieldWidth);
    r->setHeight(fieldHeight);
    r->setPerspectiveEnabled(isPerspective);
    // The offset is stored as the centre point, in the plane of the view with the target at the
    // origin.
    r->setCenterPoint(OdGePoint2d(viewOffset.x, viewOffset.y));
  }

  void setUcs(OdRxObject* view, OdDb::OrthographicView orthoUcs, const OdRxObject* base) const override {
    // Only the plain orthographic systems are handled; one relative to a base object is refused.
    if (base) throw OdError(eNotImplementedYet);
    rec(view)->setUcs(orthoUcs);
  }

  // Gives the box around the entities of model space in eye coordinates, the form zoomExtents
  // expects. It returns false, leaving the output alone, when there is no database, no model space
  // or nothing with extents.
  bool viewExtents(const OdRxObject* view, OdGeBoundBlock3d& extents) const override {
    const OdDbViewportTableRecord* r = rec(view);
    OdDbDatabase* db = r->database();
    if (!db) return false;
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
    if (model.isNull()) return false;
    const OdGeMatrix3d toEye = worldToEye(view);
    OdGeExtents3d all;
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr ent = OdDbEntity::cast(it->objectId().openObject().get());
      OdGeExtents3d e;
      // Entities without extents, such as an empty text, are left out and do not make the whole
      // result fail.
      if (ent.isNull() || ent->getGeomExtents(e) != eOk || !e.isValidExtents()) continue;
      // It is the world box that is transformed, not the entity, so in a turned view the result
      // can be larger than the entity needs.
      e.transformBy(toEye);
      all.addExt(e);
    }
    if (!all.isValidExtents()) return false;
    extents.set(all.minPoint(), all.maxPoint());
    return true;
  }

  bool zoomExtents(OdRxObject* view, const OdGeBoundBlock3d* extents, double coef) const override {
    OdDbViewportTableRecord* r = rec(view);
    // A null block is not replaced by the extents of the drawing; the caller has to obtain those
    // from viewExtents first.
    if (!extents) return false;
    OdGePoint3d lo, hi;
    extents->getMinMaxPoints(lo, hi);
    // A coef above 1 leaves a margin around the block, since the centre set below does not depend
    // on it.
    double w = (hi.x - lo.x) * coef, h = (hi.y - lo.y) * coef;
    // Stops reversed blocks and NaN before the record is changed.
    if (!(w >= 0.0) || !(h >= 0.0)) return false;
    // Keep the view's aspect: the block fits whole along its tighter side.
    const double aspect = r->height() > 0.0 ? r->width() / r->height() : 1.0;
    // A single point has no size to fit, so a unit window is used. A block flat in just one
    // direction gets its missing side from the aspect below.
    if (w <= 0.0 && h <= 0.0) w = h = 1.0;
    // Only one side is ever enlarged. With aspect 2, a block of 10 by 10 becomes 20 by 10, and one
    // of 30 by 10 becomes 30 by 15.
    if (w < h * aspect) w = h * aspect; else h = w / aspect;
    r->setCenterPoint(OdGePoint2d((lo.x + hi.x) / 2.0, (lo.y + hi.y) / 2.0));
    r->setWidth(w);
    r->setHeight(h);
    return true;
  }

private:
  // Shared by eyeToWorld and setView so that both measure the twist from the same axes. A zero
  // direction counts as z, and a direction along z takes world x as its horizontal axis.
  static void untwistedAxes(const OdGeVector3d& direction, OdGeVector3d& x0, OdGeVector3d& y0, OdGeVector3d& dir) {
    dir = direction.isZeroLength() ? OdGeVector3d::kZAxis : direction.normal();
    x0 = OdGeVector3d::kZAxis.crossProduct(dir);
    x0 = x0.isZeroLength() ? OdGeVector3d::kXAxis : x0.normal();
    y0 = dir.crossProduct(x0);
  }
  static OdDbViewportTableRecord* rec(const OdRxObject* view) {
    // The const is cast away so that queries and setters can share one lookup. A null view gives a
    // null result and takes the same throw as a wrong type.
    auto* r = dynamic_cast<OdDbViewportTableRecord*>(const_cast<OdRxObject*>(view));
    if (!r) throw OdError_NotThatKindOfClass(view ? view->isA() : nullptr, OdDbViewportTableRecord::desc());
    return r;
  }
};

// Attaches the extension to the record class during static initialization, through the static
// object declared with it.
struct RecordViewPERegistration {
  RecordViewPERegistration() {
    // Lives as long as the class it extends: never freed.
    static OdAbstractViewPE* const s_pe = new OdStaticRxObject<ViewportRecordViewPE>();
    OdDbViewportTableRecord::desc()->addX(OdAbstractViewPE::desc(), s_pe);
  }
} s_recordViewPERegistration;

}  // namespace
