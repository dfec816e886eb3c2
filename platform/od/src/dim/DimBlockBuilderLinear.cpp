// Blocks of the linear kinds (rotated, aligned) and the dimension-line pattern they share with the
// diametric kind.
#include "DbAlignedDimension.h"
#include "DbDiametricDimension.h"
#include "DbRotatedDimension.h"
#include "DimBuild.h"
#include "DimGeom.h"

using namespace OdDbDimGeom;

namespace OdDbDimBuild {
namespace {

// DIMJUST.
constexpr OdUInt16 kJustNearExt1 = 1, kJustNearExt2 = 2, kJustOverExt1 = 3, kJustOverExt2 = 4;

// Where the text goes along a dimension line from foot1 (parameter t) and whether it sits on the line.
struct TextPlace {
  OdGePoint2d center;
  OdGeVector2d dir;
  // Set from the lift's breaksLine flag in applyVertical, or in userPlace from the distance to the
  // line. Together with t it decides whether addDimensionLine leaves a break.
  bool onLine = false;
  bool inside = true;
  // Stays 0 for a text over an extension line. That is harmless there because onLine stays false
  // too, so no break is worked out from it.
  double t = 0.0;
  double halfGap = 0.0;  // half the break of the dimension line around the text
};

// Moves a text off the line by DIMTAD or DIMTVP when it reads along the line.
void applyVertical(const OdDbDimBuildContext& ctx, const DimTextBox& box, const OdGeVector2d& lineDir, TextPlace& p) {
  // The cross product vanishes for parallel and for opposite directions, so a text reading against
  // lineDir counts as along it too.
  const bool along = std::fabs(p.dir.crossProduct(lineDir)) < angleTol();
  const DimTextLift lift = along ? liftOffLine(ctx, box.height / 2.0, box.splitByLine) : DimTextLift();
  p.onLine = lift.breaksLine;
  p.center += p.dir.perpVector() * lift.offset;
}

// Places a text that has no user position. room is the larger of the two arrow rooms, so the same
// clearance holds at either end.
TextPlace defaultPlace(const OdDbDimBuildContext& ctx, const LinearLayout& layout, const OdGeVector2d& u, double len,
                       const DimTextBox& box, const DimFitResult& fit, double room) {
  TextPlace p;
  const DimTextVars& tv = ctx.textVars;
  const OdUInt16 just = tv.horizontal;
  if ((just == kJustOverExt1 || just == kJustOverExt2) && layout.hasExtDirs) {
    const bool first = just == kJustOverExt1;
    const OdGeVector2d e = first ? layout.ext1Dir : layout.ext2Dir;
    p.dir = textDirection(ctx, e, false);
    // The text starts one gap past the foot and stands one gap beside the extension line's run.
    // With gap 1, extent 10 and height 2, its middle is 1 + 5 = 6 past the foot and 1 + 1 = 2 to
    // the side.
    p.center = (first ? layout.foot1 : layout.foot2) + e * (tv.gap + extentAlong(box, p.dir, e) / 2.0) +
               p.dir.perpVector() * (tv.gap + box.height / 2.0);
    // Counting as outside lets addDimensionLine reduce the line to its tails when the arrowheads
    // are outside as well.
    p.inside = false;
    return p;
  }
  p.dir = textDirection(ctx, u, tv.insideHorizontal);
  double ext = extentAlong(box, p.dir, u);
  p.inside = fit.textInside;
  if (p.inside) {
    // Text kept between extension lines too close for it stays in their middle.
    const bool roomy = len >= ext + 2.0 * tv.gap + 2.0 * room - lengthTol();
    if (just == kJustNearExt1 && roomy) p.t = room + tv.gap + ext / 2.0;
    else if (just == kJustNearExt2 && roomy) p.t = len - (room + tv.gap + ext / 2.0);
    else p.t = len / 2.0;
  } else {
    // Outside text has its own horizontal setting, so both the direction and the extent measured
    // for the inside case must be worked out again.
    p.dir = textDirection(ctx, u, tv.outsideHorizontal);
    ext = extentAlong(box, p.dir, u);
    // The text goes beyond foot2, past the arrowhead's tail if there is one. With len 4, room 3,
    // gap 1 and extent 6, t is 4 + 6 + 1 + 3 = 14. The text then begins at 11, one gap after a
    // tail ending at 10.
    p.t = len + (fit.arrowsInside || !fit.arrowsShown ? 0.0 : 2.0 * room) + tv.gap + ext / 2.0;
  }
  p.halfGap = ext / 2.0 + tv.gap;
  p.center = layout.foot1 + u * p.t;
  applyVertical(ctx, box, u, p);
  return p;
}

// Keeps the text exactly where the user put it. Projecting its middle on the line gives t, which
// is negative before foot1 and above len beyond foot2.
TextPlace userPlace(const OdDbDimBuildContext& ctx, const DimPlane& plane, const LinearLayout& layout,
                    const OdGeVector2d& u, double len, const DimTextBox& box) {
  TextPlace p;
  p.center = plane.to2d(ctx.common->userTextPosition);
  p.t = (p.center - layout.foot1).dotProduct(u);
  p.inside = p.t >= 0.0 && p.t <= len;
  p.dir = textDirection(ctx, u, p.inside ? ctx.textVars.insideHorizontal : ctx.textVars.outsideHorizontal);
  // The line breaks for a user text whose middle lies on it within tolerance, unless the text is
  // one split by the line.
  p.onLine = !box.splitByLine && std::fabs((p.center - layout.foot1).dotProduct(u.perpVector())) < lengthTol();
  p.halfGap = extentAlong(box, p.dir, u) / 2.0 + ctx.textVars.gap;
  return p;
}

// A piece of the dimension line between parameters a and b (from foot1 along u), when it is not empty.
void addSpan(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d& foot1,
             const OdGeVector2d& u, double a, double b) {
  // A reversed or empty range is dropped, so callers may pass a break that reaches past an end of
  // the line.
  if (b - a > lengthTol()) addLine(g, ctx, plane, foot1 + u * a, foot1 + u * b, DimPart::kDimLine);
}

void addDimensionLine(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane,
                      const LinearLayout& layout, const OdGeVector2d& u, double len, const DimFitResult& fit,
                      const TextPlace* text) {
  const double room1 = arrowRoom(ctx, ctx.arrows.first), room2 = arrowRoom(ctx, ctx.arrows.second);
  const bool tick1 = ctx.arrows.first == DimArrowKind::kOblique, tick2 = ctx.arrows.second == DimArrowKind::kOblique;
  const bool tails = !fit.arrowsInside && fit.arrowsShown;
  // The line starts before foot1 by the tick extension when an oblique tick is inside, or by a
  // tail of twice the arrow room when arrowheads are outside. Otherwise it starts at the foot; b
  // mirrors this at foot2.
  const double a = -(fit.arrowsInside ? (tick1 ? ctx.dimLine.extension : 0.0) : tails ? 2.0 * room1 : 0.0);
  const double b = len + (fit.arrowsInside ? (tick2 ? ctx.dimLine.extension : 0.0) : tails ? 2.0 * room2 : 0.0);
  // Arrowheads and text both outside: only their tails, unless DIMTOFL asks for the line between.
  if (tails && text && !text->inside && !ctx.fit.lineInside && !ctx.common->useUserTextPosition) {
    if (!ctx.dimLine.suppress1) addSpan(g, ctx, plane, layout.foot1, u, a, 0.0);
    if (!ctx.dimLine.suppress2) addSpan(g, ctx, plane, layout.foot1, u, len, b);
    return;
  }
  // A text whose middle lies beyond the drawn ends leaves the line whole.
  const bool broken = text && text->onLine && text->t > a && text->t < b;
  if (!broken && !ctx.dimLine.suppress1 && !ctx.dimLine.suppress2) {
    addSpan(g, ctx, plane, layout.foot1, u, a, b);
    return;
  }
  // Two halves, broken around the text or at the middle, each suppressed on its own.
  const double split1 = broken ? text->t - text->halfGap : len / 2.0;
  const double split2 = broken ? text->t + text->halfGap : len / 2.0;
  if (!ctx.dimLine.suppress1) addSpan(g, ctx, plane, layout.foot1, u, a, split1);
  if (!ctx.dimLine.suppress2) addSpan(g, ctx, plane, layout.foot1, u, split2, b);
}

// The leader stops one gap short of the text, at whichever end of its middle line is nearer to
// from.
void addTextLeader(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane,
                   const OdGePoint2d& from, const TextPlace& text, const DimTextBox& box) {
  const OdGeVector2d half = text.dir * (box.width / 2.0 + ctx.textVars.gap);
  const OdGePoint2d end1 = text.center - half, end2 = text.center + half;
  addLine(g, ctx, plane, from, from.distanceTo(end1) <= from.distanceTo(end2) ? end1 : end2, DimPart::kDimLine);
}
}  // namespace

void buildLinear(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane,
                 const LinearLayout& layout) {
  OdGeVector2d u;
  const double len = layout.foot1.distanceTo(layout.foot2);
  // Coincident feet give no direction, yet the text and arrowheads still need one.
  if (!unit(layout.foot2 - layout.foot1, u)) u = horizontalDirection(ctx);
  DimTextBox box = makeText(ctx);
  const double room = std::max(arrowRoom(ctx, ctx.arrows.first), arrowRoom(ctx, ctx.arrows.second));
  TextPlace text;
  const bool user = ctx.common->useUserTextPosition;
  DimFitResult fit;
  if (box.text && !user) {
    // The extent is measured in the inside direction because the question is whether the text fits
    // between the feet.
    fit = fitBetween(ctx, len, extentAlong(box, textDirection(ctx, u, ctx.textVars.insideHorizontal), u), room);
    text = defaultPlace(ctx, layout, u, len, box, fit, room);
  } else {
    // A user-placed or absent text takes no space from the arrowheads: with room 3 they go inside
    // from len 6 up. The other fit fields keep their defaults.
    fit.arrowsInside = len >= 2.0 * room - lengthTol();
    if (box.text) text = userPlace(ctx, plane, layout, u, len, box);
  }
  addDimensionLine(g, ctx, plane, layout, u, len, fit, box.text ? &text : nullptr);
  // An arrowhead goes with its half of the dimension line.
  const double sign = fit.arrowsInside ? 1.0 : -1.0;
  if (layout.arrow1 && fit.arrowsShown && !ctx.dimLine.suppress1)
    addArrow(g, ctx, plane, layout.foot1, -u * sign, ctx.arrows.first);
  if (layout.arrow2 && fit.arrowsShown && !ctx.dimLine.suppress2)
    addArrow(g, ctx, plane, layout.foot2, u * sign, ctx.arrows.second);
  if (!box.text) return;
  if (user && ctx.textVars.move == DimTextVars::kMoveWithLeader && !text.onLine)
    addTextLeader(g, ctx, plane, layout.foot1 + u * (len / 2.0), text, box);
  placeText(g, ctx, plane, box, text.center, text.dir);
}

// How far a text at a user position stands off the dimension line that follows it.
double userLift(const OdDbDimBuildContext& ctx) {
  // The line's position is needed before buildLinear makes the text box, so this works from the
  // text height and looks for the \X mark in the raw text.
  return liftOffLine(ctx, ctx.textVars.height / 2.0, ctx.text.find(L"\\X") >= 0).offset;
}

bool textCarriesLine(const OdDbDimBuildContext& ctx) {
  return ctx.common->useUserTextPosition && ctx.textVars.move == DimTextVars::kMoveLine;
}

// Shared by userTextLift and lineThroughUserText, so the lift reported and the lift taken off the
// text position agree. It is zero when the line does not follow the text or the text reads at an
// angle to it.
OdGeVector2d liftOverFollowingLine(const OdDbDimBuildContext& ctx, const OdGeVector2d& dir) {
  if (!textCarriesLine(ctx)) return OdGeVector2d();
  const OdGeVector2d textDir = textDirection(ctx, dir, ctx.textVars.insideHorizontal);
  if (std::fabs(textDir.crossProduct(dir)) >= angleTol()) return OdGeVector2d();
  return textDir.perpVector() * userLift(ctx);
}

// Steps back from the text by its lift: a text at height 10 lifted by 2 puts the line at height 8.
OdGePoint2d lineThroughUserText(const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGeVector2d& dir) {
  return plane.to2d(ctx.common->userTextPosition) - liftOverFollowingLine(ctx, dir);
}

// Rotated and aligned dimensions: extension lines from the points to a dimension line through linePoint
// along dir, at the oblique angle.
void buildLinearDimension(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane,
                          const OdGePoint2d& p1, const OdGePoint2d& p2, OdGePoint2d linePoint,
                          const OdGeVector2d& dir, double oblique) {
  OdGeVector2d e = dir.perpVector();
  if (oblique != 0.0) {
    const OdGeVector2d turned = unitAt(angleOf(dir) + oblique);
    // An oblique angle that would turn the extension lines parallel to the dimension line, such as
    // half a turn, is ignored, since they would not meet it. They then stay perpendicular.
    if (std::fabs(turned.crossProduct(dir)) > angleTol()) e = turned;
  }
  // Must come before the intersections, because both feet and the side are derived from linePoint.
  if (textCarriesLine(ctx)) linePoint = lineThroughUserText(ctx, plane, dir);
  LinearLayout layout;
  if (!intersectLines(p1, e, linePoint, dir, layout.foot1)) layout.foot1 = p1;
  if (!intersectLines(p2, e, linePoint, dir, layout.foot2)) layout.foot2 = p2;
  const OdGeVector2d side = (linePoint - p1).dotProduct(e) >= 0.0 ? e : -e;
  layout.hasExtDirs = true;
  // A point already on the dimension line gives no direction to its foot, so the common side is
  // used. buildLinear needs these directions for text over an extension line.
  if (!unit(layout.foot1 - p1, layout.ext1Dir)) layout.ext1Dir = side;
  if (!unit(layout.foot2 - p2, layout.ext2Dir)) layout.ext2Dir = side;
  if (!ctx.extLines.suppress1) addExtensionLine(g, ctx, plane, p1, layout.foot1, side, DimPart::kExtLine1);
  if (!ctx.extLines.suppress2) addExtensionLine(g, ctx, plane, p2, layout.foot2, side, DimPart::kExtLine2);
  buildLinear(g, ctx, plane, layout);
}

}  // namespace OdDbDimBuild

using namespace OdDbDimBuild;

void OdDbRotatedDimension::buildGraphics(const OdDbDimBuildContext& ctx, OdDbDimGraphics& g) const {
  // The plane's origin is the dimension line point, which is why kOrigin is passed as linePoint
  // below.
  const DimPlane plane(normal(), m_data.dimLinePoint);
  buildLinearDimension(g, ctx, plane, plane.to2d(m_data.xLine1Point), plane.to2d(m_data.xLine2Point),
                       OdGePoint2d::kOrigin, unitAt(m_data.rotation), m_data.oblique);
}

OdGeVector3d OdDbRotatedDimension::userTextLift(const OdDbDimBuildContext& ctx) const {
  // Uses the same direction as buildGraphics, so the lift matches the line drawn there.
  return DimPlane(normal(), m_data.dimLinePoint).to3d(liftOverFollowingLine(ctx, unitAt(m_data.rotation)));
}

OdGeVector3d OdDbAlignedDimension::userTextLift(const OdDbDimBuildContext& ctx) const {
  const DimPlane plane(normal(), m_data.dimLinePoint);
  OdGeVector2d dir;
  // Coincident points define no line to lift off, so the lift is zero.
  if (!unit(plane.to2d(m_data.xLine2Point) - plane.to2d(m_data.xLine1Point), dir)) return OdGeVector3d();
  return plane.to3d(liftOverFollowingLine(ctx, dir));
}

void OdDbAlignedDimension::buildGraphics(const OdDbDimBuildContext& ctx, OdDbDimGraphics& g) const {
  const DimPlane plane(normal(), m_data.dimLinePoint);
  const OdGePoint2d p1 = plane.to2d(m_data.xLine1Point), p2 = plane.to2d(m_data.xLine2Point);
  OdGeVector2d dir;
  if (!unit(p2 - p1, dir)) {
    // Coincident points: nothing to draw but the text.
    addTextOnly(g, ctx, plane, OdGePoint2d::kOrigin);
    return;
  }
  buildLinearDimension(g, ctx, plane, p1, p2, OdGePoint2d::kOrigin, dir, m_data.oblique);
}
