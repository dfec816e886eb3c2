// LINE, CIRCLE, ARC, PLINE, POINT, TEXT, MTEXT, XLINE, RAY, ELLIPSE, SPLINE, IMAGE and ATTDEF.
#include "KyShellCommand.h"
#include "DbArc.h"
#include "DbAttributeDefinition.h"
#include "DbCircle.h"
#include "DbEllipse.h"
#include "DbRasterImage.h"
#include "DbSpline.h"
#include "DbLine.h"
#include "DbMText.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "DbRay.h"
#include "DbText.h"
#include "DbXline.h"
#include "Ge/GeCircArc3d.h"
#include <cmath>

namespace {

// Draws a chain of separate line entities. Every segment is added to the drawing as soon as its
// end point is given, so a later cancel keeps what was drawn. The vector points always holds one
// entry more than segments: its last entry is where the next segment starts.
int cmdLine(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  kySetKeywords(e.io, {});
  OdGePoint3d first;
  int rc = e.io->GetPoint(kyPrompt(e.io, "Specify first point"), nullptr, nullptr, first);
  if (rc != kResultNormal) return rc;
  std::vector<OdGePoint3d> points{first};
  std::vector<OdDbObjectId> segments;
  for (;;) {
    // Close is offered from two segments on; with only one, the closing line would run back over
    // it.
    if (segments.size() >= 2)
      kySetKeywords(e.io, {"_Close", "Close", "_Undo", "Undo"});
    else
      kySetKeywords(e.io, {"_Undo", "Undo"});
    OdGePoint3d next;
    rc = e.io->GetPoint(kyPrompt(e.io, "Specify next point"), nullptr, &points.back(), next);
    bool close = rc == kResultKeyword && kyIsKeyword(e.io, "_Close");
    // Close is handled as if the first point had been given again, so it shares the zero-length
    // test and the drawing code below.
    if (close) next = first;
    if (rc == kResultNormal || close) {
      // This also catches Close when the chain already ends at its first point. After 0,0 then 4,0
      // then 0,0 a Close would have no length, so the message appears and the prompt returns
      // instead of ending the command.
      if (next.isEqualTo(points.back())) {
        e.io->ShowMessage(CKyString(kyTr("Zero-length segment ignored.")));
        continue;
      }
      OdSmartPtr<OdDbLine> line = kyNew<OdDbLine>(e.db);
      line->setStartPoint(points.back());
      line->setEndPoint(next);
      segments.push_back(kyAppend(e.db, line.get()));
      points.push_back(next);
      if (close) break;
    } else if (rc == kResultKeyword && kyIsKeyword(e.io, "_Undo")) {
      if (segments.empty()) {
        e.io->ShowMessage(CKyString(kyTr("Nothing to undo.")));
        continue;
      }
      // The segment is already in the drawing, so undo has to erase the entity there. Both vectors
      // then shrink together, which makes the previous point the start of the next segment.
      OdDbObjectPtr last = segments.back().openObject(OdDb::kForWrite);
      if (last.get()) last->erase();
      segments.pop_back();
      points.pop_back();
    } else {
      // Enter, cancel and any other result end the chain.
      break;
    }
  }
  kySetKeywords(e.io, {});
  // After Close or Enter rc is still kResultKeyword, which is a regular end here, so only a cancel
  // is reported as such.
  return rc == kResultCancel ? kResultCancel : kResultNormal;
}

int cmdCircle(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  kySetKeywords(e.io, {});
  OdGePoint3d center;
  int rc = e.io->GetPoint(kyPrompt(e.io, "Specify center point"), nullptr, nullptr, center);
  if (rc != kResultNormal) return rc;
  double radius = 0.0;
  for (;;) {
    // The centre is the base point, so the radius can also be given by a point at that distance.
    // Only a positive value or a result other than normal leaves the loop.
    rc = e.io->GetDistance(kyPrompt(e.io, "Specify radius"), nullptr, &center, radius);
    if (rc != kResultNormal) return rc;
    if (radius > 0.0) break;
    e.io->ShowMessage(CKyString(kyTr("The radius must be positive.")));
  }
  OdSmartPtr<OdDbCircle> circle = kyNew<OdDbCircle>(e.db);
  // The circle lies parallel to the UCS XY plane, also when the centre was picked off that plane.
  circle->setNormal(KyUcsPlane(e.db).normal);
  circle->setCenter(center);
  circle->setRadius(radius);
  kyAppend(e.db, circle.get());
  return kResultNormal;
}

int cmdArc(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  kySetKeywords(e.io, {});
  OdGePoint3d p[3];
  const char* prompts[3] = {"Specify start point of arc", "Specify second point of arc", "Specify end point of arc"};
  for (int i = 0; i < 3; ++i) {
    // From the second point on, the previous point serves as the base of the prompt; the first has
    // none.
    int rc = e.io->GetPoint(kyPrompt(e.io, prompts[i]), nullptr, i ? &p[i - 1] : nullptr, p[i]);
    if (rc != kResultNormal) return rc;
  }
  OdGeCircArc3d geo;
  // Fails for points that fix no circle, such as three on one line.
  if (!geo.set(p[0], p[1], p[2])) {
    e.io->ShowMessage(CKyString(kyTr("The three points do not make an arc.")));
    return kResultError;
  }
  // In the points' plane, seen from the side of the UCS Z axis (an arc seen edge-on keeps the side
  // its points run counter-clockwise on); the arc runs counter-clockwise from its start angle to its
  // end angle, so points that run the other way make the end point its start.
  OdGeVector3d normal = geo.normal();
  // Pointers into p, so that swapping start and end below leaves the points themselves alone.
  const OdGePoint3d* from = &p[0];
  const OdGePoint3d* to = &p[2];
  // With UCS Z as (0,0,1), the points (-1,0), (0,1), (1,0) run clockwise and give the normal
  // (0,0,-1). It is flipped, and the ends are swapped: the arc then starts at (1,0), angle 0, and
  // ends at (-1,0), angle pi, still passing through (0,1).
  if (normal.dotProduct(KyUcsPlane(e.db).normal) < 0.0) {
    normal = -normal;
    std::swap(from, to);
  }
  // An arc's angles are measured from the X axis that the arbitrary axis rule derives from its
  // normal, so this has to be taken after the normal may have been flipped. For (0,0,1) it is the
  // world X axis.
  const OdGeVector3d ref = odgeArbitraryXAxis(normal);
  OdSmartPtr<OdDbArc> arc = kyNew<OdDbArc>(e.db);
  arc->setNormal(normal);
  arc->setCenter(geo.center());
  arc->setRadius(geo.radius());
  arc->setStartAngle(ref.angleTo(*from - geo.center(), normal));
  arc->setEndAngle(ref.angleTo(*to - geo.center(), normal));
  kyAppend(e.db, arc.get());
  return kResultNormal;
}

// PLINE state: vertices so far, in the UCS plane's own coordinates, and the direction the polyline
// leaves its last vertex in.
struct PlineState {
  // Makes a state without vertices; start must run before lastInWorld or addSegment, since both
  // read the last vertex.
  explicit PlineState(CKyDatabase* db) : plane(db) {}
  void start(const OdGePoint3d& world) {
    const OdGePoint3d p = plane.toPlane(world);
    points.push_back(OdGePoint2d(p.x, p.y));
    // The two vectors stay equally long. A bulge belongs to the segment that leaves its vertex, so
    // the last vertex carries 0 until another segment is added.
    bulges.push_back(0.0);
    // The start point alone fixes the height of the polyline above the plane; the height of later
    // points is dropped by inPlane.
    elevation = p.z;
    // The first arc leaves along the UCS X axis.
    const OdGeVector3d x = plane.worldToPlane * plane.xAxis;
    // The axis is first carried into the plane's coordinates, because tangent is compared there
    // with chords between the stored vertices.
    tangent = OdGeVector2d(x.x, x.y).normal();
  }
  // A point given in the world, onto the plane at the elevation of the start.
  OdGePoint2d inPlane(const OdGePoint3d& world) const {
    const OdGePoint3d p = plane.toPlane(world);
    return OdGePoint2d(p.x, p.y);
  }
  // Puts the stored elevation back, giving the world position of the last vertex as it will be
  // drawn, which can differ from the point the user picked.
  OdGePoint3d lastInWorld() const { return plane.toWorld(OdGePoint3d(points.back().x, points.back().y, elevation)); }

  KyUcsPlane plane;
  std::vector<OdGePoint2d> points;
  std::vector<double> bulges;
  OdGeVector2d tangent = OdGeVector2d::kXAxis;
  double elevation = 0.0;
};

void addSegment(PlineState& s, const OdGePoint2d& end, bool arc, double fixedBulge, bool hasFixedBulge) {
  // Ends the open segment at the last vertex and makes end the new last vertex. A bulge is the
  // tangent of a quarter of the included angle, positive for counter-clockwise arcs.
  OdGePoint2d start = s.points.back();
  OdGeVector2d chord = end - start;
  double bulge = 0.0;
  if (arc) {
    // Without a fixed bulge, phi is the signed angle from the tangent to the chord, which is half
    // the included angle. Leaving (0,0) along (1,0) for (0,2) gives phi = pi/2 and bulge =
    // tan(pi/4) = 1, a half circle. A fixed bulge ignores the incoming tangent, so the arc may
    // meet the previous segment at a corner.
    double phi = hasFixedBulge ? 2.0 * std::atan(fixedBulge) : std::atan2(s.tangent.x * chord.y - s.tangent.y * chord.x,
                                                                         s.tangent.x * chord.x + s.tangent.y * chord.y);
    bulge = hasFixedBulge ? fixedBulge : std::tan(phi / 2.0);
    // The tangent at the end is the chord direction turned by the half included angle once more.
    double chordAngle = std::atan2(chord.y, chord.x);
    // In the half circle above the chord points at pi/2, and another pi/2 gives pi: the next
    // segment leaves along (-1,0). For a fixed bulge, 2 atan(bulge) is the same half angle.
    double endAngle = chordAngle + (hasFixedBulge ? 2.0 * std::atan(bulge) : phi);
    s.tangent = OdGeVector2d(std::cos(endAngle), std::sin(endAngle));
  } else {
    // A straight segment also sets the tangent, so an arc after it continues smoothly.
    s.tangent = chord.normal();
  }
  // Replaces the placeholder 0 of the former last vertex; the push below gives the new last vertex
  // its own placeholder.
  s.bulges.back() = bulge;
  s.points.push_back(end);
  s.bulges.push_back(0.0);
}

// Collects vertices in a PlineState and creates a single polyline at the end, so unlike LINE
// nothing reaches the drawing while points are still being asked for.
int cmdPline(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  kySetKeywords(e.io, {});
  OdGePoint3d start;
  int rc = e.io->GetPoint(kyPrompt(e.io, "Specify start point"), nullptr, nullptr, start);
  if (rc != kResultNormal) return rc;
  PlineState s(e.db);
  s.start(start);
  // hasBulge tells whether bulge was given for the coming segment; the number alone cannot, since
  // 0 is a valid bulge.
  bool arcMode = false, closed = false, hasBulge = false;
  double bulge = 0.0;
  OdGePoint3d last = start;
  for (;;) {
    if (arcMode)
      kySetKeywords(e.io, {"_Bulge", "Bulge", "_Close", "Close", "_Line", "Line", "_Undo", "Undo"});
    else
      kySetKeywords(e.io, {"_Arc", "Arc", "_Close", "Close", "_Undo", "Undo"});
    OdGePoint3d next;
    rc = e.io->GetPoint(kyPrompt(e.io, arcMode ? "Specify end point of arc" : "Specify next point"), nullptr, &last,
                        next);
    if (rc == kResultNormal) {
      addSegment(s, s.inPlane(next), arcMode, bulge, hasBulge);
      // A given bulge serves one segment only. If the user switches to Line before using it, the
      // next straight segment discards it.
      hasBulge = false;
      // Taken from the stored vertex rather than from next, so the following prompt starts where
      // the polyline really is after projection onto the plane.
      last = s.lastInWorld();
    } else if (rc == kResultKeyword && kyIsKeyword(e.io, "_Arc")) {
      arcMode = true;
    } else if (rc == kResultKeyword && kyIsKeyword(e.io, "_Line")) {
      arcMode = false;
    } else if (rc == kResultKeyword && kyIsKeyword(e.io, "_Bulge")) {
      // The number prompt runs without the PLINE keywords; the top of the loop sets them again.
      kySetKeywords(e.io, {});
      int brc = e.io->GetReal(kyPrompt(e.io, "Specify bulge of the next arc"), nullptr, bulge);
      // A cancel here leaves at once and the vertices so far are lost, while a cancel at the point
      // prompt still keeps the polyline.
      if (brc == kResultCancel) return brc;
      // Enter gives no bulge, so the next arc is again tangent to the previous segment.
      hasBulge = brc == kResultNormal;
    } else if (rc == kResultKeyword && kyIsKeyword(e.io, "_Undo")) {
      // The start point cannot be undone. The vertex that becomes last loses its bulge, because
      // the segment it described is gone.
      if (s.points.size() > 1) {
        s.points.pop_back();
        s.bulges.pop_back();
        s.bulges.back() = 0.0;
        last = s.lastInWorld();
      }
    } else if (rc == kResultKeyword && kyIsKeyword(e.io, "_Close")) {
      if (s.points.size() > 1) {
        // The closing arc is added as an ordinary segment back to the first vertex, just to
        // compute the bulge of the last one. The repeated vertex is then removed, as a closed
        // polyline draws that segment itself: A, B, C becomes A, B, C, A and then A, B, C with the
        // bulge on C. In line mode the last bulge is already 0, so closing is straight.
        if (arcMode) addSegment(s, s.points.front(), true, bulge, hasBulge);
        if (arcMode) {
          s.points.pop_back();
          s.bulges.pop_back();
        }
        closed = true;
      }
      // Close ends the command even with a single vertex, in which case no polyline is made.
      break;
    } else {
      break;
    }
  }
  kySetKeywords(e.io, {});
  if (s.points.size() < 2) return rc == kResultCancel ? kResultCancel : kResultNormal;
  OdSmartPtr<OdDbPolyline> pline = kyNew<OdDbPolyline>(e.db);
  for (unsigned i = 0; i < s.points.size(); ++i) pline->addVertexAt(i, s.points[i], s.bulges[i]);
  // The vertices are two-dimensional in the plane's coordinates, so the normal must come from the
  // same plane that converted them; together with the elevation it puts them back in the world.
  pline->setNormal(s.plane.normal);
  pline->setElevation(s.elevation);
  pline->setClosed(closed);
  kyAppend(e.db, pline.get());
  // A cancel at the point prompt is reported, although the polyline drawn so far has been stored.
  return rc == kResultCancel ? kResultCancel : kResultNormal;
}

int cmdPoint(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  kySetKeywords(e.io, {});
  OdGePoint3d p;
  int rc = e.io->GetPoint(kyPrompt(e.io, "Specify a point"), nullptr, nullptr, p);
  if (rc != kResultNormal) return rc;
  OdSmartPtr<OdDbPoint> point = kyNew<OdDbPoint>(e.db);
  point->setPosition(p);
  kyAppend(e.db, point.get());
  return kResultNormal;
}

// Height (Enter keeps TEXTSIZE) and rotation (Enter keeps 0) of a text.
int askHeightAndRotation(KyCommandEnv& e, const OdGePoint3d& at, double& height, double* rotation) {
  // Set before the prompt, as it is both the default shown and the value kept on Enter.
  height = e.db->getTEXTSIZE();
  int rc = e.io->GetDistance(e.io->BuildPromptDistance(CKyString(kyTr("Specify height")), &height), nullptr, &at,
                             height);
  if (rc == kResultCancel) return rc;
  // A zero or negative height is replaced by TEXTSIZE without asking again, so after anything but
  // a cancel the caller gets the typed height or that default.
  if (height <= 0.0) height = e.db->getTEXTSIZE();
  // Callers without a free rotation pass null and are spared the question.
  if (!rotation) return kResultNormal;
  double zero = 0.0;
  rc = e.io->GetOrientation(e.io->BuildPromptAngle(CKyString(kyTr("Specify rotation angle of text")), &zero),
                            nullptr, &at, *rotation);
  // On Enter nothing is assigned here, so the caller has to start its rotation at 0. Only a cancel
  // is passed on.
  return rc == kResultCancel ? rc : kResultNormal;
}

int cmdText(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  kySetKeywords(e.io, {});
  OdGePoint3d at;
  int rc = e.io->GetPoint(kyPrompt(e.io, "Specify start point of text"), nullptr, nullptr, at);
  if (rc != kResultNormal) return rc;
  double height = 0.0, rotation = 0.0;
  if (askHeightAndRotation(e, at, height, &rotation) == kResultCancel) return kResultCancel;
  CKyString text;
  rc = e.io->GetString(1, kyPrompt(e.io, "Enter text"), CKyString(), text);
  // Enter at the text prompt places no text and counts as a regular end.
  if (rc != kResultNormal) return rc == kResultKeyword ? kResultNormal : rc;
  OdSmartPtr<OdDbText> t = kyNew<OdDbText>(e.db);
  const KyUcsPlane plane(e.db);
  t->setNormal(plane.normal);
  t->setPosition(at);
  t->setHeight(height);
  // A text's rotation is measured from the axis that belongs to its normal, not from the UCS X
  // axis, so the typed angle is converted first.
  t->setRotation(plane.angle(rotation));
  t->setTextString(text.toOdString());
  kyAppend(e.db, t.get());
  return kResultNormal;
}

int cmdMText(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  kySetKeywords(e.io, {});
  OdGePoint3d at;
  int rc = e.io->GetPoint(kyPrompt(e.io, "Specify insertion point"), nullptr, nullptr, at);
  if (rc != kResultNormal) return rc;
  double height = 0.0;
  // No rotation is asked for; the text runs along the UCS X axis.
  if (askHeightAndRotation(e, at, height, nullptr) == kResultCancel) return kResultCancel;
  CKyString text;
  rc = e.io->GetString(1, kyPrompt(e.io, "Enter text"), CKyString(), text);
  if (rc != kResultNormal) return rc == kResultKeyword ? kResultNormal : rc;
  OdSmartPtr<OdDbMText> m = kyNew<OdDbMText>(e.db);
  const KyUcsPlane plane(e.db);
  m->setNormal(plane.normal);
  // MTEXT takes its direction as a vector, so no angle has to be converted as in cmdText.
  m->setDirection(plane.xAxis);
  m->setLocation(at);
  m->setTextHeight(height);
  m->setContents(text.toOdString());
  kyAppend(e.db, m.get());
  return kResultNormal;
}

// XLINE and RAY: a base point and a point the line runs through.
template <class T> int constructionLine(CKyCommandContext* ctx, const char* first) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  kySetKeywords(e.io, {});
  OdGePoint3d base, through;
  int rc = e.io->GetPoint(kyPrompt(e.io, first), nullptr, nullptr, base);
  if (rc != kResultNormal) return rc;
  for (;;) {
    rc = e.io->GetPoint(kyPrompt(e.io, "Specify through point"), nullptr, &base, through);
    if (rc != kResultNormal) return rc;
    // Two equal points give no direction, so the prompt repeats with the base point kept.
    if (!through.isEqualTo(base)) break;
    e.io->ShowMessage(CKyString(kyTr("The through point must differ from the base point.")));
  }
  OdSmartPtr<T> line = kyNew<T>(e.db);
  line->setBasePoint(base);
  // Only the direction to the through point is stored, not the distance, and setUnitDir expects a
  // vector of length 1.
  line->setUnitDir((through - base).normal());
  kyAppend(e.db, line.get());
  return kResultNormal;
}

int cmdXline(CKyCommandContext* ctx) { return constructionLine<OdDbXline>(ctx, "Specify a point"); }
int cmdRay(CKyCommandContext* ctx) { return constructionLine<OdDbRay>(ctx, "Specify start point"); }

// An attribute definition: tag, prompt, default value, start point and height; BLOCK then takes it
// into the block being defined.
int cmdAttDef(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  kySetKeywords(e.io, {});
  CKyString tag, prompt, value;
  int rc = e.io->GetString(0, kyPrompt(e.io, "Enter attribute tag name"), CKyString(), tag);
  if (rc != kResultNormal) return rc;
  // An attribute is found by its tag, so an empty one is refused before the other questions are
  // asked.
  if (tag.isEmpty()) {
    e.io->ShowMessage(CKyString(kyTr("The tag must not be empty.")));
    return kResultError;
  }
  rc = e.io->GetString(1, kyPrompt(e.io, "Enter attribute prompt"), CKyString(), prompt);
  // Prompt and default value are optional: Enter goes on, and only a cancel stops the command.
  if (rc == kResultCancel) return rc;
  rc = e.io->GetString(1, kyPrompt(e.io, "Enter default attribute value"), CKyString(), value);
  if (rc == kResultCancel) return rc;
  OdGePoint3d at;
  rc = e.io->GetPoint(kyPrompt(e.io, "Specify start point of text"), nullptr, nullptr, at);
  if (rc != kResultNormal) return rc;
  double height = 0.0;
  if (askHeightAndRotation(e, at, height, nullptr) == kResultCancel) return kResultCancel;
  OdSmartPtr<OdDbAttributeDefinition> def = kyNew<OdDbAttributeDefinition>(e.db);
  const KyUcsPlane plane(e.db);
  def->setNormal(plane.normal);
  // Zero is converted too, so that the text runs along the UCS X axis even where the axis
  // belonging to the normal points elsewhere.
  def->setRotation(plane.angle(0.0));
  def->setPosition(at);
  def->setHeight(height);
  // Tags are stored in upper case however they were typed.
  def->setTag(tag.qstring().toUpper().toStdWString().c_str());
  def->setPrompt(prompt.toOdString());
  def->setTextString(value.toOdString());
  kyAppend(e.db, def.get());
  return kResultNormal;
}

// A positive distance from a base point; Enter (kResultKeyword) and cancel are passed on.
int askPositive(KyCommandEnv& e, const CKyString& prompt, const OdGePoint3d* base, double& value) {
  for (;;) {
    // The value is known to be positive only when the result is normal, so callers must test the
    // result before using it.
    int rc = e.io->GetDistance(prompt, nullptr, base, value);
    if (rc != kResultNormal) return rc;
    if (value > 0.0) return rc;
    e.io->ShowMessage(CKyString(kyTr("The value must be positive.")));
  }
}

// Centre, an endpoint of one axis and the distance to the other: the longer one is the major axis.
int cmdEllipse(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  kySetKeywords(e.io, {});
  OdGePoint3d center, axisEnd;
  int rc = e.io->GetPoint(kyPrompt(e.io, "Specify center of ellipse"), nullptr, nullptr, center);
  if (rc != kResultNormal) return rc;
  const OdGeVector3d normal = KyUcsPlane(e.db).normal;
  OdGeVector3d axis;
  for (;;) {
    rc = e.io->GetPoint(kyPrompt(e.io, "Specify endpoint of axis"), nullptr, &center, axisEnd);
    if (rc != kResultNormal) return rc;
    // The axis lies in the UCS XY plane through the centre.
    axis = axisEnd - center;
    // Removes the part of the axis along the normal: with normal (0,0,1) an axis of (3,0,4)
    // becomes (3,0,0). An endpoint straight above the centre leaves no length and is asked for
    // again.
    axis -= normal * axis.dotProduct(normal);
    if (!axis.isZeroLength()) break;
    e.io->ShowMessage(CKyString(kyTr("The axis must not be of zero length.")));
  }
  double other = 0.0;
  rc = askPositive(e, kyPrompt(e.io, "Specify distance to other axis"), &center, other);
  if (rc != kResultNormal) return rc;
  OdGeVector3d major = axis;
  double ratio = other / axis.length();
  // An ellipse is stored with its major axis and a ratio of at most 1. An axis of (2,0,0) with
  // other = 5 gives 2.5, so the roles change: the major axis becomes (0,5,0), a quarter turn about
  // the normal, and the ratio 2/5 = 0.4.
  if (ratio > 1.0) {
    major = normal.crossProduct(axis).normal() * other;
    ratio = axis.length() / other;
  }
  OdSmartPtr<OdDbEllipse> ellipse = kyNew<OdDbEllipse>(e.db);
  // The ellipse is not in the drawing yet, so if the values are refused nothing has to be undone.
  if (ellipse->set(center, normal, major, ratio) != eOk) {
    e.io->ShowMessage(CKyString(kyTr("These points do not make an ellipse.")));
    return kResultError;
  }
  kyAppend(e.db, ellipse.get());
  return kResultNormal;
}

// A cubic through fit points, given until Enter.
int cmdSpline(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  kySetKeywords(e.io, {});
  OdGePoint3dArray points;
  OdGePoint3d p;
  int rc = e.io->GetPoint(kyPrompt(e.io, "Specify first point"), nullptr, nullptr, p);
  if (rc != kResultNormal) return rc;
  points.append(p);
  for (;;) {
    kySetKeywords(e.io, {"_Undo", "Undo"});
    rc = e.io->GetPoint(kyPrompt(e.io, points.size() < 2 ? "Specify next point" : "Specify next point or Enter to end"),
                        nullptr, &points.last(), p);
    kySetKeywords(e.io, {});
    if (rc == kResultNormal) {
      // Only a repeat of the last point is dropped; coming back to an earlier one, such as the
      // first, is allowed.
      if (p.isEqualTo(points.last())) {
        e.io->ShowMessage(CKyString(kyTr("The point repeats the last one and is ignored.")));
        continue;
      }
      points.append(p);
    } else if (rc == kResultKeyword && kyIsKeyword(e.io, "_Undo")) {
      // The first point stays, since the next prompt needs it as its base.
      if (points.size() > 1) points.removeLast();
    } else if (rc == kResultKeyword && points.size() >= 2) {
      break;
    } else if (rc == kResultKeyword) {
      e.io->ShowMessage(CKyString(kyTr("A spline needs at least two points.")));
    } else {
      // A cancel draws nothing, as the spline is only created after the loop.
      return rc;
    }
  }
  OdSmartPtr<OdDbSpline> spline = kyNew<OdDbSpline>(e.db);
  // Degree 3 with a fit tolerance of 0, so the curve passes through the points themselves; the
  // zero vectors impose no end tangents.
  spline->setFitData(points, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  kyAppend(e.db, spline.get());
  return kResultNormal;
}

// A raster image frame: its lower left corner, width and height along the UCS axes. The picture
// itself is not loaded; the frame is 100 pixels wide.
int cmdImage(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  kySetKeywords(e.io, {});
  OdGePoint3d corner;
  int rc = e.io->GetPoint(kyPrompt(e.io, "Specify insertion point"), nullptr, nullptr, corner);
  if (rc != kResultNormal) return rc;
  // These are starting values, not defaults: Enter at either prompt ends the command without an
  // image.
  double width = 1.0, height = 1.0;
  rc = askPositive(e, kyPrompt(e.io, "Specify width"), &corner, width);
  if (rc != kResultNormal) return rc;
  rc = askPositive(e, kyPrompt(e.io, "Specify height"), &corner, height);
  if (rc != kResultNormal) return rc;
  OdSmartPtr<OdDbRasterImage> image = kyNew<OdDbRasterImage>(e.db);
  // The height in pixels follows the shape of the frame, which keeps the pixels square: width 4
  // and height 2 give 100 by 50.
  image->setImageSize(OdGeVector2d(100.0, 100.0 * height / width));
  // The two vectors span the whole frame from its corner, so their lengths are its width and
  // height in drawing units.
  image->setOrientation(corner, e.db->getUCSXDIR().normal() * width, e.db->getUCSYDIR().normal() * height);
  kyAppend(e.db, image.get());
  return kResultNormal;
}

}  // namespace

// Pairs the names typed in the shell with the functions above, which are not visible outside this
// file; a new drawing command needs an entry here to be reached.
std::vector<OdSmartPtr<CKyShellCommand>> kyDrawCommands() {
  return {
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("LINE", cmdLine)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("CIRCLE", cmdCircle)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("ARC", cmdArc)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("PLINE", cmdPline)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("POINT", cmdPoint)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("TEXT", cmdText)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("MTEXT", cmdMText)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("XLINE", cmdXline)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("RAY", cmdRay)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("ELLIPSE", cmdEllipse)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("SPLINE", cmdSpline)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("IMAGE", cmdImage)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("ATTDEF", cmdAttDef)),
  };
}
