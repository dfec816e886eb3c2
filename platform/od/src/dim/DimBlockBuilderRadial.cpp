// Blocks of the radius and diameter kinds: radial, diametric and jogged (large) radial, with the
// extension arc and the centre mark they share.
#include "DbDiametricDimension.h"
#include "DbRadialDimension.h"
#include "DbRadialDimensionLarge.h"
#include "DimBuild.h"
#include "DimGeom.h"

using namespace OdDbDimGeom;

namespace OdDbDimBuild {
namespace {

// The end of a line from `from` that stops short of a text box centred at center, reading along dir.
OdGePoint2d textEdge(const OdDbDimBuildContext& ctx, const DimTextBox& box, const OdGePoint2d& center,
                     const OdGeVector2d& dir, const OdGePoint2d& from) {
  const OdGeVector2d half = dir * (box.width / 2.0 + ctx.textVars.gap);
  const OdGePoint2d a = center - half, b = center + half;
  return from.distanceTo(a) <= from.distanceTo(b) ? a : b;
}

// The text of a radius outside the circle: the dimension line runs on from the chord point along u to
// an elbow, and the text begins there (over a landing line when DIMTAD lifts it off the line).
void addOutsideText(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d& chord,
                    const OdGeVector2d& u, double leaderLength, DimTextBox& box) {
  const DimTextVars& tv = ctx.textVars;
  const OdGeVector2d dir = textDirection(ctx, u, tv.outsideHorizontal);
  const OdGePoint2d elbow = chord + u * std::max(leaderLength, 2.0 * arrowRoom(ctx, ctx.arrows.first));
  addLine(g, ctx, plane, chord, elbow, DimPart::kDimLine);
  if (!box.text) return;
  const OdGeVector2d ahead = dir.dotProduct(u) < -angleTol() ? -dir : dir;
  OdGePoint2d center = elbow + ahead * (tv.gap + box.width / 2.0);
  const DimTextLift lift = liftOffLine(ctx, box.height / 2.0, box.splitByLine);
  center += dir.perpVector() * lift.offset;
  // A lift too small to clear the text leaves no landing under it.
  if (lift.offset != 0.0 && !lift.breaksLine && std::fabs(dir.crossProduct(u)) > angleTol())
    addLine(g, ctx, plane, elbow, elbow + ahead * (box.width + 2.0 * tv.gap), DimPart::kDimLine);
  placeText(g, ctx, plane, box, center, dir);
}

// The text at a user position outside the circle: the line leads from the chord point to the text
// (with DIMTMOVE 2 the text stands free and the line is only the arrowhead's tail). A text that
// DIMTAD or DIMTVP lifts clear of its line stands that far above (or below) its landing, a line
// under it that the leader ends on.
void addUserText(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d& chord,
                 const OdGeVector2d& u, DimTextBox& box) {
  const OdGePoint2d at = plane.to2d(ctx.common->userTextPosition);
  const OdGeVector2d dir = textDirection(ctx, u, ctx.textVars.outsideHorizontal);
  if (ctx.textVars.move == DimTextVars::kMoveFree || !box.text) {
    addLine(g, ctx, plane, chord, chord + u * (2.0 * arrowRoom(ctx, ctx.arrows.first)), DimPart::kDimLine);
  } else {
    const DimTextLift lift = liftOffLine(ctx, box.height / 2.0, box.splitByLine);
    if (lift.offset == 0.0 || lift.breaksLine) {
      addLine(g, ctx, plane, chord, textEdge(ctx, box, at, dir, chord), DimPart::kDimLine);
    } else {
      const OdGePoint2d landing = at - dir.perpVector() * lift.offset;
      const OdGeVector2d half = dir * (box.width / 2.0 + ctx.textVars.gap);
      const OdGePoint2d a = landing - half, b = landing + half;
      const bool aNearer = chord.distanceTo(a) <= chord.distanceTo(b);
      addLine(g, ctx, plane, chord, aNearer ? a : b, DimPart::kDimLine);
      addLine(g, ctx, plane, aNearer ? a : b, aNearer ? b : a, DimPart::kDimLine);
    }
  }
  placeText(g, ctx, plane, box, at, dir);
}

// Where the line from p along v enters and leaves the box of half sizes hx, hy about the origin
// (axes x and y), as parameters of p + v·t; false when it misses the box.
bool clipToBox(const OdGeVector2d& p, const OdGeVector2d& v, double hx, double hy, double& t0, double& t1) {
  t0 = -1e300;
  t1 = 1e300;
  const double start[2] = {p.x, p.y}, dir[2] = {v.x, v.y}, half[2] = {hx, hy};
  for (int i = 0; i < 2; ++i) {
    if (std::fabs(dir[i]) < lengthTol()) {
      if (std::fabs(start[i]) > half[i]) return false;
      continue;
    }
    double a = (-half[i] - start[i]) / dir[i], b = (half[i] - start[i]) / dir[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  return t0 < t1;
}

// The line from `from` to `to`, left open where it runs behind the text (its box and DIMGAP round it).
void addLineAroundText(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane,
                       const OdGePoint2d& from, const OdGePoint2d& to, const DimTextBox& box,
                       const OdGePoint2d& center, const OdGeVector2d& dir) {
  const OdGeVector2d up = dir.perpVector(), rel = from - center, v = to - from;
  double t0 = 0.0, t1 = 0.0;
  const double gap = ctx.textVars.gap;
  if (!box.text || !clipToBox(OdGeVector2d(rel.dotProduct(dir), rel.dotProduct(up)),
                              OdGeVector2d(v.dotProduct(dir), v.dotProduct(up)), box.width / 2.0 + gap,
                              box.height / 2.0 + gap, t0, t1) ||
      t1 <= 0.0 || t0 >= 1.0) {
    addLine(g, ctx, plane, from, to, DimPart::kDimLine);
    return;
  }
  if (t0 > 0.0) addLine(g, ctx, plane, from, from + v * t0, DimPart::kDimLine);
  if (t1 < 1.0) addLine(g, ctx, plane, from + v * t1, to, DimPart::kDimLine);
}

// A radius's text inside the circle: on the line from the centre, which is left open behind it, or
// lifted off that line by DIMTAD or DIMTVP (away from the line, on the side the text's top faces).
void addInsideText(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d& c,
                   const OdGePoint2d& chord, const OdGeVector2d& u, const OdGePoint2d& at, DimTextBox& box) {
  const OdGeVector2d dir = textDirection(ctx, u, ctx.textVars.insideHorizontal);
  OdGeVector2d across = u.perpVector();
  if (across.dotProduct(dir.perpVector()) < 0.0) across = -across;
  // Clear of the line with DIMGAP all round the text: for a text along the line, DIMGAP under it.
  const double gap = ctx.textVars.gap;
  const double halfAcross = std::fabs((box.width / 2.0 + gap) * dir.dotProduct(across)) +
                            std::fabs((box.height / 2.0 + gap) * dir.perpVector().dotProduct(across)) - gap;
  const DimTextLift lift = liftOffLine(ctx, halfAcross, box.splitByLine);
  const OdGePoint2d center = at + across * lift.offset;
  if (lift.breaksLine) addLineAroundText(g, ctx, plane, c, chord, box, center, dir);
  else addLine(g, ctx, plane, c, chord, DimPart::kDimLine);
  addArrow(g, ctx, plane, chord, u, ctx.arrows.first);
  placeText(g, ctx, plane, box, center, dir);
}
}  // namespace

void addCenterMark(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane,
                   const OdGePoint2d& center, double radius) {
  const double size = std::fabs(ctx.centerMark);
  if (!(size > lengthTol())) return;
  const OdGeVector2d x = horizontalDirection(ctx), y = x.perpVector();
  addLine(g, ctx, plane, center - x * size, center + x * size, DimPart::kDimLine);
  addLine(g, ctx, plane, center - y * size, center + y * size, DimPart::kDimLine);
  if (ctx.centerMark > 0.0 || !(radius + size > 2.0 * size + lengthTol())) return;
  for (const OdGeVector2d& d : {x, y, -x, -y})
    addLine(g, ctx, plane, center + d * (2.0 * size), center + d * (radius + size), DimPart::kDimLine);
}

void addExtensionArc(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane,
                     const OdGePoint2d& center, const OdGePoint2d& chord, double startAngle, double endAngle) {
  const double radius = center.distanceTo(chord);
  const double span = ccwSweep(startAngle, endAngle);
  if (!(radius > lengthTol()) || span < angleTol()) return;
  const double at = angleOf(chord - center);
  if (ccwSweep(startAngle, at) <= span) return;  // the chord point lies on the arc
  const double offset = ctx.extLines.offset / radius, past = ctx.extLines.extension / radius;
  if (ccwSweep(endAngle, at) <= ccwSweep(at, startAngle)) {
    const double from = endAngle + offset, to = endAngle + ccwSweep(endAngle, at) + past;
    if (to > from) addArc(g, ctx, plane, center, radius, from, to, DimPart::kExtLine1);
  } else {
    const double to = startAngle - offset, from = startAngle - ccwSweep(at, startAngle) - past;
    if (to > from) addArc(g, ctx, plane, center, radius, from, to, DimPart::kExtLine1);
  }
}

}  // namespace OdDbDimBuild

using namespace OdDbDimBuild;

void OdDbRadialDimension::buildGraphics(const OdDbDimBuildContext& ctx, OdDbDimGraphics& g) const {
  const DimPlane plane(normal(), m_data.center);
  const OdGePoint2d c = OdGePoint2d::kOrigin, chord = plane.to2d(m_data.chordPoint);
  OdGeVector2d u;
  if (!unit(chord - c, u)) {
    addTextOnly(g, ctx, plane, c);
    return;
  }
  const double radius = chord.asVector().length();
  addExtensionArc(g, ctx, plane, c, chord, m_data.extArcStartAngle, m_data.extArcEndAngle);
  DimTextBox box = makeText(ctx);
  const bool user = ctx.common->useUserTextPosition;
  const OdGePoint2d at = user ? plane.to2d(ctx.common->userTextPosition) : c + u * (radius / 2.0);
  // The text inside: at a user position within the circle, or kept inside by DIMTIX.
  if (user ? at.asVector().length() < radius : ctx.fit.textInside) {
    addInsideText(g, ctx, plane, c, chord, u, at, box);
    return;
  }
  // DIMTOFL: the line inside the circle too, its arrowhead pointing out at the circle.
  const bool lineInside = ctx.fit.lineInside;
  if (lineInside) addLine(g, ctx, plane, c, chord, DimPart::kDimLine);
  addArrow(g, ctx, plane, chord, lineInside ? u : -u, ctx.arrows.first);
  if (user) addUserText(g, ctx, plane, chord, u, box);
  else addOutsideText(g, ctx, plane, chord, u, m_data.leaderLength, box);
  if (!lineInside) addCenterMark(g, ctx, plane, c, radius);
}

void OdDbDiametricDimension::buildGraphics(const OdDbDimBuildContext& ctx, OdDbDimGraphics& g) const {
  const OdGePoint3d mid = m_data.farChordPoint + (m_data.chordPoint - m_data.farChordPoint) * 0.5;
  const DimPlane plane(normal(), mid);
  LinearLayout layout;
  layout.foot1 = plane.to2d(m_data.farChordPoint);
  layout.foot2 = plane.to2d(m_data.chordPoint);
  if (layout.foot1.distanceTo(layout.foot2) <= lengthTol()) {
    addTextOnly(g, ctx, plane, OdGePoint2d::kOrigin);
    return;
  }
  addExtensionArc(g, ctx, plane, OdGePoint2d::kOrigin, layout.foot2, m_data.extArcStartAngle, m_data.extArcEndAngle);
  const double radius = layout.foot2.asVector().length();
  const bool outside = ctx.common->useUserTextPosition &&
                       plane.to2d(ctx.common->userTextPosition).asVector().length() > radius + lengthTol();
  if (!outside) {
    buildLinear(g, ctx, plane, layout);
    return;
  }
  // The text outside: a leader from the chord point nearer the text, its arrowhead pointing in, and
  // the centre mark in place of the line across.
  const OdGePoint2d at = plane.to2d(ctx.common->userTextPosition);
  const bool nearSecond = at.distanceTo(layout.foot2) <= at.distanceTo(layout.foot1);
  const OdGePoint2d chord = nearSecond ? layout.foot2 : layout.foot1, far = nearSecond ? layout.foot1 : layout.foot2;
  const OdGeVector2d u = chord.asVector() / radius;
  DimTextBox box = makeText(ctx);
  if (ctx.fit.lineInside) {
    // DIMTOFL: the line across the circle, both arrowheads pointing out at it.
    addLine(g, ctx, plane, far, chord, DimPart::kDimLine);
    addArrow(g, ctx, plane, chord, u, ctx.arrows.first);
    addArrow(g, ctx, plane, far, -u, ctx.arrows.second);
  } else {
    addArrow(g, ctx, plane, chord, -u, ctx.arrows.first);
  }
  addUserText(g, ctx, plane, chord, u, box);
  if (!ctx.fit.lineInside) addCenterMark(g, ctx, plane, OdGePoint2d::kOrigin, radius);
}


void OdDbRadialDimensionLarge::buildGraphics(const OdDbDimBuildContext& ctx, OdDbDimGraphics& g) const {
  const DimPlane plane(normal(), m_data.center);
  const OdGePoint2d c = OdGePoint2d::kOrigin, chord = plane.to2d(m_data.chordPoint);
  OdGeVector2d u;
  if (!unit(chord - c, u)) {
    addTextOnly(g, ctx, plane, c);
    return;
  }
  addExtensionArc(g, ctx, plane, c, chord, m_data.extArcStartAngle, m_data.extArcEndAngle);
  // Three segments: from the override centre parallel to the dimension line, the jog through the jog
  // point at the jog angle, and on along the dimension line to the chord point.
  const OdGePoint2d oc = plane.to2d(m_data.overrideCenter), jog = plane.to2d(m_data.jogPoint);
  const OdGeVector2d across = u.perpVector();
  const double hOverride = (oc - c).dotProduct(across), hJog = (jog - c).dotProduct(across);
  OdGePoint2d j1 = jog, j2 = jog;
  const OdGeVector2d w = unitAt(angleOf(u) + jogAngle());
  const double wAcross = w.dotProduct(across);
  if (std::fabs(wAcross) > angleTol()) {
    j1 = jog + w * ((hOverride - hJog) / wAcross);
    j2 = jog + w * (-hJog / wAcross);
  }
  if (oc.distanceTo(j1) > lengthTol()) addLine(g, ctx, plane, oc, j1, DimPart::kDimLine);
  if (j1.distanceTo(j2) > lengthTol()) addLine(g, ctx, plane, j1, j2, DimPart::kDimLine);
  if (j2.distanceTo(chord) > lengthTol()) addLine(g, ctx, plane, j2, chord, DimPart::kDimLine);
  OdGeVector2d toChord;
  addArrow(g, ctx, plane, chord, unit(chord - j2, toChord) ? toChord : u, ctx.arrows.first);
  DimTextBox box = makeText(ctx);
  if (ctx.common->useUserTextPosition) {
    placeText(g, ctx, plane, box, plane.to2d(ctx.common->userTextPosition),
              textDirection(ctx, u, ctx.textVars.insideHorizontal));
    return;
  }
  // By default the text stands beside the segment from the override centre.
  const OdGePoint2d mid = oc + (j1 - oc) * 0.5;
  const OdGeVector2d dir = textDirection(ctx, u, ctx.textVars.insideHorizontal);
  placeText(g, ctx, plane, box, mid + dir.perpVector() * (ctx.textVars.gap + box.height / 2.0), dir);
}
