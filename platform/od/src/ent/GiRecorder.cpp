/*
 * Records what a drawable draws as a flat list of primitives in world coordinates. draw() hands
 * the drawable to Geometry, which lets it set the traits and then calls its subWorldDraw with the
 * recorder, so its calls come back through geometry() and subEntityTraits(). A shape call takes
 * its points through the top of the transform stack and appends a primitive stamped with the
 * traits in force. Nested drawables take the same path one level deeper. Primitives pile up over
 * successive draws until clear().
 */
#include "Gi/GiRecorder.h"
#include "CurveUtil.h"
#include "DbDatabase.h"
#include "Ge/GeEllipArc3d.h"
#include "Ge/GeInterval.h"
#include "Ge/GeNurbCurve3d.h"
#include "TextLayout.h"
#include <algorithm>
#include <cmath>

namespace {
// Chords per full turn when a curve is recorded as points on it.
constexpr int kSamplesPerTurn = 72;
// Chords per control point of a spline recorded as points on it.
constexpr int kSamplesPerControlPoint = 8;

int samplesFor(double sweep) {
  // A sweep of 1.5 radians gives 72 * 1.5 / 2π = 17.2, so 18 chords; one of 0.5 gives 6, raised to
  // the minimum of 8. The sign of the sweep does not matter.
  return std::max(8, static_cast<int>(std::ceil(kSamplesPerTurn * std::fabs(sweep) / Oda2PI)));
}

OdDbDatabase* databaseOf(OdDbStub* id) { return OdDbObjectId(id).database(); }
}  // namespace

double OdGiRecordedPrimitive::textWidth() const {
  // An estimate from the number of characters, with one width for all of them; no font is
  // measured.
  return OdTextModel::kCharWidth * height * widthFactor * text.getLength();
}

class OdGiRecorder::Geometry : public OdGiWorldGeometry {
public:
  // The identity at the bottom of the stack is never popped, so model() can read the top without a
  // check for an empty stack.
  explicit Geometry(OdGiRecorder& owner) : m_owner(owner) { m_transforms.push_back(OdGeMatrix3d::kIdentity); }

  std::vector<OdGiRecordedPrimitive> primitives;
  OdGiSubEntityTraits traits;

  bool drawTop(const OdGiDrawable* drawable) {
    if (!drawable) return false;
    return drawNested(drawable);
  }

  void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override {
    // A circle has no start of its own, so the X axis of its plane's frame serves as one, with a
    // full turn as sweep.
    arcOrPoints(center, radius, normal, odgeArbitraryXAxis(normal), Oda2PI, kOdGiArcSimple, true);
  }

  void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                   const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType) override {
    arcOrPoints(center, radius, normal, startVector, sweepAngle, arcType, false);
  }

  void polyline(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdGeVector3d*,
                OdGsMarker baseSubEntMarker) override {
    OdGiRecordedPrimitive& p = add(OdGiRecordedPrimitive::Kind::kPolyline);
    for (OdInt32 i = 0; i < numVertices; ++i) p.points.append(model() * vertexList[i]);
    // A negative marker means none was given: the one add() took from the traits then stays.
    if (baseSubEntMarker >= 0) p.marker = baseSubEntMarker;
  }

  void polygon(OdInt32 numVertices, const OdGePoint3d* vertexList) override {
    OdGiRecordedPrimitive& p = add(OdGiRecordedPrimitive::Kind::kPolygon);
    for (OdInt32 i = 0; i < numVertices; ++i) p.points.append(model() * vertexList[i]);
  }

  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
            double width, double oblique, const OdString& msg) override {
    // Height and width are measured along the text's own up and reading directions, so both are
    // carried through the transform separately.
    OdGeVector3d dir = direction.normal(), up = normal.crossProduct(dir).normal();
    OdGeVector3d d = model() * dir, u = model() * up;
    OdGiRecordedPrimitive& p = add(OdGiRecordedPrimitive::Kind::kText);
    p.points.append(model() * position);
    double ul = u.length(), dl = d.length();
    p.direction = d.normal();
    // Rebuilding the normal from the moved axes keeps the up direction right under a mirror: with
    // X reversed, d is -X, u is +Y and the normal becomes -Z.
    p.normal = d.crossProduct(u).normal();
    p.height = height * ul;
    // The height has already taken the stretch along u, so the width factor takes only the rest.
    // Stretched to double along the direction alone, dl = 2 and ul = 1: the height stays and the
    // factor doubles. The test avoids dividing by a collapsed up direction.
    p.widthFactor = ul > 0.0 ? width * dl / ul : width;
    p.oblique = oblique;
    p.text = msg;
  }

  void xline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint) override {
    OdGiRecordedPrimitive& p = add(OdGiRecordedPrimitive::Kind::kXline);
    p.points.append(model() * firstPoint);
    p.points.append(model() * secondPoint);
  }

  void ray(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) override {
    OdGiRecordedPrimitive& p = add(OdGiRecordedPrimitive::Kind::kRay);
    p.points.append(model() * basePoint);
    p.points.append(model() * throughPoint);
  }

  void ellipArc(const OdGeEllipArc3d& arc, OdGiArcType) override {
    int n = samplesFor(arc.endAng() - arc.startAng());
    OdGiRecordedPrimitive& p = add(OdGiRecordedPrimitive::Kind::kPolyline);
    // n chords need n + 1 points, so the loop includes i = n and both ends are recorded.
    for (int i = 0; i <= n; ++i)
      p.points.append(model() * arc.evalPoint(arc.startAng() + (arc.endAng() - arc.startAng()) * i / n));
  }

  void nurbs(const OdGeNurbCurve3d& curve) override {
    OdGeInterval iv;
    curve.getInterval(iv);
    // Splines with many control points get more chords: 4 points give the minimum of 72, 20 give
    // 160.
    int n = std::max(kSamplesPerTurn, kSamplesPerControlPoint * curve.numControlPoints());
    OdGiRecordedPrimitive& p = add(OdGiRecordedPrimitive::Kind::kPolyline);
    for (int i = 0; i <= n; ++i)
      p.points.append(model() * curve.evalPoint(iv.lowerBound() + (iv.upperBound() - iv.lowerBound()) * i / n));
  }

  // The new transform goes on the right, so it acts on a point first and the enclosing ones after
  // it.
  void pushModelTransform(const OdGeMatrix3d& xfm) override { m_transforms.push_back(model() * xfm); }
  void popModelTransform() override {
    if (m_transforms.size() > 1) m_transforms.pop_back();
  }
  OdGeMatrix3d getModelToWorldTransform() const override { return model(); }

  void draw(const OdGiDrawable* drawable) override {
    if (drawable) drawNested(drawable);
  }

private:
  const OdGeMatrix3d& model() const { return m_transforms.back(); }

  // Takes a snapshot of the traits, so later changes to them do not reach primitives already
  // recorded. The reference returned points into the vector and holds only until the next add().
  OdGiRecordedPrimitive& add(OdGiRecordedPrimitive::Kind kind) {
    primitives.emplace_back();
    OdGiRecordedPrimitive& p = primitives.back();
    p.kind = kind;
    p.color = traits.trueColor();
    p.layer = OdDbObjectId(traits.layer());
    p.lineType = OdDbObjectId(traits.lineType());
    p.lineTypeScale = traits.lineTypeScale();
    p.lineWeight = traits.lineWeight();
    p.marker = traits.selectionMarker();
    p.fillType = traits.fillType();
    // drawNested() has already counted the drawable being drawn: the top one draws at m_depth 1
    // and is recorded as 0, one nested in it as 1. Calls made outside a draw have m_depth 0, which
    // the maximum keeps from becoming -1.
    p.depth = std::max(0, m_depth - 1);
    return p;
  }

  // A circle or arc stays one where the model transform keeps it circular, else becomes points.
  void arcOrPoints(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                   const OdGeVector3d& startVector, double sweep, OdGiArcType arcType, bool isCircle) {
    // The start vector is first flattened into the plane of the arc. One parallel to the normal
    // leaves nothing, and the frame's X axis takes its place.
    OdGeVector3d n = normal.normal(), sv = startVector.orthoProject(n).normal();
    if (sv.isZeroLength()) sv = odgeArbitraryXAxis(n);
    double scale = 1.0;
    bool mirrored = false;
    // Only how the model transform acts within the arc's plane matters here: stretching along the
    // normal alone leaves a circle circular.
    if (odDbIsPlaneSimilarity(model(), n, scale, mirrored)) {
      OdGiRecordedPrimitive& p = add(isCircle ? OdGiRecordedPrimitive::Kind::kCircle
                                              : OdGiRecordedPrimitive::Kind::kCircularArc);
      p.center = model() * center;
      p.radius = radius * scale;
      p.normal = odDbTransformNormal(model(), n);
      p.startVector = (model() * sv).normal();
      p.sweepAngle = sweep;
      p.arcType = arcType;
      return;
    }
    // sv and w are perpendicular unit vectors in the plane, so angle 0 falls on the start vector
    // and a positive sweep turns about n. Points are worked out before the transform, which then
    // makes the circle an ellipse.
    OdGeVector3d w = n.crossProduct(sv);
    int count = samplesFor(sweep);
    OdGiRecordedPrimitive& p = add(OdGiRecordedPrimitive::Kind::kPolyline);
    for (int i = 0; i <= count; ++i) {
      double a = sweep * i / count;
      p.points.append(model() * (center + (sv * std::cos(a) + w * std::sin(a)) * radius));
    }
  }

  // A nested drawable draws under the marker it is drawn under, until it sets its own.
  bool drawNested(const OdGiDrawable* drawable) {
    // The drawable starts from the traits of its surroundings, so a property it does not set is
    // inherited. Restoring the copy afterwards keeps its settings from reaching the next sibling.
    OdGiSubEntityTraits saved = traits;
    drawable->subSetAttributes(&traits);
    // At the top there is no enclosing drawable to take values from, so "by block" is recorded as
    // it stands.
    if (m_depth > 0) resolveByBlock(saved);
    ++m_depth;
    bool done = drawable->subWorldDraw(&m_owner);
    --m_depth;
    traits = saved;
    return done;
  }

  // "By block" properties, and layer "0", take those of the drawable this one is drawn in.
  void resolveByBlock(const OdGiSubEntityTraits& outer) {
    // The outer traits were resolved before their own drawable began to draw, so one step is
    // enough at any depth: a "by block" line in a "by block" insert inside a red insert comes out
    // red.
    if (traits.trueColor().isByBlock()) traits.setTrueColor(outer.trueColor());
    if (traits.lineWeight() == OdDb::kLnWtByBlock) traits.setLineWeight(outer.lineWeight());
    OdDbDatabase* db = databaseOf(traits.layer());
    // Layer "0" and the "by block" linetype are known by their ids in the database that owns the
    // id; without a database the value stays as it is.
    if (db && OdDbObjectId(traits.layer()) == db->getLayerZeroId()) traits.setLayer(outer.layer());
    db = databaseOf(traits.lineType());
    if (db && OdDbObjectId(traits.lineType()) == db->getLinetypeByBlockId()) traits.setLineType(outer.lineType());
  }

  // Passed to subWorldDraw, so that nested drawables draw into this same recorder.
  OdGiRecorder& m_owner;
  std::vector<OdGeMatrix3d> m_transforms;
  // The number of drawables now being drawn, one inside another; 0 between draws.
  int m_depth = 0;
};

OdGiRecorder::OdGiRecorder() : m_geometry(new Geometry(*this)) {}

OdGiRecorder::~OdGiRecorder() = default;

bool OdGiRecorder::draw(const OdGiDrawable* drawable) { return m_geometry->drawTop(drawable); }

const std::vector<OdGiRecordedPrimitive>& OdGiRecorder::primitives() const { return m_geometry->primitives; }

// Only the primitives go; the traits and the transform stack stay as they are for the next draw.
void OdGiRecorder::clear() { m_geometry->primitives.clear(); }

OdGiWorldGeometry& OdGiRecorder::geometry() const { return *m_geometry; }

OdGiSubEntityTraits& OdGiRecorder::subEntityTraits() const { return m_geometry->traits; }
