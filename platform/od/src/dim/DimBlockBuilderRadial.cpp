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

// A text that crosses the line it is read off is reached by a landing from the elbow where that
// line ends: an arrowhead long before a text on its height, or under the whole text when DIMTAD or
// DIMTVP lifts it clear. The text's middle stands `along` ahead of the elbow (at least as far as the
// landing asks) and lift.offset above it; returns that middle.
OdGePoint2d addLanding(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane,
                       const OdGePoint2d& elbow, const OdGeVector2d& ahead, const OdGeVector2d& up,
                       const DimTextBox& box, const DimTextLift& lift, double along) {
  const double half = box.width / 2.0 + ctx.textVars.gap;
  const bool under = lift.offset != 0.0 && !lift.breaksLine;
  along = std::max(along, under ? half : ctx.arrows.size + half);
  const double end = under ? along + half : along - half;
  if (end > lengthTol()) addLine(g, ctx, plane, elbow, elbow + ahead * end, DimPart::kDimLine);
  return elbow + ahead * along + up * lift.offset;
}

// The side a text beyond an elbow stands on: the way the line runs on, seen along the text.
OdGeVector2d aheadOf(const OdGeVector2d& dir, const OdGeVector2d& u) {
  return dir.dotProduct(u) < -angleTol() ? -dir : dir;
}

// The text of a radius outside the circle: the dimension line runs on from the chord point along u to
// an elbow, and the text begins there, reached by a landing when it crosses the line.
void addOutsideText(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d& chord,
                    const OdGeVector2d& u, double leaderLength, DimTextBox& box) {
  const DimTextVars& tv = ctx.textVars;
  const OdGeVector2d dir = textDirection(ctx, u, tv.outsideHorizontal), up = dir.perpVector();
  const OdGePoint2d elbow = chord + u * std::max(leaderLength, 2.0 * arrowRoom(ctx, ctx.arrows.first));
  addLine(g, ctx, plane, chord, elbow, DimPart::kDimLine);
  if (!box.text) return;
  const OdGeVector2d ahead = aheadOf(dir, u);
  const DimTextLift lift = liftOffLine(ctx, box.height / 2.0, box.splitByLine);
  const OdGePoint2d center = std::fabs(dir.crossProduct(u)) > angleTol()
                                 ? addLanding(g, ctx, plane, elbow, ahead, up, box, lift, 0.0)
                                 : elbow + ahead * (tv.gap + box.width / 2.0) + up * lift.offset;
  placeText(g, ctx, plane, box, center, dir);
}

// The text at a user position outside the circle: the line runs on from the chord point along the
// radius to the height of the text and reaches it by a landing (DIMTAD or DIMTVP lifting the text
// off it), the text standing on the side the line runs on to, moved out along its line as far as
// the landing asks. With DIMTMOVE 2 the text stands free and the line is only the arrowhead's tail.
// Where the line cannot reach the text's height beyond the chord point (or only beyond the text),
// or the text reads along it, a leader runs from the chord point to the text's side (to the
// landing under a lifted text).
void addUserText(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d& chord,
                 const OdGeVector2d& u, DimTextBox& box) {
  OdGePoint2d at = plane.to2d(ctx.common->userTextPosition);
  const OdGeVector2d dir = textDirection(ctx, u, ctx.textVars.outsideHorizontal), up = dir.perpVector();
  if (ctx.textVars.move == DimTextVars::kMoveFree || !box.text) {
    addLine(g, ctx, plane, chord, chord + u * (2.0 * arrowRoom(ctx, ctx.arrows.first)), DimPart::kDimLine);
    placeText(g, ctx, plane, box, at, dir);
    return;
  }
  const DimTextLift lift = liftOffLine(ctx, box.height / 2.0, box.splitByLine);
  const OdGePoint2d base = at - up * lift.offset;
  const double rise = u.dotProduct(up), t = std::fabs(rise) > angleTol() ? (base - chord).dotProduct(up) / rise : 0.0;
  // An elbow beyond the far side of the text would carry the text away from where it was put.
  const double reach = (at - chord).length() + box.width + 2.0 * ctx.textVars.gap + ctx.arrows.size;
  if (t > lengthTol() && t <= reach) {
    const OdGePoint2d elbow = chord + u * t;
    const OdGeVector2d ahead = aheadOf(dir, u);
    addLine(g, ctx, plane, chord, elbow, DimPart::kDimLine);
    at = addLanding(g, ctx, plane, elbow, ahead, up, box, lift, (at - elbow).dotProduct(ahead));
  } else if (lift.offset == 0.0 || lift.breaksLine) {
    addLine(g, ctx, plane, chord, textEdge(ctx, box, at, dir, chord), DimPart::kDimLine);
  } else {
    const OdGeVector2d half = dir * (box.width / 2.0 + ctx.textVars.gap);
    const OdGePoint2d a = base - half, b = base + half;
    const bool aNearer = chord.distanceTo(a) <= chord.distanceTo(b);
    addLine(g, ctx, plane, chord, aNearer ? a : b, DimPart::kDimLine);
    addLine(g, ctx, plane, aNearer ? a : b, aNearer ? b : a, DimPart::kDimLine);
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
      if (std::fabs(start[i]) > half[i] - lengthTol()) return false;  // beside the box, or along its edge
      continue;
    }
    double a = (-half[i] - start[i]) / dir[i], b = (half[i] - start[i]) / dir[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  return t1 - t0 > lengthTol();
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

// Across a line along `along`, towards the side the top of a text reading along dir faces.
OdGeVector2d sideOf(const OdGeVector2d& along, const OdGeVector2d& dir) {
  const OdGeVector2d across = along.perpVector();
  return across.dotProduct(dir.perpVector()) < 0.0 ? -across : across;
}

// Half the text's extent across a line (across: its unit normal), less DIMGAP: a text lifted by
// DIMGAP and this much stands clear of the line with DIMGAP all round it (for a text along the
// line, DIMGAP under it).
double halfAcross(const OdDbDimBuildContext& ctx, const DimTextBox& box, const OdGeVector2d& dir,
                  const OdGeVector2d& across) {
  const double gap = ctx.textVars.gap;
  return std::fabs((box.width / 2.0 + gap) * dir.dotProduct(across)) +
         std::fabs((box.height / 2.0 + gap) * dir.perpVector().dotProduct(across)) - gap;
}

double distanceToSegment(const OdGePoint2d& p, const OdGePoint2d& a, const OdGePoint2d& b) {
  const OdGeVector2d ab = b - a;
  const double len2 = ab.lengthSqrd();
  const double t = len2 > 0.0 ? std::min(1.0, std::max(0.0, (p - a).dotProduct(ab) / len2)) : 0.0;
  return p.distanceTo(a + ab * t);
}

// Where a jogged radius's text stands: at a user position, lifted by DIMTAD or DIMTVP off the
// segment it is nearest; by default beside the segment from the override centre, clear of it by
// DIMGAP on the side DIMTAD says. The segments run from ends[i] to ends[i + 1].
OdGePoint2d joggedTextCenter(const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d (&ends)[4],
                             const OdGeVector2d& u, const DimTextBox& box, const OdGeVector2d& dir) {
  if (!ctx.common->useUserTextPosition) {
    const OdGeVector2d side = sideOf(u, dir);
    return ends[0] + (ends[1] - ends[0]) * 0.5 +
           side * (ctx.textVars.side() * (ctx.textVars.gap + halfAcross(ctx, box, dir, side)));
  }
  const OdGePoint2d at = plane.to2d(ctx.common->userTextPosition);
  int nearest = 0;
  double best = distanceToSegment(at, ends[0], ends[1]);
  for (int i = 1; i < 3; ++i) {
    const double d = distanceToSegment(at, ends[i], ends[i + 1]);
    if (d < best - lengthTol()) {
      best = d;
      nearest = i;
    }
  }
  OdGeVector2d along;
  if (!unit(ends[nearest + 1] - ends[nearest], along)) along = u;
  const OdGeVector2d side = sideOf(along, dir);
  return at + side * liftOffLine(ctx, halfAcross(ctx, box, dir, side), box.splitByLine).offset;
}

// A radius's text inside the circle: on the line from the centre, which is left open behind it, or
// lifted off that line by DIMTAD or DIMTVP (away from the line, on the side the text's top faces).
void addInsideText(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d& c,
                   const OdGePoint2d& chord, const OdGeVector2d& u, const OdGePoint2d& at, DimTextBox& box) {
  const OdGeVector2d dir = textDirection(ctx, u, ctx.textVars.insideHorizontal);
  const OdGeVector2d across = sideOf(u, dir);
  const DimTextLift lift = liftOffLine(ctx, halfAcross(ctx, box, dir, across), box.splitByLine);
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
  const OdGePoint2d ends[4] = {oc, j1, j2, chord};
  DimTextBox box = makeText(ctx);
  const OdGeVector2d dir = textDirection(ctx, u, ctx.textVars.insideHorizontal);
  const OdGePoint2d center = joggedTextCenter(ctx, plane, ends, u, box, dir);
  // Every segment is left open where it would run through the text.
  for (int i = 0; i < 3; ++i)
    if (ends[i].distanceTo(ends[i + 1]) > lengthTol())
      addLineAroundText(g, ctx, plane, ends[i], ends[i + 1], box, center, dir);
  OdGeVector2d toChord;
  addArrow(g, ctx, plane, chord, unit(chord - j2, toChord) ? toChord : u, ctx.arrows.first);
  placeText(g, ctx, plane, box, center, dir);
}
