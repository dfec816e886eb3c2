// Blocks of the kinds drawn with a dimension arc: 3-point angular, 2-line angular and arc length.
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "DbArcDimension.h"
#include "DimBuild.h"
#include "DimSector.h"

using namespace OdDbDimGeom;

namespace OdDbDimBuild {
namespace {

// DIMJUST: the text beside the first or the second extension line.
constexpr OdUInt16 kJustNearExt1 = 1, kJustNearExt2 = 2;

OdGeVector2d tangentAt(double angle) { return unitAt(angle).perpVector(); }

struct ArcText {
  OdGePoint2d center;
  OdGeVector2d dir;
  double angle = 0.0;  // of the text from the centre
  bool onArc = false;
  double halfGap = 0.0;
};

ArcText placeArcText(const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d& c, double radius,
                     double midAngle, const DimTextBox& box) {
  ArcText t;
  const DimTextVars& tv = ctx.textVars;
  if (ctx.common->useUserTextPosition) {
    t.center = plane.to2d(ctx.common->userTextPosition);
    const OdGeVector2d toText = t.center - c;
    t.angle = toText.length() > lengthTol() ? angleOf(toText) : midAngle;
    t.dir = textDirection(ctx, tangentAt(t.angle), tv.insideHorizontal);
    t.onArc = std::fabs(toText.length() - radius) < lengthTol();
  } else {
    t.angle = midAngle;
    t.center = c + unitAt(midAngle) * radius;
    t.dir = textDirection(ctx, tangentAt(midAngle), tv.insideHorizontal);
    const bool along = std::fabs(t.dir.crossProduct(tangentAt(midAngle))) < angleTol();
    const DimTextLift lift = along ? liftOffLine(ctx, box.height / 2.0, box.splitByLine) : DimTextLift();
    t.onArc = lift.breaksLine;
    t.center += t.dir.perpVector() * lift.offset;
  }
  t.halfGap = radius > lengthTol() ? (extentAlong(box, t.dir, tangentAt(t.angle)) / 2.0 + tv.gap) / radius : 0.0;
  return t;
}

// The halves of the dimension arc at its start and at its end, as DIMSD1 and DIMSD2 name them by
// their extension lines (the first at the start unless the arc runs from the second).
struct ArcHalves {
  bool startShown = true, endShown = true;
  DimArrowKind startArrow = DimArrowKind::kClosedFilled, endArrow = DimArrowKind::kClosedFilled;
};
ArcHalves halvesOf(const OdDbDimBuildContext& ctx, bool firstAtStart) {
  ArcHalves h;
  h.startShown = !(firstAtStart ? ctx.dimLine.suppress1 : ctx.dimLine.suppress2);
  h.endShown = !(firstAtStart ? ctx.dimLine.suppress2 : ctx.dimLine.suppress1);
  h.startArrow = firstAtStart ? ctx.arrows.first : ctx.arrows.second;
  h.endArrow = firstAtStart ? ctx.arrows.second : ctx.arrows.first;
  return h;
}

void addDimensionArc(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d& c,
                     double radius, double start, double end, const ArcHalves& halves, const ArcText* text) {
  const double sweep = end - start;
  const bool broken = text && text->onArc && ccwSweep(start, text->angle) < sweep;
  if (!broken && halves.startShown && halves.endShown) {
    addArc(g, ctx, plane, c, radius, start, end, DimPart::kDimLine);
    return;
  }
  const double at = broken ? start + ccwSweep(start, text->angle) : start + sweep / 2.0;
  const double gap = broken ? text->halfGap : 0.0;
  if (halves.startShown && at - gap > start) addArc(g, ctx, plane, c, radius, start, at - gap, DimPart::kDimLine);
  if (halves.endShown && at + gap < end) addArc(g, ctx, plane, c, radius, at + gap, end, DimPart::kDimLine);
}

// Extension line of a 3-point or arc dimension: from the point along its direction from the centre.
void addRadialExtension(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane,
                        const OdGePoint2d& c, const OdGePoint2d& p, double radius, bool suppressed, DimPart part) {
  OdGeVector2d u;
  if (suppressed || !unit(p - c, u)) return;
  addExtensionLine(g, ctx, plane, p, c + u * radius, u, part);
}

// Extension line of a 2-line dimension: from the nearer end of the line when the arc lies off it.
void addLineExtension(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane,
                      const OdGePoint2d& c, const OdGeVector2d& ray, const OdGePoint2d& s, const OdGePoint2d& e,
                      double radius, bool suppressed, DimPart part) {
  if (suppressed) return;
  const double ts = (s - c).dotProduct(ray), te = (e - c).dotProduct(ray);
  if (radius >= std::min(ts, te) - lengthTol() && radius <= std::max(ts, te) + lengthTol()) return;
  const OdGePoint2d from = std::fabs(ts - radius) < std::fabs(te - radius) ? s : e;
  addExtensionLine(g, ctx, plane, from, c + ray * radius, ray, part);
}

// The angle of a text at its default place: the middle of the arc, or with DIMJUST 1 (2) beside the
// end of the first (second) extension line, as far in as the arrowhead and the gap ask, when the
// arc has room for it there.
double defaultTextAngle(const OdDbDimBuildContext& ctx, const DimTextBox& box, double radius, double start,
                        double end, bool firstAtStart) {
  const double mid = start + (end - start) / 2.0;
  const OdUInt16 just = ctx.textVars.horizontal;
  if ((just != kJustNearExt1 && just != kJustNearExt2) || !(radius > lengthTol())) return mid;
  const OdGeVector2d dir = textDirection(ctx, tangentAt(mid), ctx.textVars.insideHorizontal);
  const double room = std::max(arrowRoom(ctx, ctx.arrows.first), arrowRoom(ctx, ctx.arrows.second));
  const double offset = (room + ctx.textVars.gap + extentAlong(box, dir, tangentAt(mid)) / 2.0) / radius;
  if (2.0 * offset > end - start) return mid;
  return (just == kJustNearExt1) == firstAtStart ? start + offset : end - offset;
}

// The dimension arc with its arrowheads and text; what it tells of the text is for the arc-length
// kind's leader and symbol (text.angle is meaningful only when there is a text).
ArcText layoutAngular(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane,
                      const OdGePoint2d& center, double radius, double start, double end, bool firstAtStart,
                      DimTextBox& box) {
  box = makeText(ctx);
  if (textCarriesLine(ctx)) radius = arcRadiusThroughUserText(ctx, plane, center, radius);
  const double room = std::max(arrowRoom(ctx, ctx.arrows.first), arrowRoom(ctx, ctx.arrows.second));
  DimFitResult fit;
  fit.arrowsInside = radius * (end - start) >= 2.0 * room - lengthTol();
  ArcText text;
  text.angle = start + (end - start) / 2.0;
  if (box.text) {
    double angle = defaultTextAngle(ctx, box, radius, start, end, firstAtStart);
    if (!ctx.common->useUserTextPosition && radius > lengthTol()) {
      const OdGeVector2d tangent = tangentAt(text.angle);
      const double ext = extentAlong(box, textDirection(ctx, tangent, ctx.textVars.insideHorizontal), tangent);
      fit = fitBetween(ctx, radius * (end - start), ext, room);
      // Text that does not fit goes past the second end, beyond its arrowhead's tail.
      if (!fit.textInside)
        angle = end + ((fit.arrowsInside || !fit.arrowsShown ? 0.0 : 2.0 * room) + ctx.textVars.gap + ext / 2.0) / radius;
    }
    text = placeArcText(ctx, plane, center, radius, angle, box);
  }
  const ArcHalves halves = halvesOf(ctx, firstAtStart);
  const bool tails = !fit.arrowsInside && fit.arrowsShown && radius > lengthTol();
  // Arrowheads and text both outside: only their tails, unless DIMTOFL asks for the arc between.
  const bool tailsAlone =
      tails && box.text && !fit.textInside && !ctx.fit.lineInside && !ctx.common->useUserTextPosition;
  if (!tailsAlone) addDimensionArc(g, ctx, plane, center, radius, start, end, halves, box.text ? &text : nullptr);
  const double sign = fit.arrowsInside ? 1.0 : -1.0;
  if (tails) {
    // Arrowheads outside the arc point in along tails of their own.
    const double tail = 2.0 * room / radius;
    if (halves.startShown) addArc(g, ctx, plane, center, radius, start - tail, start, DimPart::kDimLine);
    if (halves.endShown) addArc(g, ctx, plane, center, radius, end, end + tail, DimPart::kDimLine);
  }
  // An arrowhead goes with its half of the arc.
  if (fit.arrowsShown && halves.startShown)
    addArrow(g, ctx, plane, center + unitAt(start) * radius, -tangentAt(start) * sign, halves.startArrow);
  if (fit.arrowsShown && halves.endShown)
    addArrow(g, ctx, plane, center + unitAt(end) * radius, tangentAt(end) * sign, halves.endArrow);
  if (!box.text) return text;
  if (ctx.common->useUserTextPosition && ctx.textVars.move == DimTextVars::kMoveWithLeader && !text.onArc) {
    const double mid = start + (end - start) / 2.0;
    addLine(g, ctx, plane, center + unitAt(mid) * radius, text.center, DimPart::kDimLine);
  }
  placeText(g, ctx, plane, box, text.center, text.dir);
  return text;
}

// Arcs of less than a right angle get extension lines parallel to the bisector of the arc: the
// foot of the one from p on the dimension arc's circle (radius about the centre). False when that
// line misses the circle.
bool parallelFoot(const OdGePoint2d& p, const OdGeVector2d& bisector, double radius, OdGePoint2d& foot) {
  const double along = p.asVector().dotProduct(bisector);
  const double disc = along * along - p.asVector().lengthSqrd() + radius * radius;
  if (disc < 0.0) return false;
  foot = p + bisector * (-along + std::sqrt(disc));
  return true;
}

// DIMARCSYM 1: the arc symbol as a flat arc over the text, as wide as the text.
void addArcSymbolAbove(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane,
                       const ArcText& text, const DimTextBox& box) {
  const double half = box.width / 2.0, rise = box.height / 4.0;
  if (!(half > lengthTol()) || !(rise > lengthTol())) return;
  const OdGeVector2d up = text.dir.perpVector();
  const double radius = (half * half + rise * rise) / (2.0 * rise);
  const OdGePoint2d top = text.center + up * (box.height / 2.0 + ctx.textVars.gap + rise);
  const OdGePoint2d center = top - up * radius;
  const double at = angleOf(up), spread = std::asin(std::min(1.0, half / radius));
  addArc(g, ctx, plane, center, radius, at - spread, at + spread, DimPart::kText);
}

}  // namespace

double arcRadiusThroughUserText(const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d& center,
                                double radius) {
  const double toText = (plane.to2d(ctx.common->userTextPosition) - center).length();
  return toText > lengthTol() ? toText : radius;
}

OdGePoint2d arcPointThroughUserText(const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d& center,
                                    const OdGePoint2d& arcPoint) {
  OdGeVector2d u;
  if (!unit(arcPoint - center, u)) return arcPoint;
  return center + u * arcRadiusThroughUserText(ctx, plane, center, center.distanceTo(arcPoint));
}

void buildAngular(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane,
                  const OdGePoint2d& center, double radius, double start, double end, bool firstAtStart) {
  DimTextBox box;
  layoutAngular(g, ctx, plane, center, radius, start, end, firstAtStart, box);
}

void buildArcBased(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d& p1,
                   const OdGePoint2d& p2, const OdGePoint2d& arcPoint) {
  const OdGePoint2d c = OdGePoint2d::kOrigin;
  Sector sec;
  const double radius = arcPoint.asVector().length();
  if (!sectorThrough(p1.asVector(), p2.asVector(), arcPoint.asVector(), sec) || !(radius > lengthTol())) {
    addTextOnly(g, ctx, plane, arcPoint);
    return;
  }
  addRadialExtension(g, ctx, plane, c, p1, radius, ctx.extLines.suppress1, DimPart::kExtLine1);
  addRadialExtension(g, ctx, plane, c, p2, radius, ctx.extLines.suppress2, DimPart::kExtLine2);
  buildAngular(g, ctx, plane, c, radius, sec.start, sec.start + sec.sweep, !sec.reversed);
}

}  // namespace OdDbDimBuild

using namespace OdDbDimBuild;

void OdDb3PointAngularDimension::buildGraphics(const OdDbDimBuildContext& ctx, OdDbDimGraphics& g) const {
  const DimPlane plane(normal(), m_data.centerPoint);
  buildArcBased(g, ctx, plane, plane.to2d(m_data.xLine1Point), plane.to2d(m_data.xLine2Point),
                plane.to2d(m_data.arcPoint));
}

// The measured arc runs about the centre counter-clockwise from the first extension-line point to the
// second; the dimension arc spans it at the arc point's distance from the centre. A leader runs from the dimension arc at the text along
// the text's radius to the measured arc.
void OdDbArcDimension::buildGraphics(const OdDbDimBuildContext& ctx, OdDbDimGraphics& g) const {
  const DimPlane plane(normal(), m_data.centerPoint);
  const OdGePoint2d c = OdGePoint2d::kOrigin;
  const OdGePoint2d p1 = plane.to2d(m_data.xLine1Point), p2 = plane.to2d(m_data.xLine2Point);
  const OdGePoint2d arcPoint = plane.to2d(m_data.arcPoint);
  const double measured = p1.asVector().length(), radius = arcPoint.asVector().length();
  Sector sec;
  if (!(measured > lengthTol()) || !(radius > lengthTol()) ||
      !measuredArc(p1.asVector(), p2.asVector(), sec)) {
    addTextOnly(g, ctx, plane, arcPoint);
    return;
  }
  const OdGeVector2d bisector = unitAt(sec.start + sec.sweep / 2.0);
  OdGePoint2d foot1 = c + (p1 - c) * (radius / measured), foot2 = c + (p2 - c) * (radius / measured);
  if (sec.sweep < Oda::kPi / 2.0 - angleTol()) {
    OdGePoint2d f1, f2;
    if (parallelFoot(p1, bisector, radius, f1) && parallelFoot(p2, bisector, radius, f2)) {
      foot1 = f1;
      foot2 = f2;
    }
  }
  if (!ctx.extLines.suppress1) addExtensionLine(g, ctx, plane, p1, foot1, bisector, DimPart::kExtLine1);
  if (!ctx.extLines.suppress2) addExtensionLine(g, ctx, plane, p2, foot2, bisector, DimPart::kExtLine2);
  const OdGePoint2d& startFoot = sec.reversed ? foot2 : foot1;
  const OdGePoint2d& endFoot = sec.reversed ? foot1 : foot2;
  const double start = angleOf(startFoot.asVector());
  DimTextBox box;
  const ArcText text = layoutAngular(g, ctx, plane, c, radius, start,
                                     start + ccwSweep(start, angleOf(endFoot.asVector())), !sec.reversed, box);
  if (box.text && ctx.textVars.arcSymbol == DimTextVars::kArcSymbolAbove) addArcSymbolAbove(g, ctx, plane, text, box);
  if (!m_data.hasLeader) return;
  const OdGePoint2d tip = c + unitAt(text.angle) * measured;
  const OdGePoint2d from = c + unitAt(text.angle) * radius;
  OdGeVector2d dir;
  if (!unit(tip - from, dir) || !(std::fabs(radius - measured) > lengthTol())) return;
  addLine(g, ctx, plane, from, tip, DimPart::kDimLine);
  addArrow(g, ctx, plane, tip, dir, ctx.arrows.first);
}

void OdDb2LineAngularDimension::buildGraphics(const OdDbDimBuildContext& ctx, OdDbDimGraphics& g) const {
  const DimPlane plane(normal(), m_data.arcPoint);
  const OdGePoint2d s1 = plane.to2d(m_data.xLine1Start), e1 = plane.to2d(m_data.xLine1End);
  const OdGePoint2d s2 = plane.to2d(m_data.xLine2Start), e2 = plane.to2d(m_data.xLine2End);
  const OdGePoint2d arcPoint = OdGePoint2d::kOrigin;
  OdGePoint2d c;
  OdGeVector2d r1, r2;
  Sector sec;
  if (!sectorBetweenLines(s1, e1 - s1, s2, e2 - s2, arcPoint, c, r1, r2, sec)) {
    addTextOnly(g, ctx, plane, arcPoint);
    return;
  }
  double radius = c.distanceTo(arcPoint);
  if (!(radius > lengthTol())) radius = std::max(c.distanceTo(e1), c.distanceTo(e2));
  addLineExtension(g, ctx, plane, c, r1, s1, e1, radius, ctx.extLines.suppress1, DimPart::kExtLine1);
  addLineExtension(g, ctx, plane, c, r2, s2, e2, radius, ctx.extLines.suppress2, DimPart::kExtLine2);
  buildAngular(g, ctx, plane, c, radius, sec.start, sec.start + sec.sweep, !sec.reversed);
}
