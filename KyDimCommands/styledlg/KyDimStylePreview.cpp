/*
 * Builds a throwaway drawing that shows what a dimension style looks like. The style records are
 * copied out of the source drawing by wblock, and a reactor listening during that copy notes which
 * new record belongs to which kind. The sample lines, circle and dimensions are then drawn in
 * model space with those copies, in coordinates multiplied by one unit derived from the styles'
 * text sizes, and the view is zoomed to them. The order matters: the copies must be known before
 * the samples ask for them, and the samples must exist before the view is fitted.
 */
#include "KyDimStylePreview.h"
#include "AbstractViewPE.h"
#include "DbAlignedDimension.h"
#include "DbAuditInfo.h"
#include "Db2LineAngularDimension.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbDiametricDimension.h"
#include "DbDimStyleTableRecord.h"
#include "DbFcf.h"
#include "DbIdMapping.h"
#include "DbLeader.h"
#include "DbLine.h"
#include "DbOrdinateDimension.h"
#include "DbRadialDimension.h"
#include "DbRotatedDimension.h"
#include "DbViewportTable.h"
#include "DbViewportTableRecord.h"
#include "KySystemServices.h"
#include "OdError.h"
#include "RxDictionary.h"
#include "RxEvent.h"
#include <algorithm>

namespace {

typedef std::map<int, OdDbObjectId> KindMap;

// Collects, while the records are copied, the copy of each kind's record.
class CloneReactor : public OdStaticRxObject<OdRxEventReactor> {
public:
  explicit CloneReactor(const KindMap& sourceMap) : m_sourceMap(sourceMap) {}
  // The mapping from source to copy is read at the end of the copy, when the ids are paired. Each
  // pair starts with the source id alone, and compute fills in the copy; a kind whose record has
  // no mapping stays out of m_cloneMap, which create treats as failure.
  void endDeepClone(OdDbIdMapping& idMap) override {
    for (const auto& entry : m_sourceMap) {
      OdDbIdPair pair(entry.second);
      if (idMap.compute(pair)) m_cloneMap.insert({entry.first, pair.value()});
    }
  }
  KindMap m_sourceMap;
  KindMap m_cloneMap;
};

// Registers the reactor with the global event object for one copy, and always takes it off again.
class EventRegistration {
public:
  // Uses the event object from the system registry and falls back to odrxEvent() when the registry
  // entry is missing or of another class.
  explicit EventRegistration(OdRxEventReactor* reactor) : m_reactor(reactor) {
    m_event = OdRxEvent::cast(odrxSysRegistry()->getAt(ODRX_EVENT_OBJ).get());
    if (m_event.isNull()) m_event = odrxEvent();
    m_event->addReactor(m_reactor);
  }
  // The reactor lives on the caller's stack, so it must be off the global event object before it
  // is destroyed, even when the copy throws.
  ~EventRegistration() { m_event->removeReactor(m_reactor); }

private:
  OdRxEventPtr m_event;
  OdRxEventReactor* m_reactor;
};

// The colour of the sample geometry.
OdCmColor sampleColor() {
  OdCmColor c;
  c.setRGB(154, 102, 50);
  return c;
}

// What the samples of one preview need: where they go, the unit, the copies by kind, the kind asked.
struct SampleContext {
  // The pointers and the map reference are borrowed, so the context must not outlive the space
  // opened for writing or the reactor that holds the copies.
  OdDbDatabase* db;
  OdDbBlockTableRecord* space;
  double u;
  const KindMap& clones;
  int kind;

  OdGePoint3d at(double x, double y) const { return OdGePoint3d(x * u, y * u, 0.0); }
  // The copy a sample of kind own takes: its own kind, or for the whole style its own kind when
  // the map holds it and the whole style otherwise.
  OdDbObjectId styleFor(int own) const {
    // The at() calls need their entry to exist: a single kind must be in the map itself, and for
    // the whole style any kind without its own copy relies on the kAll entry.
    if (kind != CKyDimStylePreview::kAll) return clones.at(own);
    auto it = clones.find(own);
    return it != clones.end() ? it->second : clones.at(CKyDimStylePreview::kAll);
  }
};

void addLine(const SampleContext& c, const OdGePoint3d& from, const OdGePoint3d& to) {
  OdDbLinePtr line = OdDbLine::createObject();
  // The database defaults come first because they set the entity's colour too and would overwrite
  // the sample colour.
  line->setDatabaseDefaults(c.db, true);
  line->setStartPoint(from);
  line->setEndPoint(to);
  line->setColor(sampleColor(), true);
  c.space->appendOdDbEntity(line.get());
}

void addCircle(const SampleContext& c) {
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setDatabaseDefaults(c.db, true);
  circle->setCenter(c.at(3, 3));
  circle->setRadius(2.0 * c.u);
  circle->setColor(sampleColor(), true);
  c.space->appendOdDbEntity(circle.get());
}

// A sample's fixed text, formatted from the variables the dimension has at that moment.
void setSampleText(OdDbDimension* dim, double value) {
  OdString text;
  dim->formatMeasurement(text, value, OdString());
  // The text is set explicitly, so the dimension shows this chosen value and not the length
  // measured between its scaled points.
  dim->setDimensionText(text);
}

// Text first: formatted from the drawing's current variables, then the style; style first: the
// other way round.
enum class Order { kTextFirst, kStyleFirst };

// Appending comes last, once text and style are both set. The order of those two decides which
// variables format the number, so changing it changes the text a sample shows.
void finishDimension(const SampleContext& c, OdDbDimension* dim, double value, const OdDbObjectId& style, Order order) {
  if (order == Order::kTextFirst) setSampleText(dim, value);
  dim->setDimstyleData(style);
  if (order == Order::kStyleFirst) setSampleText(dim, value);
  c.space->appendOdDbEntity(dim);
}

void addAligned(const SampleContext& c, const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& line,
                double value) {
  OdDbAlignedDimensionPtr dim = OdDbAlignedDimension::createObject();
  dim->setDatabaseDefaults(c.db, true);
  dim->setXLine1Point(p1);
  dim->setXLine2Point(p2);
  dim->setDimLinePoint(line);
  finishDimension(c, dim.get(), value, c.styleFor(CKyDimStylePreview::kLinear), Order::kTextFirst);
}

void addRotated(const SampleContext& c) {
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
  dim->setDatabaseDefaults(c.db, true);
  dim->setXLine1Point(c.at(0, 8));
  dim->setXLine2Point(c.at(12, 8));
  dim->setDimLinePoint(c.at(8, 9));
  finishDimension(c, dim.get(), 12.0, c.styleFor(CKyDimStylePreview::kLinear), Order::kTextFirst);
}

void addAngular(const SampleContext& c) {
  OdDb2LineAngularDimensionPtr dim = OdDb2LineAngularDimension::createObject();
  dim->setDatabaseDefaults(c.db, true);
  dim->setXLine1Start(c.at(2, 8));
  dim->setXLine1End(c.at(12, 8));
  dim->setXLine2Start(c.at(6, 0));
  dim->setXLine2End(c.at(12, 8));
  dim->setArcPoint(c.at(5, 6));
  // The two lines meet at (12, 8) with an angle of atan(8 / 6), about 53.13 degrees; the value
  // given for the text is in radians and comes to about 53.00 degrees.
  finishDimension(c, dim.get(), 0.9250245035569946, c.styleFor(CKyDimStylePreview::kAngular), Order::kTextFirst);
}

void addDiametric(const SampleContext& c) {
  OdDbDiametricDimensionPtr dim = OdDbDiametricDimension::createObject();
  dim->setDatabaseDefaults(c.db, true);
  const OdGePoint3d centre = c.at(3, 3);
  // The offset of sqrt(2) units in x and y puts the chord point 2 units from the centre, on the
  // sample circle. The far point is its mirror image through the centre: (4.41, 1.59) becomes
  // (1.59, 4.41).
  const OdGePoint3d chord(centre.x + 1.4142135623730951 * c.u, centre.y - 1.414213562373095 * c.u, 0.0);
  dim->setChordPoint(chord);
  dim->setFarChordPoint(OdGePoint3d(2.0 * centre.x - chord.x, 2.0 * centre.y - chord.y, 0.0));
  dim->setTextPosition(OdGePoint3d(chord.x - c.u, chord.y - c.u, 0.0));
  finishDimension(c, dim.get(), 1.8, c.styleFor(CKyDimStylePreview::kDiameter), Order::kStyleFirst);
}

void addRadial(const SampleContext& c) {
  OdDbRadialDimensionPtr dim = OdDbRadialDimension::createObject();
  dim->setDatabaseDefaults(c.db, true);
  dim->setCenter(c.at(3, 3));
  // The chord point is 2 units left of the centre, which matches the radius that addCircle draws.
  dim->setChordPoint(c.at(1, 3));
  dim->setTextPosition(c.at(-2, 2));
  finishDimension(c, dim.get(), 0.9, c.styleFor(CKyDimStylePreview::kRadius), Order::kTextFirst);
}

void addOrdinate(const SampleContext& c, bool xAxis, const OdGePoint3d& leaderEnd) {
  OdDbOrdinateDimensionPtr dim = OdDbOrdinateDimension::createObject();
  dim->setDatabaseDefaults(c.db, true);
  dim->setDefiningPoint(c.at(3, 3));
  if (xAxis) dim->useXAxis();
  dim->setLeaderEndPoint(leaderEnd);
  if (!xAxis) dim->useYAxis();
  finishDimension(c, dim.get(), 1.35, c.styleFor(CKyDimStylePreview::kOrdinate), Order::kStyleFirst);
}

void addLeaderWithFrame(const SampleContext& c) {
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  leader->setDatabaseDefaults(c.db, true);
  leader->appendVertex(c.at(3, 3));
  leader->appendVertex(c.at(3, 6));
  leader->appendVertex(c.at(5, 7));
  c.space->appendOdDbEntity(leader.get());
  OdDbFcfPtr frame = OdDbFcf::createObject();
  frame->setText(OdString(L"Tol"));
  frame->setLocation(c.at(5, 7));
  // The frame gets its id by being appended to the space, and attachAnnotation needs that id, so
  // the leader is linked last.
  const OdDbObjectId frameId = c.space->appendOdDbEntity(frame.get());
  leader->attachAnnotation(frameId);
}

// The four lines close the outline (0, 0), (0, 8), (12, 8), (6, 0), and the circle sits inside it;
// they are drawn for every kind. For the whole style the circle carries the radius sample and no
// diameter sample, so the two do not crowd each other.
void addSamples(const SampleContext& c) {
  const int k = c.kind;
  addLine(c, c.at(0, 8), c.at(12, 8));
  addLine(c, c.at(0, 0), c.at(0, 8));
  addLine(c, c.at(0, 0), c.at(6, 0));
  addLine(c, c.at(6, 0), c.at(12, 8));
  if (k == CKyDimStylePreview::kLinear || k == CKyDimStylePreview::kAll)
    addAligned(c, c.at(6, 0), c.at(12, 8), c.at(8, 0), 4.5);
  if (k == CKyDimStylePreview::kAll) addAligned(c, c.at(0, 0), c.at(6, 0), c.at(0, -1), 2.7);
  if (k == CKyDimStylePreview::kLinear) addRotated(c);
  if (k == CKyDimStylePreview::kAngular || k == CKyDimStylePreview::kAll) addAngular(c);
  addCircle(c);
  if (k == CKyDimStylePreview::kDiameter) addDiametric(c);
  if (k == CKyDimStylePreview::kRadius || k == CKyDimStylePreview::kAll) addRadial(c);
  if (k == CKyDimStylePreview::kOrdinate) {
    addOrdinate(c, true, c.at(3, 7));
    addOrdinate(c, false, c.at(7, 2));
  }
  if (k == CKyDimStylePreview::kLeader) addLeaderWithFrame(c);
}

// The copy of the whole style, audited, becomes the preview's current dimension style.
void makeCurrentStyle(OdDbDatabase* preview, const OdDbObjectId& copy) {
  {
    // The inner scope closes the record after the silent audit has repaired it, before the drawing
    // takes the style as current.
    OdDbObjectPtr record = copy.safeOpenObject(OdDb::kForWrite);
    OdDbAuditInfo info;
    info.setFixErrors(true);
    info.setPrintDest(OdAuditInfo::kSilent);
    record->audit(&info);
  }
  preview->setDimstyle(copy);
}

// One viewport, filling the window, looking down on the samples, zoomed to them.
void fitView(OdDbDatabase* preview) {
  OdDbViewportTablePtr table = OdDbViewportTable::cast(preview->getViewportTableId().openObject().get());
  if (table.isNull()) return;
  const OdDbObjectId activeId = table->getActiveViewportId();
  OdDbViewportTableRecordPtr active = OdDbViewportTableRecord::cast(activeId.openObject(OdDb::kForWrite).get());
  if (active.isNull()) return;
  // One full-window view is wanted, so the other viewport records are erased and the active one is
  // kept.
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step()) {
    if (it->getRecordId() == activeId) continue;
    OdDbObjectPtr other = it->getRecordId().openObject(OdDb::kForWrite);
    if (!other.isNull()) other->erase(true);
  }
  // Read before the corners change, because width and height are scaled by the share of the window
  // the viewport had. Example: a viewport across half the window and 10 wide becomes 20 wide
  // across the whole window.
  const OdGePoint2d centre = active->centerPoint();
  const double height = active->height(), width = active->width();
  const OdGePoint2d lo = active->lowerLeftCorner(), hi = active->upperRightCorner();
  active->setCenterPoint(centre);
  active->setWidth(width / (hi.x - lo.x));
  active->setHeight(height / (hi.y - lo.y));
  active->setLowerLeftCorner(OdGePoint2d(0.0, 0.0));
  active->setUpperRightCorner(OdGePoint2d(1.0, 1.0));
  OdAbstractViewPEPtr view = OdAbstractViewPE::cast(active.get());
  // The view looks along the Z axis at the origin. The size of 100 by 100 is a starting value that
  // zoomExtents replaces when the extents can be found.
  view->setView(active.get(), OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, 100.0, 100.0, false,
                OdGeVector2d::kIdentity);
  view->setUcs(active.get(), OdDb::kTopView, nullptr);
  try {
    OdGeBoundBlock3d extents;
    view->viewExtents(active.get(), extents);
    view->zoomExtents(active.get(), &extents, 1.02);
  } catch (const OdError&) {
    // The view set above stays.
  }
}

}  // namespace

// The two maxima are taken separately and may come from different records: text heights 2.5 and
// 3.5 with scales 2 and 1 give 2 * 2 * 3.5 = 14. Entries that do not open as dimension styles are
// skipped.
double CKyDimStylePreview::unitOf(const KindMap& map) {
  double largestText = 0.0, largestScale = 0.0;
  for (const auto& entry : map) {
    OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::cast(entry.second.openObject().get());
    if (record.isNull()) continue;
    largestText = std::max(largestText, record->dimtxt());
    largestScale = std::max(largestScale, record->dimscale());
  }
  const double factor = largestScale != 0.0 ? largestScale : 1.0;
  // Sizes no drawing could hold would put the samples out of reach: they are drawn at the largest
  // unit that keeps them within it, their texts still as large as the style makes them.
  return std::min(factor * 2.0 * largestText, kLargestUnit);
}

OdDbDatabasePtr CKyDimStylePreview::create(KindMap map, int kind) {
  if (map.empty()) return GetKySystemServices()->GetHostAppServices()->createDatabase(true, 0);
  OdDbDatabasePtr source(map.begin()->second.database());
  if (source.isNull()) return OdDbDatabasePtr();

  // Declared outside the scope of the registration, so it outlives it and its copies can still be
  // read after the reactor is taken off.
  CloneReactor reactor(map);
  OdDbDatabasePtr preview;
  {
    EventRegistration registration(&reactor);
    OdDbObjectIdArray ids;
    for (const auto& entry : map) ids.append(entry.second);
    try {
      preview = source->wblock(ids, OdGePoint3d::kOrigin);
    } catch (const OdError&) {
      preview.release();
    }
  }
  if (preview.isNull()) return OdDbDatabasePtr();
  preview->disableUndoRecording(true);

  // Checked before any sample is drawn, since styleFor looks the copies up without a test of its
  // own.
  for (const auto& entry : map) {
    auto copy = reactor.m_cloneMap.find(entry.first);
    if (copy == reactor.m_cloneMap.end() || copy->second.isNull()) return OdDbDatabasePtr();
  }
  auto whole = reactor.m_cloneMap.find(kAll);
  if (whole != reactor.m_cloneMap.end()) makeCurrentStyle(preview.get(), whole->second);

  {
    // The scope closes model space, and with it the samples' owner, before fitView measures the
    // extents.
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(preview->getModelSpaceId().openObject(OdDb::kForWrite).get());
    preview->setCurrentLayout(space->getLayoutId());
    const SampleContext context{preview.get(), space.get(), unitOf(map), reactor.m_cloneMap, kind};
    try {
      addSamples(context);
    } catch (const OdError&) {
      // A style whose sizes the samples cannot be drawn with shows no preview, as one that cannot
      // be copied.
      return OdDbDatabasePtr();
    }
  }
  fitView(preview.get());
  // The samples associate with nothing, and neither do dimensions added to the preview later.
  preview->setDIMASSOC(0);
  return preview;
}
