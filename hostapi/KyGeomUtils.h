#pragma once
// Geometry helpers of the host: transforms of nested paths and the segments of polylines.
#include "KyHostExport.h"
#include "DbCurve.h"
#include "DbPolyline.h"
#include "DbSubentId.h"
#include "Ge/GeCircArc3d.h"
#include "Ge/GeLineSeg3d.h"
#include "Ge/GeMatrix3d.h"

class KYHOST_EXPORT CKyGeomUtils {
public:
  // The transform from the coordinates of the path's entity to those of the space the path starts
  // in: the block transforms of its block references, outermost first, and for a paper-space
  // viewport at the front the way it shows model space on paper. Identity for an empty path or a
  // path without containers; containers that do not open are passed over.
  static OdGeMatrix3d GetTransform(const OdDbFullSubentPath& path);

  // The segment of a polyline (lightweight or 2d; a line or an arc is its own segment) nearest the
  // point, in the curve's coordinates: isArc and arc for an arc segment, isLine and line for a
  // straight one, exactly one of the flags set on true. False for another curve or a polyline
  // without segments, or a segment of zero length.
  static bool GetSegmentAtPoint(const OdSmartPtr<OdDbCurve>& curve, const OdGePoint3d& point, OdGeCircArc3d& arc,
                                OdGeLineSeg3d& line, bool& isArc, bool& isLine);
  // The segment of a lightweight, 2d or 3d polyline nearest the point as a standalone line or arc
  // (outside the drawing, with the polyline's properties), or null.
  static OdDbEntityPtr GetPolySegment(const OdDbEntityPtr& polyline, const OdGePoint3d& point);
  // A lightweight polyline with the same vertices, bulges and plane as a lightweight or 2d polyline,
  // outside the drawing; null for another entity.
  static OdDbPolylinePtr ConvertToStdPolyline(const OdDbEntityPtr& polyline);
};
