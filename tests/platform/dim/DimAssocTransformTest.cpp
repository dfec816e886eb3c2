// What an association record keeps when an edit transforms its object: the association matrix of
// MOVE, ROTATE, SCALE and MIRROR, each of the object alone, with part of its geometry, with all of
// it and of the geometry alone, for each kind of associated object. A point whose geometry went
// with it keeps its reference, at its new place; any other loses it, and a record left with none
// goes. After every edit each reference's point is its object's point and lies on the geometry it
// names, so a later edit of that geometry moves no point away from where it is; undo brings the
// record back as it was. Geometry transformed alone leaves a dimension whose every point lies on it
// where the same transform of geometry and dimension together leaves it; a leader or multileader
// moves only its arrowheads, an ordinate keeps its origin.
#include "Db2LineAngularDimension.h"
#include "DbAlignedDimension.h"
#include "DbArc.h"
#include "DbArcDimension.h"
#include "DbCircle.h"
#include "DbLeader.h"
#include "DbLine.h"
#include "DbMLeader.h"
#include "DbMText.h"
#include "DbOrdinateDimension.h"
#include "DbRadialDimension.h"
#include "DbRadialDimensionLarge.h"
#include "DbRotatedDimension.h"
#include "DimAssocTestUtil.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePlane.h"
#include <cmath>
#include <functional>
#include <string>

using namespace assoctest;

namespace {

const double kPi = 3.14159265358979323846;
const OdGeTol kTol(1e-9);

enum class Kind { kLinear, kAligned, kRadial, kJogged, kAngular, kArcLength, kOrdinate, kLeader, kMultiLeader };
const Kind kKinds[] = {Kind::kLinear,    Kind::kAligned,  Kind::kRadial, Kind::kJogged,     Kind::kAngular,
                       Kind::kArcLength, Kind::kOrdinate, Kind::kLeader, Kind::kMultiLeader};
// What the edit selects besides, or instead of, the object.
enum class Selection { kObjectAlone, kWithPartOfItsGeometry, kWithAllOfItsGeometry, kGeometryAlone };

struct Edit {
  const char* name;
  OdGeMatrix3d xform;
};

const Edit kEdits[] = {
    {"MOVE", OdGeMatrix3d::translation(OdGeVector3d(2, 1, 0))},
    {"ROTATE", OdGeMatrix3d::rotation(kPi / 6, OdGeVector3d::kZAxis, OdGePoint3d(3, 4, 0))},
    {"SCALE", OdGeMatrix3d::scaling(2.0, OdGePoint3d(1, 1, 0))},
    {"MIRROR", OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(-2, 0, 0), OdGeVector3d::kXAxis))},
};

// One slot of a record: the geometry it names and the snap.
struct Slot {
  int slot;
  int geometry;  // index into the drawing's geometry
  OdDb::OsnapMode mode;
};

// Lines A (0,0)-(0,6), B (10,0)-(10,6) and D (10,0)-(16,6), a circle C about (30,3) of radius 2, a
// quarter arc E about (30,15) of radius 4, and one associated object of the kind.
class Drawing {
public:
  explicit Drawing(Kind kind) : m_kind(kind) {
    m_geometry = {line({0, 0, 0}, {0, 6, 0}), line({10, 0, 0}, {10, 6, 0}), line({10, 0, 0}, {16, 6, 0}),
                  circle({30, 3, 0}, 2), arc({30, 15, 0}, 4, 0.0, kPi / 2)};
    switch (kind) {
      case Kind::kLinear: {
        OdDbRotatedDimensionPtr d = newDim<OdDbRotatedDimension>();
        d->setXLine1Point(OdGePoint3d(0, 0, 0));
        d->setXLine2Point(OdGePoint3d(10, 0, 0));
        d->setDimLinePoint(OdGePoint3d(5, -3, 0));
        append(d, {{0, kA, OdDb::kOsModeEnd}, {1, kB, OdDb::kOsModeEnd}});
        break;
      }
      case Kind::kAligned: {
        OdDbAlignedDimensionPtr d = newDim<OdDbAlignedDimension>();
        d->setXLine1Point(OdGePoint3d(0, 6, 0));
        d->setXLine2Point(OdGePoint3d(16, 6, 0));
        d->setDimLinePoint(OdGePoint3d(8, 9, 0));
        append(d, {{0, kA, OdDb::kOsModeEnd}, {1, kD, OdDb::kOsModeEnd}});
        break;
      }
      case Kind::kRadial: {
        OdDbRadialDimensionPtr d = newDim<OdDbRadialDimension>();
        d->setCenter(OdGePoint3d(30, 3, 0));
        d->setChordPoint(OdGePoint3d(32, 3, 0));
        append(d, {{1, kC, OdDb::kOsModeCen}});
        break;
      }
      case Kind::kJogged: {
        OdDbRadialDimensionLargePtr d = newDim<OdDbRadialDimensionLarge>();
        d->setCenter(OdGePoint3d(30, 3, 0));
        d->setChordPoint(OdGePoint3d(32, 3, 0));
        d->setOverrideCenter(OdGePoint3d(36, 8, 0));
        d->setJogPoint(OdGePoint3d(34, 5, 0));
        append(d, {{1, kC, OdDb::kOsModeCen}});
        break;
      }
      case Kind::kArcLength: {
        OdDbArcDimensionPtr d = newDim<OdDbArcDimension>();
        d->setCenterPoint(OdGePoint3d(30, 15, 0));
        d->setXLine1Point(OdGePoint3d(34, 15, 0));
        d->setXLine2Point(OdGePoint3d(30, 19, 0));
        d->setArcPoint(OdGePoint3d(34, 19, 0));
        append(d, {{0, kE, OdDb::kOsModeEnd}, {1, kE, OdDb::kOsModeEnd}, {2, kE, OdDb::kOsModeCen}});
        break;
      }
      case Kind::kAngular: {
        OdDb2LineAngularDimensionPtr d = newDim<OdDb2LineAngularDimension>();
        d->setXLine1Start(OdGePoint3d(0, 0, 0));
        d->setXLine1End(OdGePoint3d(0, 6, 0));
        d->setXLine2Start(OdGePoint3d(10, 0, 0));
        d->setXLine2End(OdGePoint3d(16, 6, 0));
        d->setArcPoint(OdGePoint3d(4, 2, 0));
        append(d, {{0, kA, OdDb::kOsModeStart}, {1, kA, OdDb::kOsModeEnd}, {2, kD, OdDb::kOsModeStart},
                   {3, kD, OdDb::kOsModeEnd}});
        break;
      }
      case Kind::kOrdinate: {
        OdDbOrdinateDimensionPtr d = newDim<OdDbOrdinateDimension>();
        d->setOrigin(OdGePoint3d(0, 0, 0));
        d->setDefiningPoint(OdGePoint3d(10, 6, 0));
        d->setLeaderEndPoint(OdGePoint3d(14, 9, 0));
        append(d, {{1, kB, OdDb::kOsModeEnd}});
        break;
      }
      case Kind::kLeader: {
        OdDbLeaderPtr l = OdDbLeader::createObject();
        l->setDatabaseDefaults(db);
        l->appendVertex(OdGePoint3d(0, 6, 0));
        l->appendVertex(OdGePoint3d(4, 9, 0));
        append(l, {{0, kA, OdDb::kOsModeEnd}});
        break;
      }
      case Kind::kMultiLeader: {
        OdDbMLeaderPtr ml = OdDbMLeader::createObject();
        ml->setDatabaseDefaults(db);
        OdDbMTextPtr text = OdDbMText::createObject();
        text->setTextHeight(0.18);
        text->setContents(L"Note");
        text->setLocation(OdGePoint3d(5, 10, 0));
        ml->setMText(text.get());
        int line = 0;
        ml->addLeaderLine(OdGePoint3d(0, 6, 0), line);
        ml->addLeaderLine(OdGePoint3d(10, 6, 0), line);
        ml->updateLayout();
        append(ml, {{0, kA, OdDb::kOsModeEnd}, {1, kB, OdDb::kOsModeEnd}});
        openAs<OdDbDimAssoc>(m_record, OdDb::kForWrite)->setAssocFlag(3);  // lines 0 and 1
        break;
      }
    }
  }

  OdDbDatabasePtr db = OdDbDatabase::createObject();

  // The geometry the object's slots name, in slot order, without repeats.
  std::vector<int> namedGeometry() const {
    std::vector<int> named;
    for (const Slot& s : m_slots)
      if (std::find(named.begin(), named.end(), s.geometry) == named.end()) named.push_back(s.geometry);
    return named;
  }
  OdDbObjectIdArray selection(Selection which) const {
    OdDbObjectIdArray ids;
    const std::vector<int> named = namedGeometry();
    if (which != Selection::kGeometryAlone) ids.append(m_object);
    if (which == Selection::kWithPartOfItsGeometry) ids.append(m_geometry[static_cast<size_t>(named.front())]);
    if (which == Selection::kWithAllOfItsGeometry || which == Selection::kGeometryAlone)
      for (int g : named) ids.append(m_geometry[static_cast<size_t>(g)]);
    return ids;
  }
  // As an edit command transforms its selection: declared as the transformation set.
  void transform(const OdDbObjectIdArray& ids, const OdGeMatrix3d& xform) {
    OdDbTransformationScope scope(db, ids, xform);
    for (const OdDbObjectId& id : ids) ASSERT_EQ(openAs<OdDbEntity>(id, OdDb::kForWrite)->transformBy(xform), eOk);
  }

  const std::vector<Slot>& slots() const { return m_slots; }
  OdDbObjectId geometryOf(const Slot& s) const { return m_geometry[static_cast<size_t>(s.geometry)]; }
  OdDbObjectId object() const { return m_object; }

  // The record under the object's key; null once it has gone.
  OdDbDimAssocPtr record() const {
    OdDbObjectPtr object = m_object.openObject();
    if (object->extensionDictionary().isNull()) return OdDbDimAssocPtr();
    OdDbDictionaryPtr dict = openAs<OdDbDictionary>(object->extensionDictionary());
    return OdDbDimAssoc::cast(dict->getAt(L"ACAD_DIMASSOC").openObject().get());
  }
  // Where the object has the point of the slot.
  OdGePoint3d pointOf(const Slot& s) const {
    OdDbObjectPtr object = m_object.openObject();
    if (OdDbDimensionPtr d = OdDbDimension::cast(object.get())) return d->assocPoint(s.slot);
    if (OdDbLeaderPtr l = OdDbLeader::cast(object.get())) return l->vertexAt(0);
    OdGePoint3d arrow;
    OdDbMLeader::cast(object.get())->getFirstVertex(s.slot, arrow);
    return arrow;
  }
  // The snap the slot names, on its geometry as it is now.
  bool lieOnTheirGeometry(const Slot& s, const OdGePoint3d& p) const {
    OdDbObjectPtr g = geometryOf(s).openObject();
    if (s.mode == OdDb::kOsModeCen) {
      if (OdDbArcPtr a = OdDbArc::cast(g.get())) return a->center().isEqualTo(p, kTol);
      return OdDbCircle::cast(g.get())->center().isEqualTo(p, kTol);
    }
    OdDbCurvePtr curve = OdDbCurve::cast(g.get());
    OdGePoint3d start, end;
    return curve->getStartPoint(start) == eOk && curve->getEndPoint(end) == eOk &&
           (start.isEqualTo(p, kTol) || end.isEqualTo(p, kTol));
  }
  Kind kind() const { return m_kind; }

private:
  enum { kA = 0, kB = 1, kD = 2, kC = 3, kE = 4 };

  OdDbObjectId line(const OdGePoint3d& s, const OdGePoint3d& e) {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(s);
    l->setEndPoint(e);
    return appendToModelSpace(db, l);
  }
  OdDbObjectId circle(const OdGePoint3d& c, double r) {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(c);
    circle->setRadius(r);
    return appendToModelSpace(db, circle);
  }
  OdDbObjectId arc(const OdGePoint3d& c, double r, double start, double end) {
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(c);
    arc->setRadius(r);
    arc->setStartAngle(start);
    arc->setEndAngle(end);
    return appendToModelSpace(db, arc);
  }
  template <class T> OdSmartPtr<T> newDim() {
    OdSmartPtr<T> d = T::createObject();
    d->setDatabaseDefaults(db);
    return d;
  }
  void append(OdDbEntity* entity, std::vector<Slot> slots) {
    m_object = appendToModelSpace(db, entity);
    m_slots = slots;
    SlotRefs refs;
    for (const Slot& s : slots) refs.push_back({s.slot, snapRef(s.mode, pathOf({geometryOf(s)}), pointOf(s))});
    m_record = associate(m_object, refs);
  }

  Kind m_kind;
  std::vector<OdDbObjectId> m_geometry;
  std::vector<Slot> m_slots;
  OdDbObjectId m_object, m_record;
};

// What the record says of each slot, to compare before and after an undo.
struct RecordState {
  bool exists = false;
  OdInt32 flags = 0;
  std::vector<std::pair<bool, OdGePoint3d>> refs;
  std::vector<OdGePoint3d> points;
  std::vector<bool> geometryReacts;

  static RecordState of(const Drawing& d) {
    RecordState s;
    OdDbDimAssocPtr record = d.record();
    s.exists = !record.isNull();
    if (s.exists) s.flags = record->assocFlag();
    for (const Slot& slot : d.slots()) {
      OdDbOsnapPointRefPtr ref = s.exists ? record->pointRef(slot.slot) : OdDbOsnapPointRefPtr();
      const bool names = !ref.isNull() && ref->namesObject();
      s.refs.push_back({names, names ? ref->point() : OdGePoint3d()});
      s.points.push_back(d.pointOf(slot));
      s.geometryReacts.push_back(s.exists && d.geometryOf(slot).openObject()->hasPersistentReactor(record->objectId()));
    }
    return s;
  }
  bool operator==(const RecordState& o) const {
    if (exists != o.exists || flags != o.flags || geometryReacts != o.geometryReacts) return false;
    for (size_t i = 0; i < refs.size(); ++i)
      if (refs[i].first != o.refs[i].first || !refs[i].second.isEqualTo(o.refs[i].second) ||
          !points[i].isEqualTo(o.points[i]))
        return false;
    return true;
  }
};

struct Case {
  Kind kind;
  Selection selection;
  const Edit* edit;
  bool objectFirst;
};

std::string nameOf(const ::testing::TestParamInfo<Case>& info) {
  static const char* const kinds[] = {"Linear",    "Aligned",  "Radial", "Jogged",     "Angular",
                                      "ArcLength", "Ordinate", "Leader", "MultiLeader"};
  static const char* const selections[] = {"Alone", "WithPartOfItsGeometry", "WithAllOfItsGeometry",
                                           "GeometryAlone"};
  const Case& c = info.param;
  return std::string(c.edit->name) + "_" + kinds[static_cast<int>(c.kind)] + "_" +
         selections[static_cast<int>(c.selection)] + (c.objectFirst ? "" : "_GeometryFirst");
}

std::vector<Case> matrix() {
  std::vector<Case> cases;
  for (const Edit& edit : kEdits)
    for (Kind kind : kKinds)
      for (Selection s : {Selection::kObjectAlone, Selection::kWithPartOfItsGeometry, Selection::kWithAllOfItsGeometry,
                          Selection::kGeometryAlone}) {
        // Part of the geometry only where the object names more than one piece.
        if (s == Selection::kWithPartOfItsGeometry && Drawing(kind).namedGeometry().size() < 2) continue;
        for (bool objectFirst : {true, false}) {
          if (!objectFirst && (s == Selection::kObjectAlone || s == Selection::kGeometryAlone)) continue;
          cases.push_back({kind, s, &edit, objectFirst});
        }
      }
  return cases;
}

class DimAssocTransform : public ::testing::TestWithParam<Case> {};

TEST_P(DimAssocTransform, EveryPointKeepsTheGeometryThatWentWithItAndNoOther) {
  const Case& c = GetParam();
  Drawing d(c.kind);
  OdDbObjectIdArray ids = d.selection(c.selection);
  if (!c.objectFirst) ids.reverse();
  const OdDbObjectIdArray moved = ids;
  auto wentWith = [&](const Slot& s) {
    return c.selection == Selection::kGeometryAlone || moved.contains(d.geometryOf(s));
  };
  const RecordState before = RecordState::of(d);

  d.db->startUndoRecord();
  d.transform(ids, c.edit->xform);
  OdDbDimAssocPtr record = d.record();
  bool anyKept = false;
  for (const Slot& s : d.slots()) anyKept = anyKept || wentWith(s);
  ASSERT_EQ(!record.isNull(), anyKept);
  for (const Slot& s : d.slots()) {
    SCOPED_TRACE(s.slot);
    const OdDbOsnapPointRefPtr ref = anyKept ? record->pointRef(s.slot) : OdDbOsnapPointRefPtr();
    const bool kept = !ref.isNull() && ref->namesObject();
    EXPECT_EQ(kept, wentWith(s));
    if (anyKept) EXPECT_EQ((record->assocFlag() >> s.slot) & 1, kept ? 1 : 0);
    if (!kept) continue;
    EXPECT_TRUE(ref->point().isEqualTo(d.pointOf(s), kTol));
    EXPECT_TRUE(d.lieOnTheirGeometry(s, d.pointOf(s)));
    // The record reacts to the geometry its slots still name, and to no other.
  }
  if (anyKept)
    for (const Slot& s : d.slots())
      EXPECT_EQ(d.geometryOf(s).openObject()->hasPersistentReactor(record->objectId()),
                !record->pointRef(s.slot).isNull());
  record.release();

  d.db->undo();
  EXPECT_TRUE(RecordState::of(d) == before);

  // A later edit of the geometry alone moves each point that kept its reference with it, and no other.
  d.transform(ids, c.edit->xform);
  std::vector<OdGePoint3d> was;
  for (const Slot& s : d.slots()) was.push_back(d.pointOf(s));
  const OdGeVector3d shift(0, 5, 0);
  OdDbObjectIdArray geometry;
  for (int g : d.namedGeometry()) geometry.append(d.geometryOf(Slot{0, g, OdDb::kOsModeEnd}));
  d.transform(geometry, OdGeMatrix3d::translation(shift));
  for (size_t i = 0; i < d.slots().size(); ++i) {
    const Slot& s = d.slots()[i];
    SCOPED_TRACE(s.slot);
    EXPECT_TRUE(d.pointOf(s).isEqualTo(was[i] + (wentWith(s) ? shift : OdGeVector3d()), kTol));
  }
}

INSTANTIATE_TEST_SUITE_P(Edits, DimAssocTransform, ::testing::ValuesIn(matrix()), nameOf);

// Where a dimension stands, as its block draws it: the corners of each piece.
std::vector<OdGePoint3d> drawn(const Drawing& d) {
  std::vector<OdGePoint3d> corners;
  OdRxObjectPtrArray pieces;
  EXPECT_EQ(openAs<OdDbDimension>(d.object())->explode(pieces), eOk);
  for (const OdRxObjectPtr& piece : pieces) {
    OdGeExtents3d e;
    if (OdDbEntity::cast(piece.get())->getGeomExtents(e) != eOk) continue;
    corners.push_back(e.minPoint());
    corners.push_back(e.maxPoint());
  }
  return corners;
}

void expectSamePoints(const std::vector<OdGePoint3d>& a, const std::vector<OdGePoint3d>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i].isEqualTo(b[i], kTol)) << i;
}

struct AloneCase {
  Kind kind;
  const Edit* edit;
};

class DimAssocTransformOfTheGeometryAlone : public ::testing::TestWithParam<AloneCase> {};

TEST_P(DimAssocTransformOfTheGeometryAlone, LeavesTheObjectWhereTransformingItWithItsGeometryLeavesIt) {
  const AloneCase& c = GetParam();
  // The first of the geometry to change decides, in either order.
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "geometry in reverse order" : "geometry in order");
    Drawing alone(c.kind), together(c.kind), before(c.kind);
    OdDbObjectIdArray geometry = alone.selection(Selection::kGeometryAlone);
    if (reversed) geometry.reverse();
    const OdInt32 flags = alone.record()->assocFlag();
    alone.transform(geometry, c.edit->xform);
    together.transform(together.selection(Selection::kWithAllOfItsGeometry), c.edit->xform);
    ASSERT_FALSE(alone.record().isNull());
    EXPECT_EQ(alone.record()->assocFlag(), flags);
    for (const Slot& s : alone.slots()) EXPECT_TRUE(alone.pointOf(s).isEqualTo(together.pointOf(s), kTol)) << s.slot;
    switch (c.kind) {
      case Kind::kOrdinate: {
        // Its origin is no geometry's: it stays, and the leader keeps its offset from the feature.
        OdDbOrdinateDimensionPtr was = openAs<OdDbOrdinateDimension>(before.object());
        OdDbOrdinateDimensionPtr now = openAs<OdDbOrdinateDimension>(alone.object());
        EXPECT_TRUE(now->origin().isEqualTo(was->origin(), kTol));
        EXPECT_TRUE((now->leaderEndPoint() - now->definingPoint())
                        .isEqualTo(was->leaderEndPoint() - was->definingPoint(), kTol));
        break;
      }
      case Kind::kLeader: {
        OdDbLeaderPtr was = openAs<OdDbLeader>(before.object()), now = openAs<OdDbLeader>(alone.object());
        for (int i = 1; i < now->numVertices(); ++i) EXPECT_TRUE(now->vertexAt(i).isEqualTo(was->vertexAt(i), kTol));
        break;
      }
      case Kind::kMultiLeader: {
        OdGePoint3d was, now;
        ASSERT_EQ(openAs<OdDbMLeader>(before.object())->getTextLocation(was), eOk);
        ASSERT_EQ(openAs<OdDbMLeader>(alone.object())->getTextLocation(now), eOk);
        EXPECT_TRUE(now.isEqualTo(was, kTol));
        break;
      }
      default:
        expectSamePoints(drawn(alone), drawn(together));
        EXPECT_NEAR(openAs<OdDbDimension>(alone.object())->measurement(),
                    openAs<OdDbDimension>(together.object())->measurement(), 1e-9);
        break;
    }
  }
}

std::vector<AloneCase> aloneCases() {
  std::vector<AloneCase> cases;
  for (const Edit& edit : kEdits)
    for (Kind kind : kKinds) cases.push_back({kind, &edit});
  return cases;
}

std::string aloneNameOf(const ::testing::TestParamInfo<AloneCase>& info) {
  return nameOf(::testing::TestParamInfo<Case>(
      Case{info.param.kind, Selection::kGeometryAlone, info.param.edit, true}, info.index));
}

INSTANTIATE_TEST_SUITE_P(Edits, DimAssocTransformOfTheGeometryAlone, ::testing::ValuesIn(aloneCases()),
                         aloneNameOf);

}  // namespace
