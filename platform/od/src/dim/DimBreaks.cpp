// Breaks drawn into a dimension's lines. Each break record names a crossing object (the gap is
// centred on every crossing, so it follows the object when it moves) or two points on one line (the
// gap runs between their feet on that line). Gaps are cut as intervals along each line or arc; what
// is left of a piece stays in its place in the block, with the piece's own properties.
#include "DbArc.h"
#include "DbBreakData.h"
#include "DbDictionary.h"
#include "DbLine.h"
#include "DimBuild.h"
#include "DimGeom.h"
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace OdDbDimGeom;

namespace {

const OdChar* const kBreakDataKey = L"ACAD_BREAKDATA";
// The line index of a two-point break that applies to every line.
constexpr OdInt32 kAllLines = -1;

// Gaps are cut while one dimension's breaks are worked out; a breaking dimension whose own block is
// built on the way is drawn without its breaks, so that dimensions breaking each other in a ring
// cannot recurse.
int g_breakDepth = 0;
struct BreakDepth {
  BreakDepth() { ++g_breakDepth; }
  ~BreakDepth() { --g_breakDepth; }
};

typedef std::pair<double, double> Interval;

// One piece as a parameter range: a line by length from its start, an arc by angle from its start.
struct Span {
  OdDbLinePtr line;
  OdDbArcPtr arc;
  double length = 0.0;  // the range is [0, length]

  static Span of(const OdDbEntityPtr& piece) {
    Span s;
    s.line = OdDbLine::cast(piece.get());
    s.arc = OdDbArc::cast(piece.get());
    if (!s.line.isNull()) s.length = s.line->startPoint().distanceTo(s.line->endPoint());
    else if (!s.arc.isNull()) s.length = normalizeAngle(s.arc->endAngle() - s.arc->startAngle());
    return s;
  }
  bool valid() const { return (!line.isNull() || !arc.isNull()) && length > lengthTol(); }
  // The parameter of the foot of a point.
  double paramOf(const OdGePoint3d& p) const {
    if (!line.isNull()) {
      OdGeVector3d d = line->endPoint() - line->startPoint();
      d.normalize();
      return (p - line->startPoint()).dotProduct(d);
    }
    const OdGeVector3d v = p - arc->center();
    const OdGeVector3d x = odgeArbitraryXAxis(arc->normal()), y = arc->normal().crossProduct(x);
    const double a = std::atan2(v.dotProduct(y), v.dotProduct(x));
    return normalizeAngle(a - arc->startAngle());
  }
  // Half a gap of the given length, in parameter units.
  double halfGap(double size) const { return line.isNull() ? 0.5 * size / arc->radius() : 0.5 * size; }
  double distanceTo(const OdGePoint3d& p) const {
    OdGePoint3d onPiece;
    const OdDbCurve* curve = line.isNull() ? static_cast<const OdDbCurve*>(arc.get()) : line.get();
    return curve->getClosestPointTo(p, onPiece, false) == eOk ? p.distanceTo(onPiece) : -1.0;
  }
  OdDbEntityPtr part(double from, double to) const {
    if (!line.isNull()) {
      OdDbLinePtr copy = OdDbLine::cast(line->clone().get());
      OdGeVector3d d = line->endPoint() - line->startPoint();
      d.normalize();
      copy->setStartPoint(line->startPoint() + d * from);
      copy->setEndPoint(line->startPoint() + d * to);
      return OdDbEntityPtr(copy.get());
    }
    OdDbArcPtr copy = OdDbArc::cast(arc->clone().get());
    copy->setStartAngle(normalizeAngle(arc->startAngle() + from));
    copy->setEndAngle(normalizeAngle(arc->startAngle() + to));
    return OdDbEntityPtr(copy.get());
  }
};

OdDbBreakPointRefPtrArray breaksOf(const OdDbObject& object) {
  OdDbBreakPointRefPtrArray refs;
  if (object.extensionDictionary().isNull()) return refs;
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.extensionDictionary().openObject().get());
  if (dictionary.isNull()) return refs;
  static const OdString key(kBreakDataKey);  // asked at every rebuild: made once
  OdDbBreakDataPtr record = OdDbBreakData::cast(dictionary->getAt(key).openObject().get());
  if (!record.isNull()) record->getBreakPointRef(refs);
  return refs;
}

// The gaps a crossing object cuts into a piece.
void crossingGaps(const Span& span, const OdDbEntityPtr& piece, const OdDbEntity* breaker, double size,
                  std::vector<Interval>& gaps) {
  OdGePoint3dArray crossings;
  if (piece->intersectWith(breaker, OdDb::kOnBothOperands, crossings) != eOk) return;
  const double half = span.halfGap(size);
  for (const OdGePoint3d& p : crossings) {
    const double at = span.paramOf(p);
    gaps.emplace_back(at - half, at + half);
  }
}

// What is left of a span once the gaps are taken out.
std::vector<Interval> remainder(std::vector<Interval> gaps, double length) {
  std::sort(gaps.begin(), gaps.end());
  std::vector<Interval> kept;
  double from = 0.0;
  for (const Interval& gap : gaps) {
    if (gap.first > from + lengthTol()) kept.emplace_back(from, std::min(gap.first, length));
    from = std::max(from, gap.second);
    if (from >= length) break;
  }
  if (from < length - lengthTol()) kept.emplace_back(from, length);
  kept.erase(std::remove_if(kept.begin(), kept.end(),
                            [](const Interval& i) { return !(i.second - i.first > lengthTol()); }),
             kept.end());
  return kept;
}

bool breaksLine(OdInt32 lineIndex, DimBreakLine line) {
  return line != DimBreakLine::kNone && (lineIndex == kAllLines || lineIndex == static_cast<OdInt32>(line));
}

// The piece a two-point break cuts: the closest to its first point of the pieces of the line it names.
int twoPointTarget(const std::vector<DimBreakLine>& lines, const std::vector<Span>& spans,
                   const OdDbBreakPointRef& ref) {
  int best = -1;
  double bestDistance = 0.0;
  for (size_t i = 0; i < spans.size(); ++i) {
    if (!spans[i].valid() || !breaksLine(ref.lineIndex(), lines[i])) continue;
    const double d = spans[i].distanceTo(ref.breakPoint());
    if (d < 0.0) continue;
    if (best < 0 || d < bestDistance - lengthTol()) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

namespace OdDbDimBuild {

void cutBreaks(OdArray<OdDbEntityPtr>& pieces, std::vector<DimBreakLine>& lines, const OdDbObject& object,
               double size) {
  if (g_breakDepth > 0 || lines.size() != pieces.size()) return;
  const OdDbBreakPointRefPtrArray refs = breaksOf(object);
  if (refs.isEmpty()) return;
  BreakDepth depth;
  std::vector<Span> spans;
  for (unsigned i = 0; i < pieces.size(); ++i)
    spans.push_back(lines[i] == DimBreakLine::kNone ? Span() : Span::of(pieces[i]));
  std::vector<std::vector<Interval>> gaps(spans.size());
  for (const OdDbBreakPointRefPtr& ref : refs) {
    if (ref.isNull()) continue;
    if (ref->pointType() == OdDbBreakPointRef::kStatic2Point) {
      const int target = twoPointTarget(lines, spans, *ref);
      if (target < 0) continue;
      const Span& span = spans[static_cast<size_t>(target)];
      const double a = span.paramOf(ref->breakPoint()), b = span.paramOf(ref->breakPoint2());
      gaps[static_cast<size_t>(target)].emplace_back(std::min(a, b), std::max(a, b));
      continue;
    }
    if (!(size > lengthTol())) continue;
    const OdDbObjectIdArray path = ref->getBreakPointId().objectIds();
    if (path.isEmpty() || path.first() == object.objectId()) continue;
    OdDbEntityPtr breaker = OdDbEntity::cast(path.first().openObject().get());
    if (breaker.isNull()) continue;
    for (size_t i = 0; i < spans.size(); ++i)
      if (spans[i].valid() && breaksLine(ref->lineIndex(), lines[i]))
        crossingGaps(spans[i], pieces[static_cast<unsigned>(i)], breaker.get(), size, gaps[i]);
  }
  OdArray<OdDbEntityPtr> cutPieces;
  std::vector<DimBreakLine> cutLines;
  for (size_t i = 0; i < spans.size(); ++i) {
    if (gaps[i].empty() || !spans[i].valid()) {
      cutPieces.append(pieces[static_cast<unsigned>(i)]);
      cutLines.push_back(lines[i]);
      continue;
    }
    for (const Interval& kept : remainder(gaps[i], spans[i].length)) {
      cutPieces.append(spans[i].part(kept.first, kept.second));
      cutLines.push_back(lines[i]);
    }
  }
  pieces = cutPieces;
  lines = cutLines;
}

void applyBreaks(OdDbDimGraphics& g, const OdDbDimension& dimension, double size) {
  cutBreaks(g.pieces, g.lines, dimension, size);
}

}  // namespace OdDbDimBuild
