#pragma once
// A raster image placed in the drawing: a parallelogram of pixels, optionally clipped.
//
// The image's own pixel coordinates run from (0, 0) at the origin corner to (width, height) in
// pixels at the opposite corner; pixel (px, py) lies at origin + (px / width) u + (py / height) v,
// u and v being the image's full width and height vectors.
#include "DbEntity.h"
#include "Ge/GePoint2dArray.h"
#include "Ge/GePoint3dArray.h"
#include "Ge/GeVector2d.h"

class OdDbRasterImage;
typedef OdSmartPtr<OdDbRasterImage> OdDbRasterImagePtr;

class ODA_EXPORT OdDbRasterImage : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbRasterImage);
  OdDbRasterImage();

  enum ClipBoundaryType { kInvalid = 0, kRect = 1, kPoly = 2 };
  enum ImageDisplayOpt { kShow = 1, kShowUnAligned = 2, kClip = 4, kTransparent = 8 };

  // The image definition (the picture file); not interpreted here.
  OdDbObjectId imageDefId() const { return m_imageDef; }
  void setImageDefId(const OdDbObjectId& id);

  void getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const;
  // False (and no change) for a zero or parallel u and v.
  bool setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v);
  // Size in pixels.
  OdGeVector2d imageSize(bool getCachedValue = false) const;
  // Throws OdError(eInvalidInput) unless both are positive.
  void setImageSize(const OdGeVector2d& pixels);

  // The clip boundary in pixel coordinates: two opposite corners for kRect, three or more vertices
  // for kPoly (a closing repeat of the first is dropped). Turns clipping on. eInvalidInput (and no
  // change) for too few or coincident points.
  OdResult setClipBoundary(ClipBoundaryType type, const OdGePoint2dArray& points);
  ClipBoundaryType clipBoundaryType() const { return m_clipType; }
  const OdGePoint2dArray& clipBoundary() const { return m_clip; }
  // Clipping on and a boundary set.
  bool isClipped() const { return m_clipType != kInvalid && isSetDisplayOpt(kClip); }
  void setDisplayOpt(ImageDisplayOpt option, bool on);
  bool isSetDisplayOpt(ImageDisplayOpt option) const { return (m_display & option) != 0; }

  // The boundary that shows, in world coordinates, closed (the first vertex repeated at the end):
  // the clip boundary when clipped, else the image's frame from its origin corner
  // counterclockwise in the (u, v) frame.
  OdResult getVertices(OdGePoint3dArray& vertices) const;

  // Any affine matrix: the frame follows as a parallelogram.
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // Endpoints and midpoints of the boundary's edges, and the nearest point on it.
  OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker gsSelectionMark, const OdGePoint3d& pickPoint,
                          const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                          OdArray<OdGePoint3d>& snapPoints) const override;
  // Hit on the boundary; marker receives 1 + the index of the nearest edge.
  double pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker = nullptr) const override;
  bool worldDraw(OdGiWorldDraw* wd) const override;
  void copyFrom(const OdRxObject* other) override;

private:
  OdGePoint3d pixelToWorld(const OdGePoint2d& pixel) const;

  OdDbObjectId m_imageDef;
  OdGePoint3d m_origin;
  OdGeVector3d m_u = OdGeVector3d::kXAxis;
  OdGeVector3d m_v = OdGeVector3d::kYAxis;
  OdGeVector2d m_size = OdGeVector2d(1.0, 1.0);
  ClipBoundaryType m_clipType = kInvalid;
  OdGePoint2dArray m_clip;
  OdUInt32 m_display = kShow | kShowUnAligned;
};
