// Tracker bases of the host.
#include "KyTracker.h"
#include "DbEntity.h"
#include "Gi/GiRecorder.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KyBasePointTracker.h"
#include "KyDimRailTracker.h"
#include "KyVertexTracker.h"
#include "KyView.h"

ODRX_DEFINE_MEMBERS(CKyEdInputTracker, OdRxObject)

CKyTrackerContext::CKyTrackerContext(CKyDocument* document, CKyView* view, OdGiWorldDraw* draw)
    : m_document(document), m_view(view), m_draw(draw) {}

CKyInputPointManager* CKyTrackerContext::GetInputPointManager() const {
  return m_document ? m_document->GetInputPointManager() : nullptr;
}

// Does nothing without an entity or a drawing target. The last two arguments have no effect here.
void CKyTrackerContext::DrawEntity(const OdDbEntity* entity, bool, int) {
  if (!entity || !m_draw) return;
  // A recorder is handed the entity itself, while any other target receives the graphics the
  // entity draws through worldDraw.
  if (OdGiRecorder* recorder = dynamic_cast<OdGiRecorder*>(m_draw)) {
    recorder->draw(entity);
    return;
  }
  entity->worldDraw(m_draw);
}

// The base versions do nothing and answer false or empty, so a derived tracker supplies only the
// behavior it needs.
CKyTracker::CKyTracker() = default;
CKyTracker::~CKyTracker() = default;
void CKyTracker::Update(CKyTrackerContext*, CKyHitTestInfo*) {}
void CKyTracker::DrawTracker(CKyTrackerContext*, const CKyHitTestInfo*) const {}
void CKyTracker::DrawGGTracker(CKyTrackerContext*, const CKyHitTestInfo*) const {}
bool CKyTracker::CheckRegenAbort() const { return false; }
CKyString CKyTracker::GetName() const { return CKyString(); }
bool CKyTracker::IsEager() const { return false; }
bool CKyTracker::DoAction(int) { return false; }
void CKyTracker::OnMainSelectionSetChanged() {}

CKyEdInputTracker::CKyEdInputTracker() = default;
CKyEdInputTracker::~CKyEdInputTracker() = default;
void CKyEdInputTracker::setValue(const OdGePoint3d&) {}
// The final point takes the same route as the interim ones, so code in setValue handles both.
void CKyEdInputTracker::setValueFinal(const OdGePoint3d& value) { setValue(value); }
// Draws nothing yet reports success.
bool CKyEdInputTracker::subWorldDraw(OdGiWorldDraw*) const { return true; }
// Compares pointers with the active document. When no document is active, a null argument
// therefore counts as suitable.
bool CKyEdInputTracker::IsSuitableForContext(CKyDocument* document) const { return document == GetKyDocument(); }
CKyDocument* CKyEdInputTracker::GetKyDocument() const { return ACTIVE_DOCUMENT(); }

// The plane follows the current UCS of the active document. Without a document, the default plane
// stands in, so callers always get a plane to work with.
OdGePlane CKyEdInputTracker::GetWorkingPlane() const {
  CKyDocument* doc = GetKyDocument();
  return doc ? doc->GetInputPointManager()->GetUcsPlane() : OdGePlane();
}

// --- host markers and rails -------------------------------------------------------------------------

namespace {

// Half the size of a point marker, in pixels.
constexpr double kMarkerPixels = 5.0;

// Converting from pixels at each draw keeps markers the same size on screen whatever the zoom.
// Without a view the default scale is used. The context must not be null, which the DrawTracker
// methods check before calling.
double markerHalfSize(const CKyTrackerContext* context) {
  const CKyView* view = context->GetView();
  return view ? view->PixelsToUnits(kMarkerPixels) : kMarkerPixels / CKyView::kDefaultPixelsPerUnit;
}

// Here h is half the side, so a center of 10,10 with h 2 gives corners from 8,8 to 12,12. The
// offsets lie in the world XY plane and keep the center's Z.
void drawSquare(CKyTrackerContext* context, const OdGePoint3d& c, double h) {
  const OdGePoint3d corners[5] = {c + OdGeVector3d(-h, -h, 0), c + OdGeVector3d(h, -h, 0), c + OdGeVector3d(h, h, 0),
                                  c + OdGeVector3d(-h, h, 0), c + OdGeVector3d(-h, -h, 0)};
  context->GetWorldDraw()->geometry().polyline(5, corners);
}

// The arms are two separate polylines; a single one through all four points would add a stroke
// joining the end of one arm to the start of the other.
void drawCross(CKyTrackerContext* context, const OdGePoint3d& c, double h) {
  const OdGePoint3d horizontal[2] = {c + OdGeVector3d(-h, 0, 0), c + OdGeVector3d(h, 0, 0)};
  const OdGePoint3d vertical[2] = {c + OdGeVector3d(0, -h, 0), c + OdGeVector3d(0, h, 0)};
  context->GetWorldDraw()->geometry().polyline(2, horizontal);
  context->GetWorldDraw()->geometry().polyline(2, vertical);
}

// Drops null ids only; the order and any duplicates stay as given.
OdDbObjectIdArray withoutNullIds(const OdDbObjectIdArray& ids) {
  OdDbObjectIdArray kept;
  for (const OdDbObjectId& id : ids)
    if (!id.isNull()) kept.append(id);
  return kept;
}

}  // namespace

CKyDimRailTracker::CKyDimRailTracker() = default;

CKyDimRailTracker::CKyDimRailTracker(const OdDbDimensionPtr& dimension, const OdDbObjectIdArray& entities, bool flag) {
  SetDimension(dimension, entities, flag);
}

// Unlike the other constructor this one bypasses SetDimension, so the entity list starts empty.
CKyDimRailTracker::CKyDimRailTracker(const OdDbDimensionPtr& dimension, bool textInsideHorizontal)
    : m_dimension(dimension), m_textInsideHorizontal(textInsideHorizontal) {}

CKyDimRailTracker::~CKyDimRailTracker() = default;

// Replaces the whole entity list instead of adding to it. The last cursor point, the update count
// and the horizontal text choice carry over from the previous dimension.
void CKyDimRailTracker::SetDimension(const OdDbDimensionPtr& dimension, const OdDbObjectIdArray& entities, bool flag) {
  m_dimension = dimension;
  m_entities = withoutNullIds(entities);
  m_flag = flag;
}

void CKyDimRailTracker::Update(CKyTrackerContext* context, CKyHitTestInfo*) {
  CKyInputPointManager* ipm = context ? context->GetInputPointManager() : nullptr;
  // Without a context or an input point manager, the last known cursor point is kept, but the
  // update is still counted below.
  if (ipm) m_lastCursor = ipm->GetCursorPoint();
  ++m_updates;
}

// The rail tracker shows nothing of its own; its work is to hold the dimension, the entities and
// the cursor point.
void CKyDimRailTracker::DrawTracker(CKyTrackerContext*, const CKyHitTestInfo*) const {}
void CKyDimRailTracker::DrawGGTracker(CKyTrackerContext*, const CKyHitTestInfo*) const {}
CKyString CKyDimRailTracker::GetName() const { return CKyString("DimRail"); }

CKyVertexTracker::CKyVertexTracker() = default;
// Keeps its own copy of the point, so the caller's may go away. The default constructor leaves the
// pointer empty, which means there is no vertex to mark.
CKyVertexTracker::CKyVertexTracker(const OdGePoint3d& point) : m_point(std::make_unique<OdGePoint3d>(point)) {}
CKyVertexTracker::~CKyVertexTracker() = default;

void CKyVertexTracker::DrawTracker(CKyTrackerContext* context, const CKyHitTestInfo*) const {
  // These tests must come first, since the helpers below use the context and its world draw
  // without checking them.
  if (!m_point || !context || !context->CanDraw()) return;
  drawSquare(context, *m_point, markerHalfSize(context));
}

CKyString CKyVertexTracker::GetName() const { return CKyString("Vertex"); }

// The base point is held by value and is therefore always present, so drawing needs no test for a
// missing point as the vertex tracker does.
CKyBasePointTracker::CKyBasePointTracker(const OdGePoint3d& basePoint) : m_basePoint(basePoint) {}
CKyBasePointTracker::~CKyBasePointTracker() = default;

void CKyBasePointTracker::DrawTracker(CKyTrackerContext* context, const CKyHitTestInfo*) const {
  if (!context || !context->CanDraw()) return;
  // A cross sets the base point apart from the square used for vertices, at the same half size.
  drawCross(context, m_basePoint, markerHalfSize(context));
}

CKyString CKyBasePointTracker::GetName() const { return CKyString("BasePoint"); }
