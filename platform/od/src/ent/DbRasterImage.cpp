/*
 * Places an image in space as a parallelogram: an origin corner and two edge vectors that span the
 * full pixel size. An optional clip boundary is held in pixel coordinates and mapped to the world
 * by pixelToWorld(). getVertices() turns either the full frame or the clip into a closed outline,
 * and drawing, extents, snapping and picking all start from it. The setters keep the edge vectors
 * independent and the pixel size positive, which that mapping depends on.
 */
#include "DbRasterImage.h"
#include "Gi/GiWorldDraw.h"
#include "OutlineGeom.h"

ODRX_DEFINE_MEMBERS2(OdDbRasterImage, OdDbEntity, L"IMAGE");

OdDbRasterImage::OdDbRasterImage() = default;

void OdDbRasterImage::setImageDefId(const OdDbObjectId& id) {
  assertWriteEnabled();
  m_imageDef = id;
}

void OdDbRasterImage::getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const {
  origin = m_origin;
  u = m_u;
  v = m_v;
}

bool OdDbRasterImage::setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v) {
  // Zero or parallel edges would flatten the image to a line or a point. The caller gets false and
  // the old placement stays.
  if (u.isZeroLength() || v.isZeroLength() || u.isParallelTo(v)) return false;
  assertWriteEnabled();
  m_origin = origin;
  m_u = u;
  m_v = v;
  return true;
}

OdGeVector2d OdDbRasterImage::imageSize(bool) const { return m_size; }

void OdDbRasterImage::setImageSize(const OdGeVector2d& pixels) {
  // Written as a negated test so that NaN is rejected along with zero and negative sizes;
  // pixelToWorld() divides by both values.
  if (!(pixels.x > 0.0 && pixels.y > 0.0)) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_size = pixels;
}

// A rectangle is given by two opposite corners that differ in both x and y, a polygon by at least
// three points. A successful call also switches clipping on.
OdResult OdDbRasterImage::setClipBoundary(ClipBoundaryType type, const OdGePoint2dArray& points) {
  OdGePoint2dArray pts = points;
  // The outline is closed later by getVertices(), so a repeated end point is dropped first. The
  // polygon a, b, c, a is stored as three points, while a, b, a shrinks to two and is refused.
  if (type == kPoly && pts.size() > 1 && pts.first().isEqualTo(pts.last())) pts.removeLast();
  if (type == kRect) {
    if (pts.size() != 2 || pts[0].x == pts[1].x || pts[0].y == pts[1].y) return eInvalidInput;
  } else if (type == kPoly) {
    if (pts.size() < 3) return eInvalidInput;
  } else {
    return eInvalidInput;
  }
  assertWriteEnabled();
  m_clipType = type;
  m_clip = pts;
  m_display |= kClip;
  return eOk;
}

void OdDbRasterImage::setDisplayOpt(ImageDisplayOpt option, bool on) {
  assertWriteEnabled();
  // Only the given bits change. Clearing kClip keeps the stored boundary.
  if (on) m_display |= option; else m_display &= ~static_cast<OdUInt32>(option);
}

OdGePoint3d OdDbRasterImage::pixelToWorld(const OdGePoint2d& pixel) const {
  // With edges (10,0,0) and (0,5,0) and a size of 100 by 50, pixel (50,25) lies at (5,2.5,0) from
  // the origin.
  return m_origin + m_u * (pixel.x / m_size.x) + m_v * (pixel.y / m_size.y);
}

OdResult OdDbRasterImage::getVertices(OdGePoint3dArray& vertices) const {
  vertices.clear();
  if (!isClipped()) {
    vertices.append(m_origin);
    vertices.append(m_origin + m_u);
    vertices.append(m_origin + m_u + m_v);
    vertices.append(m_origin + m_v);
  } else if (m_clipType == kRect) {
    const OdGePoint2d& a = m_clip[0];
    const OdGePoint2d& b = m_clip[1];
    vertices.append(pixelToWorld(a));
    vertices.append(pixelToWorld(OdGePoint2d(b.x, a.y)));
    vertices.append(pixelToWorld(b));
    vertices.append(pixelToWorld(OdGePoint2d(a.x, b.y)));
  } else {
    for (const OdGePoint2d& p : m_clip) vertices.append(pixelToWorld(p));
  }
  // Repeats the first corner to close the ring. Callers that walk the edges by index remove it
  // again.
  vertices.append(vertices.first());
  return eOk;
}

OdResult OdDbRasterImage::transformBy(const OdGeMatrix3d& xform) {
  const OdGeVector3d u = xform * m_u, v = xform * m_v;
  // Checked on the transformed edges before anything is stored, so a transform that flattens the
  // image fails without a change.
  if (u.isZeroLength() || v.isZeroLength() || u.isParallelTo(v)) return eInvalidInput;
  assertWriteEnabled();
  m_origin = xform * m_origin;
  m_u = u;
  m_v = v;
  return eOk;
}

OdResult OdDbRasterImage::getGeomExtents(OdGeExtents3d& extents) const {
  OdGePoint3dArray pts;
  getVertices(pts);
  extents = OdOutline::extentsOf(pts);
  return eOk;
}

OdResult OdDbRasterImage::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d& pickPoint,
                                         const OdGePoint3d&, const OdGeMatrix3d&, OdArray<OdGePoint3d>& snapPoints) const {
  OdGePoint3dArray pts;
  getVertices(pts);
  // Without the repeated corner, each corner is snapped once and the modulo closes the ring: with
  // four corners, edge 3 runs from corner 3 to corner 0.
  pts.removeLast();
  const unsigned n = pts.size();
  switch (mode) {
    case OdDb::kOsModeEnd:
      snapPoints.append(pts);
      break;
    case OdDb::kOsModeMid:
      for (unsigned i = 0; i < n; ++i) snapPoints.append(pts[i] + (pts[(i + 1) % n] - pts[i]) * 0.5);
      break;
    case OdDb::kOsModeNear: {
      int edge = 0;
      OdOutline::projectedDistance(pts, false, pickPoint, OdGeVector3d::kZAxis, &edge);
      snapPoints.append(OdOutline::closestOnSegment(pickPoint, pts[edge], pts[(edge + 1) % n]));
      break;
    }
    default:
      break;
  }
  return eOk;
}

double OdDbRasterImage::pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker) const {
  OdGePoint3dArray pts;
  getVertices(pts);
  pts.removeLast();
  int edge = 0;
  const double d = OdOutline::projectedDistance(pts, false, point, viewDir, &edge);
  // Markers for the outline edges start at 1, so edge 0 is reported as marker 1.
  if (marker) *marker = edge + 1;
  return d;
}

bool OdDbRasterImage::worldDraw(OdGiWorldDraw* wd) const {
  OdGePoint3dArray pts;
  getVertices(pts);
  wd->geometry().polyline(static_cast<OdInt32>(pts.size()), pts.getPtr());
  return true;
}

void OdDbRasterImage::copyFrom(const OdRxObject* other) {
  OdDbRasterImagePtr src = OdDbRasterImage::cast(other);
  // Raised before the base class copies anything, and also covers a null source, for which no
  // class can be reported.
  if (src.isNull()) throw OdError_NotThatKindOfClass(other ? other->isA() : nullptr, desc());
  OdDbEntity::copyFrom(other);
  m_imageDef = src->m_imageDef;
  m_origin = src->m_origin;
  m_u = src->m_u;
  m_v = src->m_v;
  m_size = src->m_size;
  m_clipType = src->m_clipType;
  m_clip = src->m_clip;
  m_display = src->m_display;
}
