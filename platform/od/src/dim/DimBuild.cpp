/*
 * Copies the effective dimension variables into a build context and turns points in the
 * dimension's plane into line, spline, arc, solid and text pieces. readVars has to run before a
 * piece is added, because the piece functions take their sizes, colours, lineweights and linetypes
 * from the context it fills. The line, spline, arc and arrowhead routines all end in appendPiece,
 * which stores the entity together with the tag that says which dimension line it belongs to for
 * breaks. The direction and extent helpers work on plane vectors alone and add nothing.
 */
#include "DimBuild.h"
#include "DbSpline.h"
#include "DbArc.h"
#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "DbSolid.h"
#include "DimGeom.h"
#include <cmath>

using namespace OdDbDimGeom;

namespace OdDbDimBuild {
namespace {

// Matches regardless of case and drops one leading underscore, so "_Open30" is looked up as
// "OPEN30".
DimArrowKind arrowKindOfName(OdString name) {
  name.makeUpper();
  if (!name.isEmpty() && name[0] == L'_') name = name.mid(1);
  struct Entry { const OdChar* name; DimArrowKind kind; };
  static const Entry kEntries[] = {
      {L"", DimArrowKind::kClosedFilled},   {L"CLOSEDFILLED", DimArrowKind::kClosedFilled},
      {L"CLOSED", DimArrowKind::kClosed},    {L"CLOSEDBLANK", DimArrowKind::kClosed},
      {L"OPEN", DimArrowKind::kOpen},        {L"OPEN30", DimArrowKind::kOpen},
      {L"OPEN90", DimArrowKind::kOpen},      {L"OBLIQUE", DimArrowKind::kOblique},
      {L"ARCHTICK", DimArrowKind::kOblique}, {L"DOT", DimArrowKind::kDot},
      {L"DOTSMALL", DimArrowKind::kDot},     {L"DOTBLANK", DimArrowKind::kDot},
      {L"ORIGIN", DimArrowKind::kDot},       {L"ORIGIN2", DimArrowKind::kDot},
      {L"SMALL", DimArrowKind::kDot},        {L"BOXFILLED", DimArrowKind::kBox},
      {L"BOXBLANK", DimArrowKind::kBox},     {L"NONE", DimArrowKind::kNone},
  };
  for (const Entry& e : kEntries)
    if (name == e.name) return e.kind;
  return DimArrowKind::kClosed;  // integral, datum and user blocks: an outline
}

// A positive tick size overrides the arrow blocks: both ends become oblique strokes and the block
// ids are not looked at. With tsz 0.1, asz 0.18 and scale 2 the size is 0.2, not 0.36.
void readArrows(const OdDbDimVarsImpl::Snapshot& v, double scale, DimArrowVars& arrows) {
  if (v.tsz > 0.0) {
    arrows.size = v.tsz * scale;
    arrows.first = arrows.second = DimArrowKind::kOblique;
    return;
  }
  arrows.size = v.asz * scale;
  arrows.first = arrowKindOf(v.sah ? v.blk1 : v.blk);
  arrows.second = v.sah ? arrowKindOf(v.blk2) : arrows.first;
}

void applyProps(OdDbEntity* e, const DimPartProps& props) {
  e->setColor(props.color);
  e->setLineWeight(props.weight);
  // A null linetype id means no override, so the entity keeps the linetype it was created with.
  if (!props.linetype.isNull()) e->setLinetype(props.linetype);
}

OdDbLinePtr makeLine(const DimPlane& plane, const OdGePoint2d& a, const OdGePoint2d& b) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(plane.to3d(a));
  line->setEndPoint(plane.to3d(b));
  line->setNormal(plane.normal());
  return line;
}

DimBreakLine breakLineOf(DimPart part) {
  switch (part) {
    case DimPart::kExtLine1: return DimBreakLine::kExtLine1;
    case DimPart::kExtLine2: return DimBreakLine::kExtLine2;
    case DimPart::kDimLine: return DimBreakLine::kDimLine;
    case DimPart::kText: break;
  }
  return DimBreakLine::kNone;
}

// Both arrays must grow together, since index i in each describes the same piece. The smart
// pointer built here takes its own reference, which keeps the entity alive after the caller's
// local pointer goes out of scope.
void appendPiece(OdDbDimGraphics& g, OdDbEntity* piece, DimBreakLine line) {
  g.pieces.append(OdDbEntityPtr(piece));
  g.lines.push_back(line);
}

void addPolygonLines(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane,
                     const OdGePoint2d* pts, int n) {
  // The modulo closes the outline: three points give the edges 0-1, 1-2 and 2-0.
  for (int i = 0; i < n; ++i) addLine(g, ctx, plane, pts[i], pts[(i + 1) % n], DimPart::kDimLine);
}
}  // namespace

DimArrowKind arrowKindOf(const OdDbObjectId& block) {
  if (block.isNull()) return DimArrowKind::kClosedFilled;
  // An id that does not open as a symbol table record is treated like a null id, while a record
  // with an unlisted name gets the outlined head.
  OdDbSymbolTableRecordPtr rec = OdDbSymbolTableRecord::cast(block.openObject().get());
  return rec.isNull() ? DimArrowKind::kClosedFilled : arrowKindOfName(rec->getName());
}

// Lengths are multiplied by the scale here, so later code must not scale them again. The text's
// vertical position and tolerance height factor are ratios and stay unscaled. ctx.common and
// ctx.text are not touched; the caller supplies them.
void readVars(const OdDbDimVarsImpl::Snapshot& v, OdDbDimBuildContext& ctx) {
  ctx.scale = v.scale > 0.0 ? v.scale : 1.0;
  const double s = ctx.scale;
  ctx.centerMark = v.cen * s;
  ctx.dimLine = DimLineVars{v.dle * s, v.sd1, v.sd2};
  ctx.extLines = DimExtLineVars{v.exo * s, v.exe * s, v.se1, v.se2, v.fxlon, v.fxl * s};
  ctx.fit = DimFitVars{v.atfit, v.tix, v.soxd, v.tofl};
  readArrows(v, s, ctx.arrows);
  DimTextVars& t = ctx.textVars;
  t.height = v.txt * s;
  // The sign of the gap is a flag, not a length: -0.5 at scale 2 gives a gap of 1.0 here and sets
  // framed below.
  t.gap = std::fabs(v.gap) * s;
  t.vertical = v.tad;
  t.horizontal = v.just;
  t.insideHorizontal = v.tih;
  t.outsideHorizontal = v.toh;
  t.move = v.tmove;
  t.style = v.txsty;
  t.arcSymbol = v.arcsym;
  t.verticalPosition = v.tvp;
  t.framed = v.gap < 0.0;
  t.fill = v.tfill;
  t.fillColor = v.tfillclr;
  t.tolHeightFactor = v.tfac > 0.0 ? v.tfac : 1.0;
  t.rightToLeft = v.txtdirection;
  ctx.props[static_cast<int>(DimPart::kDimLine)] = DimPartProps{v.clrd, v.lwd, v.ltype};
  // The two extension lines share colour and lineweight but have a linetype each, hence separate
  // entries.
  ctx.props[static_cast<int>(DimPart::kExtLine1)] = DimPartProps{v.clre, v.lwe, v.ltex1};
  ctx.props[static_cast<int>(DimPart::kExtLine2)] = DimPartProps{v.clre, v.lwe, v.ltex2};
  ctx.props[static_cast<int>(DimPart::kText)] = DimPartProps{v.clrt, OdDb::kLnWtByBlock, OdDbObjectId()};
}

void addLine(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d& a,
             const OdGePoint2d& b, DimPart part) {
  OdDbLinePtr line = makeLine(plane, a, b);
  applyProps(line.get(), ctx.props[static_cast<int>(part)]);
  appendPiece(g, line.get(), breakLineOf(part));
}

void addSpline(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane,
               const OdArray<OdGePoint2d>& points, DimPart part) {
  OdGePoint3dArray fit;
  for (const OdGePoint2d& p : points) fit.append(plane.to3d(p));
  OdDbSplinePtr spline = OdDbSpline::createObject();
  // Degree 3 with a zero fit tolerance makes the curve pass through the points; the zero vectors
  // leave the end tangents unspecified.
  spline->setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  applyProps(spline.get(), ctx.props[static_cast<int>(part)]);
  // Tagged kNone whatever the part, so unlike lines and arcs a spline is not matched by breaks.
  appendPiece(g, spline.get(), DimBreakLine::kNone);
}

void addArc(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d& center,
            double radius, double startAngle, double endAngle, DimPart part) {
  // Degenerate arcs are dropped without a piece. The negated comparison also rejects a NaN radius.
  if (!(radius > lengthTol()) || std::fabs(endAngle - startAngle) < angleTol()) return;
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setNormal(plane.normal());
  arc->setCenter(plane.to3d(center));
  arc->setRadius(radius);
  arc->setStartAngle(normalizeAngle(startAngle));
  arc->setEndAngle(normalizeAngle(endAngle));
  applyProps(arc.get(), ctx.props[static_cast<int>(part)]);
  appendPiece(g, arc.get(), breakLineOf(part));
}

void addArrow(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d& tip,
              const OdGeVector2d& dir, DimArrowKind kind) {
  const double s = ctx.arrows.size;
  if (!(s > lengthTol()) || kind == DimArrowKind::kNone) return;
  const OdGeVector2d side = dir.perpVector();
  // The head extends back from its tip, against dir. At size 3 the base lies 3 behind the tip, and
  // the closed and open heads reach 0.5 to each side of it, a 3:1 shape.
  const OdGePoint2d base = tip - dir * s;
  // The strokes of an arrowhead are drawn as lines but never broken.
  struct Unbreakable {
    OdDbDimGraphics& g;
    size_t from;
    // addLine needs kDimLine to pick the colour and linetype, but that also tags each stroke as
    // the breakable dimension line. On leaving the function this resets the tags added since entry
    // and leaves earlier pieces alone.
    ~Unbreakable() {
      for (size_t i = from; i < g.lines.size(); ++i) g.lines[i] = DimBreakLine::kNone;
    }
  } unbreakable{g, g.lines.size()};
  switch (kind) {
    case DimArrowKind::kClosedFilled: {
      OdDbSolidPtr solid = OdDbSolid::createObject();
      const OdGePoint2d b1 = base + side * (s / 6.0), b2 = base - side * (s / 6.0);
      solid->setPointAt(0, plane.to3d(tip));
      solid->setPointAt(1, plane.to3d(b1));
      solid->setPointAt(2, plane.to3d(b2));
      // A solid has four corners; repeating the third one makes it a triangle.
      solid->setPointAt(3, plane.to3d(b2));
      solid->setNormal(plane.normal());
      applyProps(solid.get(), ctx.props[static_cast<int>(DimPart::kDimLine)]);
      appendPiece(g, solid.get(), DimBreakLine::kNone);
      break;
    }
    case DimArrowKind::kClosed: {
      const OdGePoint2d pts[3] = {tip, base + side * (s / 6.0), base - side * (s / 6.0)};
      addPolygonLines(g, ctx, plane, pts, 3);
      break;
    }
    case DimArrowKind::kOpen:
      addLine(g, ctx, plane, tip, base + side * (s / 6.0), DimPart::kDimLine);
      addLine(g, ctx, plane, tip, base - side * (s / 6.0), DimPart::kDimLine);
      break;
    case DimArrowKind::kOblique: {
      // dir + side has length √2, so t is half the size long and the stroke through the tip
      // measures the full size, at 45 degrees to dir.
      const OdGeVector2d t = (dir + side) * (0.5 * s / std::sqrt(2.0));
      addLine(g, ctx, plane, tip - t, tip + t, DimPart::kDimLine);
      break;
    }
    case DimArrowKind::kDot: {
      OdGePoint2d pts[8];
      // The dot is an octagon centred on the tip with radius s / 4; at size 4 its corners lie 1
      // away from the tip.
      for (int i = 0; i < 8; ++i) pts[i] = tip + unitAt(i * Oda::kPi / 4.0) * (s / 4.0);
      addPolygonLines(g, ctx, plane, pts, 8);
      break;
    }
    case DimArrowKind::kBox: {
      const OdGeVector2d a = dir * (s / 4.0), b = side * (s / 4.0);
      // Neighbouring corners differ in one sign only, so the edges follow the square's sides;
      // another order would draw diagonals.
      const OdGePoint2d pts[4] = {tip + a + b, tip - a + b, tip - a - b, tip + a - b};
      addPolygonLines(g, ctx, plane, pts, 4);
      break;
    }
    case DimArrowKind::kNone: break;
  }
}

double arrowRoom(const OdDbDimBuildContext& ctx, DimArrowKind kind) {
  switch (kind) {
    case DimArrowKind::kOblique:
    case DimArrowKind::kDot:
    case DimArrowKind::kNone: return 0.0;
    default: return ctx.arrows.size;
  }
}

void addTextOnly(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane, const OdGePoint2d& at) {
  DimTextBox box = makeText(ctx);
  const OdGePoint2d where = ctx.common->useUserTextPosition ? plane.to2d(ctx.common->userTextPosition) : at;
  // The zero vector is not used as a direction, because the horizontal flag makes textDirection
  // return before it reads the line.
  placeText(g, ctx, plane, box, where, textDirection(ctx, OdGeVector2d(), true));
}

OdGeVector2d horizontalDirection(const OdDbDimBuildContext& ctx) {
  return unitAt(-ctx.common->horizontalRotation);
}

OdGeVector2d textDirection(const OdDbDimBuildContext& ctx, const OdGeVector2d& lineDir, bool horizontal) {
  // An explicit rotation wins over both the line and the horizontal flag, and is an angle in the
  // plane rather than an addition to the line's direction. Exactly zero means none is set.
  if (ctx.common->textRotation != 0.0) return unitAt(ctx.common->textRotation);
  const OdGeVector2d h = horizontalDirection(ctx);
  if (horizontal || lineDir.isZeroLength()) return h;
  return readable(lineDir, h);
}

// Projects the box's two sides onto the direction and adds them. For unit vectors, a 4 by 2 box
// measures 4 along its text, 2 across it and about 4.24 at 45 degrees.
double extentAlong(const DimTextBox& box, const OdGeVector2d& textDir, const OdGeVector2d& along) {
  if (box.text.isNull()) return 0.0;
  return std::fabs(box.width * textDir.dotProduct(along)) +
         std::fabs(box.height * textDir.perpVector().dotProduct(along));
}

void addExtensionLine(OdDbDimGraphics& g, const OdDbDimBuildContext& ctx, const DimPlane& plane,
                      const OdGePoint2d& from, const OdGePoint2d& foot, const OdGeVector2d& fallbackDir, DimPart part) {
  const OdGeVector2d v = foot - from;
  const double len = v.length();
  // When point and foot coincide there is no direction to normalise, so the caller's one is used
  // and division by zero is avoided.
  const OdGeVector2d e = len > lengthTol() ? v / len : fallbackDir;
  // Both sides are distances from the point: where the line would end and where it would start.
  // With offset 1, length 0.2 and extension 0.5 it would end at 0.7, before its start, so nothing
  // is drawn.
  if (len + ctx.extLines.extension <= ctx.extLines.offset) return;  // the point lies past the dimension line
  // A fixed length runs from the dimension line towards the point, never nearer the point than DIMEXO.
  const double start = ctx.extLines.fixed ? std::max(ctx.extLines.offset, len - ctx.extLines.fixedLength)
                                          : ctx.extLines.offset;
  addLine(g, ctx, plane, from + e * start, foot + e * ctx.extLines.extension, part);
}

}  // namespace OdDbDimBuild
