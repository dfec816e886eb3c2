/*
 * Describes a rectangle on paper together with the view shown in it. The rectangle's four corners
 * from getBoundary feed extents, snapping, picking and drawing, and their order defines how sides
 * are numbered. ViewportViewPE answers view questions by reading the viewport through its public
 * getters and is attached to the class by a static object. It overrides only queries, so changing
 * a view or asking for its extents through it ends in the throwing defaults of the base class.
 */
#include "DbViewport.h"
#include "AbstractViewPE.h"
#include "DbBlockTableRecord.h"
#include "Gi/GiWorldDraw.h"
#include "OutlineGeom.h"
#include <cmath>

ODRX_DEFINE_MEMBERS2(OdDbViewport, OdDbEntity, L"VIEWPORT");
ODRX_NO_CONS_DEFINE_MEMBERS(OdAbstractViewPE, OdRxObject);

// These defaults let an extension override only the operations its kind of object supports; a
// caller of the others gets an exception rather than a silent no-op.
void OdAbstractViewPE::setView(OdRxObject*, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, double,
                               double, bool, const OdGeVector2d&) const {
  throw OdError(eNotApplicable);
}
void OdAbstractViewPE::setUcs(OdRxObject*, OdDb::OrthographicView, const OdRxObject*) const {
  throw OdError(eNotApplicable);
}
bool OdAbstractViewPE::viewExtents(const OdRxObject*, OdGeBoundBlock3d&) const { throw OdError(eNotApplicable); }
bool OdAbstractViewPE::zoomExtents(OdRxObject*, const OdGeBoundBlock3d*, double) const {
  throw OdError(eNotApplicable);
}

OdDbViewport::OdDbViewport() = default;

void OdDbViewport::setCenterPoint(const OdGePoint3d& center) {
  assertWriteEnabled();
  m_center = center;
}

void OdDbViewport::setWidth(double width) {
  if (!(width > 0.0)) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_width = width;
}

void OdDbViewport::setHeight(double height) {
  // The height is a divisor in fieldWidth, so zero must not get in; the negated test refuses NaN
  // as well.
  if (!(height > 0.0)) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_height = height;
}

void OdDbViewport::setViewCenter(const OdGePoint2d& center) {
  assertWriteEnabled();
  m_viewCenter = center;
}

void OdDbViewport::setViewHeight(double height) {
  if (!(height > 0.0)) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_viewHeight = height;
}

void OdDbViewport::setViewDirection(const OdGeVector3d& direction) {
  if (direction.isZeroLength()) throw OdError(eInvalidInput);
  assertWriteEnabled();
  // Stored with the length it was given; eyeToWorld normalizes it on use, which is why a zero
  // vector is refused.
  m_viewDirection = direction;
}

void OdDbViewport::setViewTarget(const OdGePoint3d& target) {
  assertWriteEnabled();
  m_viewTarget = target;
}

void OdDbViewport::setTwistAngle(double angle) {
  assertWriteEnabled();
  m_twist = angle;
}

void OdDbViewport::setCustomScale(double scale) {
  if (!(scale > 0.0)) throw OdError(eInvalidInput);
  assertWriteEnabled();
  // The scale is turned into a view height and not stored: a height of 10 at scale 0.5 shows 20
  // units of the view.
  m_viewHeight = m_height / scale;
}

void OdDbViewport::setOn() {
  assertWriteEnabled();
  m_on = true;
}

void OdDbViewport::setOff() {
  assertWriteEnabled();
  m_on = false;
}

// The number is counted on demand, not stored: it is the place, from 1, among the viewports of the
// same block that are on. If the second of three is off, the third has number 2. Switching one on
// or off can therefore renumber those after it. A viewport that is off or not in a database gets
// -1.
OdInt16 OdDbViewport::number() const {
  if (!m_on || !isDBRO()) return -1;
  OdDbBlockTableRecordPtr block = odOpen<OdDbBlockTableRecord>(ownerId());
  if (block.isNull()) return -1;
  OdInt16 n = 0;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbViewportPtr vp = odOpen<OdDbViewport>(it->objectId());
    if (vp.isNull() || !vp->isOn()) continue;
    ++n;
    if (it->objectId() == objectId()) return n;
  }
  return -1;
}

// Corners go counter-clockwise from the lower left, so side i runs from corner i to corner (i + 1)
// % 4. Snapping and pick markers rely on this order.
void OdDbViewport::getBoundary(OdGePoint3dArray& corners) const {
  const OdGeVector3d dx(0.5 * m_width, 0.0, 0.0), dy(0.0, 0.5 * m_height, 0.0);
  corners.clear();
  corners.append(m_center - dx - dy);
  corners.append(m_center + dx - dy);
  corners.append(m_center + dx + dy);
  corners.append(m_center - dx + dy);
}

OdResult OdDbViewport::transformBy(const OdGeMatrix3d& xform) {
  // The rectangle stays upright on paper: only moves and uniform enlargements apply.
  const OdGeVector3d x = xform.getCsXAxis(), y = xform.getCsYAxis();
  const double s = x.length();
  const double tol = OdGeContext::gTol.equalPoint();
  // The images of both axes must stay on their own axes, keep their sense and have equal length,
  // measured relative to s. Scaling by 2 gives (2,0,0) and (0,2,0) and passes with s = 2. A
  // quarter turn sends x to (0,1,0) and fails, a half turn fails on the sign, and a one-way
  // stretch fails on the last test.
  if (!(s > tol) || std::fabs(x.y) > tol * s || std::fabs(y.x) > tol * s || x.x < 0.0 ||
      std::fabs(y.y - x.x) > tol * s)
    return eCannotScaleNonUniformly;
  assertWriteEnabled();
  m_center = xform * m_center;
  m_width *= s;
  m_height *= s;
  // The view height grows with the rectangle, so the ratio between them, and with it the scale of
  // the view, is unchanged.
  m_viewHeight *= s;
  return eOk;
}

OdResult OdDbViewport::getGeomExtents(OdGeExtents3d& extents) const {
  OdGePoint3dArray corners;
  getBoundary(corners);
  extents = OdOutline::extentsOf(corners);
  return eOk;
}

OdResult OdDbViewport::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d& pickPoint,
                                      const OdGePoint3d&, const OdGeMatrix3d&, OdArray<OdGePoint3d>& snapPoints) const {
  OdGePoint3dArray c;
  getBoundary(c);
  switch (mode) {
    case OdDb::kOsModeEnd:
      snapPoints.append(c);
      break;
    case OdDb::kOsModeMid:
      // The modulo closes the ring: the last midpoint lies between corners 3 and 0.
      for (unsigned i = 0; i < 4; ++i) snapPoints.append(c[i] + (c[(i + 1) % 4] - c[i]) * 0.5);
      break;
    case OdDb::kOsModeCen:
      snapPoints.append(m_center);
      break;
    case OdDb::kOsModeNear: {
      int side = 0;
      // The distance itself is not needed here, only the index of the nearest side, found looking
      // along z.
      OdOutline::projectedDistance(c, false, pickPoint, OdGeVector3d::kZAxis, &side);
      snapPoints.append(OdOutline::closestOnSegment(pickPoint, c[side], c[(side + 1) % 4]));
      break;
    }
    default:
      break;
  }
  return eOk;
}

double OdDbViewport::pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker) const {
  OdGePoint3dArray c;
  getBoundary(c);
  int side = 0;
  const double d = OdOutline::projectedDistance(c, false, point, viewDir, &side);
  // Sides 0 to 3 are reported as markers 1 to 4.
  if (marker) *marker = side + 1;
  return d;
}

bool OdDbViewport::worldDraw(OdGiWorldDraw* wd) const {
  OdGePoint3dArray c;
  getBoundary(c);
  // The first corner is repeated so that the polyline closes, giving 5 points.
  c.append(c[0]);
  wd->geometry().polyline(static_cast<OdInt32>(c.size()), c.getPtr());
  return true;
}

void OdDbViewport::copyFrom(const OdRxObject* other) {
  OdDbViewportPtr src = OdDbViewport::cast(other);
  if (src.isNull()) throw OdError_NotThatKindOfClass(other ? other->isA() : nullptr, desc());
  OdDbEntity::copyFrom(other);
  m_center = src->m_center;
  m_width = src->m_width;
  m_height = src->m_height;
  m_viewCenter = src->m_viewCenter;
  m_viewHeight = src->m_viewHeight;
  m_viewDirection = src->m_viewDirection;
  m_viewTarget = src->m_viewTarget;
  m_twist = src->m_twist;
  // The on state is copied, but the number is not, as it depends on the block the copy ends up in.
  m_on = src->m_on;
}

namespace {

// The view of an OdDbViewport.
class ViewportViewPE : public OdAbstractViewPE {
public:
  OdGePoint3d target(const OdRxObject* view) const override { return vp(view)->viewTarget(); }
  OdGeVector3d direction(const OdRxObject* view) const override { return vp(view)->viewDirection(); }
  OdGeVector3d upVector(const OdRxObject* view) const override { return eyeToWorld(view).getCsYAxis(); }
  double viewTwist(const OdRxObject* view) const override { return vp(view)->twistAngle(); }
  double fieldWidth(const OdRxObject* view) const override {
    OdDbViewportPtr v = vp(view);
    // The field has the proportions of the rectangle: a view height of 10 in a rectangle 4 wide
    // and 2 high gives a width of 20.
    return v->viewHeight() * v->width() / v->height();
  }
  double fieldHeight(const OdRxObject* view) const override { return vp(view)->viewHeight(); }
  OdGePoint2d viewCenter(const OdRxObject* view) const override { return vp(view)->viewCenter(); }
  bool isPerspective(const OdRxObject* view) const override {
    // Called only for its type check, so a wrong object throws here as in the other queries.
    vp(view);
    return false;
  }

  // Builds the eye frame with its origin at the target and z along the view direction. x0 is
  // horizontal and y0 is the up axis before the twist. A plan view with a twist of 90 degrees gets
  // x = (0,-1,0) and y = (1,0,0), so world x points up on the screen.
  OdGeMatrix3d eyeToWorld(const OdRxObject* view) const override {
    OdDbViewportPtr v = vp(view);
    const OdGeVector3d dir = v->viewDirection().normal();
    OdGeVector3d x0 = OdGeVector3d::kZAxis.crossProduct(dir);
    // Looking straight along z leaves no horizontal axis to derive, so world x is used.
    x0 = x0.isZeroLength() ? OdGeVector3d::kXAxis : x0.normal();
    const OdGeVector3d y0 = dir.crossProduct(x0);
    const double c = std::cos(v->twistAngle()), s = std::sin(v->twistAngle());
    return OdGeMatrix3d().setCoordSystem(v->viewTarget(), x0 * c - y0 * s, x0 * s + y0 * c, dir);
  }
  OdGeMatrix3d worldToEye(const OdRxObject* view) const override { return eyeToWorld(view).inverse(); }

  OdGePoint3d paperCenter(const OdRxObject* view) const override { return vp(view)->centerPoint(); }
  double paperScale(const OdRxObject* view) const override { return vp(view)->customScale(); }
  OdGeMatrix3d eyeToPaper(const OdRxObject* view) const override {
    OdDbViewportPtr v = vp(view);
    const OdGeVector3d center(v->viewCenter().x, v->viewCenter().y, 0.0);
    // Read from right to left: move the view centre to the origin, scale, then move to the centre
    // on paper. With view centre (5,5), scale 2 and paper centre (100,50), the eye point (6,5)
    // goes to (1,0), then (2,0), then (102,50).
    return OdGeMatrix3d::translation(v->centerPoint().asVector()) * OdGeMatrix3d::scaling(v->customScale()) *
           OdGeMatrix3d::translation(-center);
  }
  OdGeMatrix3d paperToEye(const OdRxObject* view) const override { return eyeToPaper(view).inverse(); }

private:
  static OdDbViewportPtr vp(const OdRxObject* view) {
    OdDbViewportPtr v = OdDbViewport::cast(view);
    // A null view ends here too, reported with a null class.
    if (v.isNull()) throw OdError_NotThatKindOfClass(view ? view->isA() : nullptr, OdDbViewport::desc());
    return v;
  }
};

// The constructor of the static object below attaches the extension during static initialization,
// so no explicit call is needed.
struct ViewPERegistration {
  ViewPERegistration() {
    // Lives as long as the class it extends: never freed.
    static OdAbstractViewPE* const s_pe = new OdStaticRxObject<ViewportViewPE>();
    OdDbViewport::desc()->addX(OdAbstractViewPE::desc(), s_pe);
  }
} s_viewPERegistration;

}  // namespace
