/*
 * Answers which entities of a block may lie in a box, and how far the block reaches, from one
 * R-tree per block. Reactor callbacks only mark slots as pending and list changed blocks; the
 * boxes are made in flush(), which query() and extents() run before they read the tree. Boxing a
 * block reference asks for the extents of its block, so one flush can build and flush further
 * indexes. A change inside a block travels the other way, through updateReferences(), to the
 * references that show it. The free functions at the end find the drawing's index by its database,
 * making it on first use.
 */
#include "KySpatialIndex.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "Gi/GiRecorder.h"
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

// Boxes are kept in single precision, rounded outwards, and grown by a small margin, so that a box
// never misses a point of its entity by a rounding.
typedef bg::model::point<float, 3, bg::cs::cartesian> FPoint;
typedef bg::model::box<FPoint> FBox;
typedef std::pair<FBox, OdUInt32> Value;
typedef bgi::rtree<Value, bgi::quadratic<16>> Tree;

// Coordinates beyond this are no box: such entities are looked at on every query.
constexpr double kLargest = 1.0e30;
constexpr double kMargin = 1.0e-9;
constexpr int kCurveSteps = 64;
constexpr double kFar = 1.0e7;

// The cast rounds to the nearest float, which may lie above v: 0.1 becomes 0.1000000015, so one
// step down is taken. up() mirrors this and would keep that same float. Both count on v being well
// inside the float range, which finiteBox() ensures.
float down(double v) {
  float f = static_cast<float>(v);
  return static_cast<double>(f) > v ? std::nextafter(f, -HUGE_VALF) : f;
}
float up(double v) {
  float f = static_cast<float>(v);
  return static_cast<double>(f) < v ? std::nextafter(f, HUGE_VALF) : f;
}

bool finiteBox(const OdGeExtents3d& e) {
  if (!e.isValidExtents()) return false;
  // Written as !(x < limit) rather than x >= limit, so that a NaN coordinate, for which each
  // comparison is false, is refused too.
  for (int k = 0; k < 3; ++k)
    if (!(std::fabs(e.minPoint()[k]) < kLargest) || !(std::fabs(e.maxPoint()[k]) < kLargest)) return false;
  return true;
}

// The extents grown by the margin, in single precision; false when they are no finite box.
bool toBox(const OdGeExtents3d& e, FBox& box) {
  if (!finiteBox(e)) return false;
  double lo[3] = {0.0, 0.0, 0.0}, hi[3] = {0.0, 0.0, 0.0};
  for (int k = 0; k < 3; ++k) {
    // The margin grows with the coordinates, as rounding errors do: 1e-9 at the origin, about 1e-6
    // at 1000.
    const double pad = kMargin * (1.0 + std::max(std::fabs(e.minPoint()[k]), std::fabs(e.maxPoint()[k])));
    lo[k] = e.minPoint()[k] - pad;
    hi[k] = e.maxPoint()[k] + pad;
  }
  box = FBox(FPoint(down(lo[0]), down(lo[1]), down(lo[2])), FPoint(up(hi[0]), up(hi[1]), up(hi[2])));
  return true;
}

// The way back from float to double is exact, but the result stays slightly larger than the
// entities' true extents because of the margin and the outward rounding in toBox().
OdGeExtents3d fromBox(const FBox& b) {
  return OdGeExtents3d(OdGePoint3d(b.min_corner().get<0>(), b.min_corner().get<1>(), b.min_corner().get<2>()),
                       OdGePoint3d(b.max_corner().get<0>(), b.max_corner().get<1>(), b.max_corner().get<2>()));
}

void arcPoints(const OdGePoint3d& c, double radius, const OdGeVector3d& normal, OdGeVector3d start, double sweep,
               OdGePoint3dArray& out) {
  // A quarter turn gives 0.25 * 64 = 16 steps and so 17 points, both ends included; a tiny sweep
  // still gets 2 steps. The sign of sweep matters only in the rotation below.
  const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / Oda2PI * kCurveSteps)));
  // start gives a direction only; its length is replaced by radius.
  start = start.normal() * radius;
  for (int i = 0; i <= steps; ++i) out.append(c + OdGeVector3d(start).rotateBy(sweep * i / steps, normal));
}

// Gives one chain for each primitive. A kind without a case here, or a line with too few points,
// gives an empty chain.
OdGePoint3dArray outline(const OdGiRecordedPrimitive& p) {
  typedef OdGiRecordedPrimitive::Kind Kind;
  OdGePoint3dArray chain;
  switch (p.kind) {
    case Kind::kPolyline:
      chain = p.points;
      break;
    case Kind::kPolygon:
      chain = p.points;
      // A polygon's points do not repeat the first one, so it is added to draw the closing edge.
      if (!chain.isEmpty()) chain.append(chain.first());
      break;
    case Kind::kCircle:
      arcPoints(p.center, p.radius, p.normal, odgeArbitraryXAxis(p.normal), Oda2PI, chain);
      break;
    case Kind::kCircularArc:
      arcPoints(p.center, p.radius, p.normal, p.startVector, p.sweepAngle, chain);
      break;
    case Kind::kText: {
      const OdGeVector3d along = p.direction * p.textWidth();
      // The text box is spanned from the first point by the text's width along its direction and
      // its height across it, then closed by a fifth point equal to the first.
      const OdGeVector3d up = p.normal.crossProduct(p.direction).normal() * p.height;
      chain = {p.points.isEmpty() ? OdGePoint3d() : p.points.first()};
      chain.append(chain[0] + along);
      chain.append(chain[0] + along + up);
      chain.append(chain[0] + up);
      chain.append(chain[0]);
      break;
    }
    case Kind::kXline:
    case Kind::kRay:
      if (p.points.size() < 2) break;
      // A ray starts at its own first point; an xline starts kFar behind it. Both end kFar ahead
      // in the direction of the second point.
      chain.append(p.kind == Kind::kRay ? p.points[0] : p.points[0] - (p.points[1] - p.points[0]).normal() * kFar);
      chain.append(p.points[0] + (p.points[1] - p.points[0]).normal() * kFar);
      break;
  }
  return chain;
}

class KyDrawingIndex;

// Hears of the drawing's changes for its index.
class KyIndexReactor : public OdDbDatabaseReactor {
public:
  // The index is held by a bare pointer that is set to null when the index is destroyed or the
  // drawing says goodbye, so each callback tests it before use.
  explicit KyIndexReactor(KyDrawingIndex* index) : m_index(index) {}
  void objectAppended(const OdDbDatabase*, const OdDbObject* obj) override;
  void objectUnAppended(const OdDbDatabase*, const OdDbObject* obj) override;
  void objectOpenedForModify(const OdDbDatabase*, const OdDbObject* obj) override;
  void objectModified(const OdDbDatabase*, const OdDbObject* obj) override;
  void objectErased(const OdDbDatabase*, const OdDbObject* obj, bool) override;
  void goodbye(const OdDbDatabase* db) override;
  KyDrawingIndex* m_index;
};

// The index of one block. Slots number the block's entities in the block's order (its list only
// grows), so candidates sort back into that order.
struct KyBlockIndex {
  // kNowhere is a slot in neither the tree nor the loose list: not boxed yet, or its entity could
  // not be opened. A pending slot keeps its old place until rebox() moves it.
  enum Where : OdUInt8 { kNowhere, kInTree, kLoose };
  struct Slot {
    OdDbObjectId id;
    FBox box;
    Where where = kNowhere;
    bool pending = false;
  };
  OdDbObjectId block;
  bool layout = false;     // a space: nothing depends on its extents
  bool flushing = false;   // its pending slots are being boxed (a reference cycle meets it so)
  bool changed = false;    // listed among the blocks whose references need new boxes
  // Indexed by slot number. Slots are not removed when an entity is erased, so an undo finds the
  // same slot again and the order holds.
  std::vector<Slot> slots;
  std::unordered_map<OdDbObjectId, OdUInt32> slotOf;
  Tree tree;
  std::vector<OdUInt32> loose;  // sorted: slots without a box, always candidates
  // Slots waiting for rebox(). Slot::pending tells membership, so that mark() lists a slot once
  // however often its entity changes.
  std::vector<OdUInt32> pending;

  OdUInt32 add(const OdDbObjectId& id) {
    const OdUInt32 slot = static_cast<OdUInt32>(slots.size());
    slots.push_back(Slot{id, FBox(), kNowhere, false});
    slotOf.emplace(id, slot);
    mark(slot);
    return slot;
  }
  void mark(OdUInt32 slot) {
    if (slots[slot].pending) return;
    slots[slot].pending = true;
    pending.push_back(slot);
  }
  // Tree removal looks for an equal box and slot, so s.box must still be the box that was
  // inserted: call this before storing a new one. The search in loose needs that list sorted.
  void takeOut(OdUInt32 slot) {
    Slot& s = slots[slot];
    if (s.where == kInTree) tree.remove(Value(s.box, slot));
    if (s.where == kLoose) loose.erase(std::lower_bound(loose.begin(), loose.end(), slot));
    s.where = kNowhere;
  }
  // The slot must be in neither container, which is why rebox() calls takeOut() first.
  void putLoose(OdUInt32 slot) {
    slots[slot].where = kLoose;
    loose.insert(std::lower_bound(loose.begin(), loose.end(), slot), slot);
  }
};

class KyDrawingIndex {
public:
  explicit KyDrawingIndex(OdDbDatabase* db) : m_db(db), m_reactor(new KyIndexReactor(this)) { db->addReactor(m_reactor); }
  // The database may hold the reactor longer than this index lives; clearing its pointer turns
  // later callbacks into no-ops.
  ~KyDrawingIndex() { m_reactor->m_index = nullptr; }

  void query(const OdDbObjectId& block, const OdGeExtents3d& box, std::vector<OdDbObjectId>& ids);
  OdGeExtents3d extents(const OdDbObjectId& block, bool& unbounded);

  // Reactor side: the object (or the entity that owns it) may have changed its box.
  void touch(const OdDbObject* obj, bool appended);
  void blockChanged(const OdDbObject* obj);

private:
  KyBlockIndex* indexOf(const OdDbObjectId& block);
  void flush(KyBlockIndex& index);
  void rebox(KyBlockIndex& index, OdUInt32 slot);
  bool boxOf(const OdDbEntity* entity, OdGeExtents3d& box);
  bool referenceBox(const OdDbBlockReference* ref, OdGeExtents3d& box);
  void addOwnBox(const OdDbEntity* entity, OdGeExtents3d& box);
  void noteChanged(KyBlockIndex& index);
  void updateReferences();

  OdDbDatabase* m_db;
  OdSmartPtr<KyIndexReactor> m_reactor;
  // Each index sits on its own allocation, so a KyBlockIndex reference held during a flush stays
  // good when boxing a reference adds further blocks to the map.
  std::unordered_map<OdDbObjectId, std::unique_ptr<KyBlockIndex>> m_blocks;
  std::vector<OdDbObjectId> m_changed;  // blocks whose references' boxes may have to grow
};

std::unordered_map<const OdDbDatabase*, std::unique_ptr<KyDrawingIndex>>& drawings() {
  static std::unordered_map<const OdDbDatabase*, std::unique_ptr<KyDrawingIndex>> all;
  return all;
}

// Makes the drawing's index, and with it the reactor, at the first question about any of its
// blocks. Null when the id has no database.
KyDrawingIndex* drawingOf(const OdDbObjectId& block) {
  OdDbDatabase* db = block.database();
  if (!db) return nullptr;
  std::unique_ptr<KyDrawingIndex>& index = drawings()[db];
  if (!index) index.reset(new KyDrawingIndex(db));
  return index.get();
}

void KyIndexReactor::objectAppended(const OdDbDatabase*, const OdDbObject* obj) {
  if (m_index) m_index->touch(obj, true);
}
// Only marks the slot. The next rebox() finds that the entity no longer opens and leaves it out.
void KyIndexReactor::objectUnAppended(const OdDbDatabase*, const OdDbObject* obj) {
  if (m_index) m_index->touch(obj, false);
}
// Marks the slot before anything has changed, so a query made while the entity is open finds it
// through the check for open entities in rebox().
void KyIndexReactor::objectOpenedForModify(const OdDbDatabase*, const OdDbObject* obj) {
  if (m_index) m_index->touch(obj, false);
}
void KyIndexReactor::objectModified(const OdDbDatabase*, const OdDbObject* obj) {
  if (!m_index) return;
  m_index->touch(obj, false);
  m_index->blockChanged(obj);
}
// Erasing and unerasing are treated alike, the flag being ignored: rebox() looks at whether the
// entity opens.
void KyIndexReactor::objectErased(const OdDbDatabase*, const OdDbObject* obj, bool) {
  if (m_index) m_index->touch(obj, false);
}
// Erasing the entry destroys the index with all its blocks, so a later drawing at the same address
// starts with a new one.
void KyIndexReactor::goodbye(const OdDbDatabase* db) {
  m_index = nullptr;
  drawings().erase(db);
}

// --- following the drawing ----------------------------------------------------------------------

void KyDrawingIndex::touch(const OdDbObject* obj, bool appended) {
  // Nothing needs to be followed until a block has been indexed, since indexOf() reads the block
  // as it then stands.
  if (m_blocks.empty() || !obj) return;
  OdDbObjectId id = obj->objectId();
  OdDbObjectId owner = obj->ownerId();
  OdDbObjectPtr keep;
  // Attributes, vertices and what else an entity owns change the box of that entity.
  for (int depth = 0; depth < 8 && !owner.isNull(); ++depth) {
    // Climbs from owner to owner until an indexed block is met. For a vertex, the first step meets
    // the polyline, which is no block, and the second finds the polyline's slot in its block. The
    // depth limit ends a chain of owners that does not.
    auto it = m_blocks.find(owner);
    if (it != m_blocks.end()) {
      KyBlockIndex& index = *it->second;
      auto slot = index.slotOf.find(id);
      if (slot != index.slotOf.end())
        index.mark(slot->second);
      else if (appended && depth == 0 && OdDbEntity::cast(obj).get())
        index.add(id);
      else
        return;
      noteChanged(index);
      return;
    }
    // Opened even if erased, since erasing an owner may report its parts as well.
    keep = owner.openObject(OdDb::kForRead, true);
    // An owner that is no entity, such as a block without an index or a dictionary, ends the
    // climb: no box here depends on it.
    if (!OdDbEntity::cast(keep.get()).get()) return;
    id = owner;
    owner = keep->ownerId();
  }
}

void KyDrawingIndex::blockChanged(const OdDbObject* obj) {
  // A block's own change (its origin) moves what its references show.
  auto it = m_blocks.find(obj->objectId());
  if (it != m_blocks.end() && OdDbBlockTableRecord::cast(obj).get()) noteChanged(*it->second);
}

void KyDrawingIndex::noteChanged(KyBlockIndex& index) {
  // The changed flag keeps a block from being listed twice before updateReferences() gets to it.
  if (index.layout || index.changed) return;
  index.changed = true;
  m_changed.push_back(index.block);
}

// Works off m_changed as it grows. If a line changes in block A, which is inserted in B, which is
// inserted in model space, touching A's references lists B, and touching B's references marks
// slots in model space, where it ends. Boxing a reference always indexes its block too, so the
// chain has no gap.
void KyDrawingIndex::updateReferences() {
  std::unordered_set<OdDbObjectId> done;
  while (!m_changed.empty()) {
    const OdDbObjectId blockId = m_changed.back();
    m_changed.pop_back();
    auto it = m_blocks.find(blockId);
    if (it != m_blocks.end()) it->second->changed = false;
    // Each block is handled once a run, which ends the loop when blocks refer to each other in a
    // circle.
    if (!done.insert(blockId).second) continue;
    OdDbBlockTableRecordPtr block = odOpen<OdDbBlockTableRecord>(blockId, OdDb::kForRead, true);
    if (block.isNull()) continue;
    OdDbObjectIdArray refs;
    block->getBlockReferenceIds(refs, true);
    for (const OdDbObjectId& ref : refs) {
      OdDbObjectPtr obj = ref.openObject(OdDb::kForRead, true);
      if (!obj.isNull()) touch(obj.get(), false);
    }
  }
}

// --- boxes ----------------------------------------------------------------------------------------

void KyDrawingIndex::addOwnBox(const OdDbEntity* entity, OdGeExtents3d& box) {
  OdGeExtents3d ext;
  if (entity->getGeomExtents(ext) == eOk) box.addExt(ext);
  // Snaps that need no cursor may lie off the geometry (the centre of an arc, a text's alignment point).
  const OdGePoint3d at = box.isValidExtents() ? box.minPoint() : OdGePoint3d();
  for (OdDb::OsnapMode mode : {OdDb::kOsModeCen, OdDb::kOsModeIns, OdDb::kOsModeNode}) {
    OdGePoint3dArray points;
    if (entity->getOsnapPoints(mode, 0, at, at, OdGeMatrix3d(), points) == eOk) box.addPoints(points);
  }
  // What the entity draws can reach beyond its reported extents, so the drawn outlines are added
  // as well.
  std::vector<OdGePoint3dArray> chains;
  KyDrawnChains(entity, chains);
  for (const OdGePoint3dArray& chain : chains) box.addPoints(chain);
}

// False means that no finite box holds the reference, because its block or one of its attributes
// has none; the slot then becomes loose.
bool KyDrawingIndex::referenceBox(const OdDbBlockReference* ref, OdGeExtents3d& box) {
  bool unbounded = false;
  OdGeExtents3d contents = ref->blockTableRecord().isNull() ? OdGeExtents3d() : extents(ref->blockTableRecord(), unbounded);
  if (unbounded) return false;
  if (contents.isValidExtents()) {
    // The box is transformed, not the contents, so a rotated reference gets a roomier box than it
    // needs: a unit square turned by 45 degrees becomes 1.41 wide.
    contents.transformBy(ref->blockTransform());
    box.addExt(contents);
  }
  // Added in any case, so a reference to an empty block still has a box and can be found at its
  // insertion point.
  box.addPoint(ref->position());
  for (OdDbObjectIteratorPtr it = ref->attributeIterator(); !it->done(); it->step()) {
    OdDbEntityPtr attr = it->entity();
    if (attr.isNull()) continue;
    OdGeExtents3d part;
    if (!boxOf(attr, part)) return false;
    box.addExt(part);
  }
  return true;
}

bool KyDrawingIndex::boxOf(const OdDbEntity* entity, OdGeExtents3d& box) {
  box = OdGeExtents3d();
  if (const OdDbBlockReference* ref = OdDbBlockReference::cast(entity).get()) {
    if (!referenceBox(ref, box)) return false;
  } else {
    OdGeExtents3d ext;
    // Without extents an entity may reach anywhere (an infinite line).
    if (entity->getGeomExtents(ext) != eOk) return false;
    addOwnBox(entity, box);
  }
  return finiteBox(box);
}

void KyDrawingIndex::rebox(KyBlockIndex& index, OdUInt32 slot) {
  // Has to come first: it needs the old box to find the entry in the tree, and it leaves the slot
  // nowhere if the entity turns out to be gone.
  index.takeOut(slot);
  KyBlockIndex::Slot& s = index.slots[slot];
  OdDbEntityPtr entity = odOpen<OdDbEntity>(s.id);
  if (entity.isNull()) return;  // erased, or taken out by undo
  // Changed while open: its box is known only once it is closed; until then it is always looked at.
  if (entity->openMode() == OdDb::kForWrite && entity->isModified()) {
    index.putLoose(slot);
    // flush() has already emptied the pending list, so this mark waits for the next flush and does
    // not loop within this one.
    index.mark(slot);
    return;
  }
  OdGeExtents3d ext;
  FBox box;
  if (!boxOf(entity, ext) || !toBox(ext, box)) {
    index.putLoose(slot);
    return;
  }
  // Indexed afresh rather than through s, which would dangle if an append during the boxing had
  // made slots grow.
  index.slots[slot].box = box;
  index.slots[slot].where = KyBlockIndex::kInTree;
  index.tree.insert(Value(box, slot));
}

KyBlockIndex* KyDrawingIndex::indexOf(const OdDbObjectId& blockId) {
  auto it = m_blocks.find(blockId);
  if (it != m_blocks.end()) return it->second.get();
  OdDbBlockTableRecordPtr block = odOpen<OdDbBlockTableRecord>(blockId);
  if (block.isNull()) return nullptr;
  std::unique_ptr<KyBlockIndex> index(new KyBlockIndex);
  index->block = blockId;
  index->layout = block->isLayout();
  // The false arguments keep erased entities in the walk, so each has a slot in block order if it
  // is brought back by undo.
  for (OdDbObjectIteratorPtr e = block->newIterator(true, false); !e->done(); e->step(true, false))
    index->add(e->objectId());
  return m_blocks.emplace(blockId, std::move(index)).first->second.get();
}

void KyDrawingIndex::flush(KyBlockIndex& index) {
  // Comes before the test for pending slots, because it may mark slots in this very index.
  if (!m_changed.empty()) updateReferences();
  if (index.flushing || index.pending.empty()) return;
  index.flushing = true;
  std::vector<OdUInt32> work;
  // Takes the list over and clears the flags before boxing, so that a slot marked again meanwhile
  // is queued for the next flush.
  work.swap(index.pending);
  for (OdUInt32 slot : work) index.slots[slot].pending = false;
  try {
    for (OdUInt32 slot : work) rebox(index, slot);
  } catch (...) {
    // Left set, the flag would make each later flush return at once and extents() report the block
    // as unbounded.
    index.flushing = false;
    throw;
  }
  index.flushing = false;
}

void KyDrawingIndex::query(const OdDbObjectId& blockId, const OdGeExtents3d& box, std::vector<OdDbObjectId>& ids) {
  ids.clear();
  KyBlockIndex* index = indexOf(blockId);
  if (!index) return;
  flush(*index);
  // Loose slots are always candidates. With 2 and 7 loose and 5 and 0 found in the tree, sorting
  // gives 0, 2, 5, 7, the block's order. An invalid box adds nothing to the loose ones, which are
  // sorted already.
  std::vector<OdUInt32> slots(index->loose);
  FBox region;
  if (toBox(box, region)) {
    std::vector<Value> found;
    index->tree.query(bgi::intersects(region), std::back_inserter(found));
    for (const Value& v : found) slots.push_back(v.second);
    std::sort(slots.begin(), slots.end());
  }
  ids.reserve(slots.size());
  for (OdUInt32 slot : slots) ids.push_back(index->slots[slot].id);
}

OdGeExtents3d KyDrawingIndex::extents(const OdDbObjectId& blockId, bool& unbounded) {
  KyBlockIndex* index = indexOf(blockId);
  if (!index) {
    unbounded = false;
    return OdGeExtents3d();
  }
  // A block met again while its own boxes are made holds a reference to itself: no box bounds it.
  if (index->flushing) {
    unbounded = true;
    return OdGeExtents3d();
  }
  flush(*index);
  // An entity open with changes is loose too, so it makes the block unbounded until it has been
  // closed and boxed again.
  unbounded = !index->loose.empty();
  return index->tree.empty() ? OdGeExtents3d() : fromBox(index->tree.bounds());
}

OdGeExtents3d regionOf(const OdDbObjectId& block, const OdGeMatrix3d& toView, double x0, double y0, double x1,
                       double y1) {
  const OdGeExtents3d bounds = KyIndexedExtents(block);
  if (!bounds.isValidExtents()) return OdGeExtents3d();
  // Written so that a reversed or NaN rectangle also falls back to the whole of the block.
  if (!(x0 <= x1) || !(y0 <= y1)) return bounds;
  OdGeMatrix3d fromView;
  if (!toView.inverse(fromView, 1e-12)) return bounds;
  // The block's bounds in the view frame give the range of depth. The rectangle is drawn out
  // through that range, and its 8 corners are taken back to block coordinates.
  OdGeExtents3d depth = bounds;
  depth.transformBy(toView);
  OdGeExtents3d region;
  for (double x : {x0, x1})
    for (double y : {y0, y1})
      for (double z : {depth.minPoint().z, depth.maxPoint().z}) region.addPoint(fromView * OdGePoint3d(x, y, z));
  if (!finiteBox(region)) return bounds;
  OdGePoint3d lo = region.minPoint(), hi = region.maxPoint();
  for (int k = 0; k < 3; ++k) {
    // Cuts the region to the bounds on each axis: 0 to 10 against 4 to 20 leaves 4 to 10, while 0
    // to 3 leaves nothing and gives an invalid box. Loose entities are not part of the bounds, yet
    // KyEntitiesNear() returns them for an invalid box too.
    lo[k] = std::max(lo[k], bounds.minPoint()[k]);
    hi[k] = std::min(hi[k], bounds.maxPoint()[k]);
    if (lo[k] > hi[k]) return OdGeExtents3d();
  }
  OdGeExtents3d clipped;
  clipped.set(lo, hi);
  return clipped;
}

}  // namespace

void KyEntitiesNear(const OdDbObjectId& block, const OdGeExtents3d& box, std::vector<OdDbObjectId>& ids) {
  ids.clear();
  KyDrawingIndex* index = drawingOf(block);
  if (index) index->query(block, box, ids);
}

OdGeExtents3d KyIndexedExtents(const OdDbObjectId& block, bool* unbounded) {
  bool loose = false;
  KyDrawingIndex* index = drawingOf(block);
  OdGeExtents3d ext = index ? index->extents(block, loose) : OdGeExtents3d();
  if (unbounded) *unbounded = loose;
  return ext;
}

OdGeExtents3d KyPickRegion(const OdDbObjectId& block, const OdGePoint3d& point, const OdGeVector3d& viewDir,
                           double tolerance) {
  // A negative or NaN tolerance reaches nothing.
  if (!(tolerance >= 0.0)) return OdGeExtents3d();
  if (viewDir.isZeroLength()) {
    // Measured in space: a ball about the point.
    const OdGeExtents3d bounds = KyIndexedExtents(block);
    // The ball is taken as the cube around it, and the cube is returned whole if it touches the
    // bounds at all.
    OdGeExtents3d ball(point - OdGeVector3d(tolerance, tolerance, tolerance),
                       point + OdGeVector3d(tolerance, tolerance, tolerance));
    return bounds.intersects(ball, OdGeTol(0.0)) ? ball : OdGeExtents3d();
  }
  // In a frame whose z runs along the view, the pick reaches a square about the point.
  const OdGeMatrix3d toView = OdGeMatrix3d::worldToPlane(viewDir.normal());
  // In that frame a point at (3, 4) with tolerance 0.5 becomes the rectangle 2.5 to 3.5 by 3.5 to
  // 4.5, and regionOf() supplies the depth.
  const OdGePoint3d p = toView * point;
  return regionOf(block, toView, p.x - tolerance, p.y - tolerance, p.x + tolerance, p.y + tolerance);
}

OdGeExtents3d KyViewRegion(const OdDbObjectId& block, const OdGeMatrix3d& toView, double x0, double y0, double x1,
                           double y1) {
  return regionOf(block, toView, x0, y0, x1, y1);
}

void KyDrawnChains(const OdDbEntity* entity, std::vector<OdGePoint3dArray>& chains) {
  chains.clear();
  if (!entity) return;
  OdGiRecorder recorder;
  recorder.draw(entity);
  // One chain for each recorded primitive, in drawing order; some may be empty, so callers must
  // allow for that.
  for (const OdGiRecordedPrimitive& prim : recorder.primitives()) chains.push_back(outline(prim));
}
