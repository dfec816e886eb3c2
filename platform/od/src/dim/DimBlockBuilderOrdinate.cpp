// Block of the ordinate kind: a leader from the feature point to the leader end, jogged when the end
// lies off the feature's line, and the text beyond the leader end (or over a landing there).
#include "DbOrdinateDimension.h"
#include "DimBuild.h"
#include "DimGeom.h"

using namespace OdDbDimGeom;
using namespace OdDbDimBuild;

void OdDbOrdinateDimension::buildGraphics(const OdDbDimBuildContext& ctx, OdDbDimGraphics& g) const {
  const DimPlane plane(normal(), m_data.definingPoint);
  const OdGePoint2d feature = OdGePoint2d::kOrigin, end = plane.to2d(m_data.leaderEndPoint);
  const OdGeVector2d h = horizontalDirection(ctx);
  // An X datum is read off a leader across the horizontal direction, a Y datum off one along it.
  const OdGeVector2d axis = m_data.useXAxis ? h.perpVector() : h;
  const double along = (end - feature).dotProduct(axis);
  const OdGeVector2d a = along < 0.0 ? -axis : axis;
  const double length = std::fabs(along);
  const double offset = (end - feature).dotProduct(axis.perpVector());
  const OdGePoint2d start = feature + a * ctx.extLines.offset;
  if (std::fabs(offset) < lengthTol() || length / 3.0 <= ctx.extLines.offset) {
    if (start.distanceTo(end) > lengthTol()) addLine(g, ctx, plane, start, end, DimPart::kExtLine1);
  } else {
    const OdGePoint2d j1 = feature + a * (length / 3.0), j2 = end - a * (length / 3.0);
    addLine(g, ctx, plane, start, j1, DimPart::kExtLine1);
    addLine(g, ctx, plane, j1, j2, DimPart::kExtLine1);
    addLine(g, ctx, plane, j2, end, DimPart::kExtLine1);
  }
  DimTextBox box = makeText(ctx);
  if (ctx.common->useUserTextPosition) {
    placeText(g, ctx, plane, box, plane.to2d(ctx.common->userTextPosition),
              textDirection(ctx, a, ctx.textVars.outsideHorizontal));
    return;
  }
  const OdGeVector2d dir = textDirection(ctx, a, ctx.textVars.outsideHorizontal);
  const double ext = extentAlong(box, dir, a);
  OdGePoint2d center = end + a * (ctx.textVars.gap + ext / 2.0);
  // A text lifted by DIMTAD or DIMTVP stands above (or below) a landing: along the leader, the
  // leader running on under it; across it (an X datum's horizontal text), a landing from the leader
  // end in the text's direction. A lift too small to clear the text leaves no landing under it.
  if (box.text) {
    const DimTextLift lift = liftOffLine(ctx, box.height / 2.0, box.splitByLine);
    if (lift.offset != 0.0) {
      const OdGeVector2d run = std::fabs(dir.crossProduct(a)) < angleTol() ? a : dir;
      center = end + run * (ctx.textVars.gap + box.width / 2.0) + dir.perpVector() * lift.offset;
      if (!lift.breaksLine)
        addLine(g, ctx, plane, end, end + run * (box.width + 2.0 * ctx.textVars.gap), DimPart::kExtLine1);
    }
  }
  placeText(g, ctx, plane, box, center, dir);
}
