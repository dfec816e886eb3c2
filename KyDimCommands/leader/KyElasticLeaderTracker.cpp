/*
 * Feeds cursor positions straight into the leader being built. The leader needs its first vertex
 * before setValue does anything; after that a call appends a vertex, later calls move it, and
 * releaseLock between picks makes the next call append again. Drawing shows the leader as it
 * stands, then the inner tracker.
 */
#include "KyElasticLeaderTracker.h"
#include "KyAnnotation.h"
#include "KyDimGeomUtils.h"
#include "DbAnnotativeObjectPE.h"
#include "DbDatabase.h"
#include "Ge/GeTol.h"

CKyElasticLeaderTracker::CKyElasticLeaderTracker(CKyEdInputTracker* inner, CKyDocument*, OdSmartPtr<OdDbLeader> leader,
                                                 OdSmartPtr<OdDbDatabase>, int firstACSegment, int secondACSegment)
    : m_leader(leader), m_inputTracker(inner), m_firstACSegment(firstACSegment), m_secondACSegment(secondACSegment) {
  // Called from the constructor, this runs the version of this class, not an override in a derived
  // one.
  applyAnnotationScale();
}

CKyElasticLeaderTracker::~CKyElasticLeaderTracker() { m_leader.release(); }

double CKyElasticLeaderTracker::angleStep(int code) {
  switch (code) {
    case kNoConstraint: return 0.0;
    case k15: return Oda::kPi / 12.0;
    case k30: return Oda::kPi / 6.0;
    case k45: return Oda::kPi / 4.0;
    case k90: return Oda::kPi / 2.0;
    default: return Oda::kPi;  // horizontal, and any code the settings do not name
  }
}

// With one vertex, the first call has placed = 1, snaps from vertex 0 and appends; the next has n
// = 2 but placed = 1 still, so the first segment's code keeps applying. After releaseLock placed
// is 2 and the second code takes over from vertex 1.
void CKyElasticLeaderTracker::setValue(const OdGePoint3d& point) {
  if (m_leader.isNull() || m_leader->numVertices() < 1) return;
  const int n = m_leader->numVertices();
  // The vertex this call places: the held one, or the one it appends. Its segment from the vertex
  // before it decides the constraint, in both states alike.
  const int placed = m_lock ? n - 1 : n;
  OdGePoint3d target = point;
  if (placed == 1)
    target = convertVertex(point, m_leader->vertexAt(0), m_firstACSegment);
  else if (placed == 2)
    target = convertVertex(point, m_leader->vertexAt(1), m_secondACSegment);
  if (m_lock) {
    m_leader->upgradeOpen();
    m_leader->setVertexAt(n - 1, target);
    return;
  }
  // Compares the snapped point, not the raw cursor, to avoid a zero-length segment. The lock stays
  // off, so the next call tries again.
  if (m_leader->vertexAt(n - 1).isEqualTo(target, OdGeContext::gTol)) return;
  m_leader->upgradeOpen();
  m_leader->appendVertex(target);
  m_lock = true;
}

OdGePoint3d CKyElasticLeaderTracker::convertVertex(const OdGePoint3d& cursor, const OdGePoint3d& base, int code) const {
  // With code 4, a cursor at 70 degrees from base lands on 90, one at 50 on 45.
  return kySnapToAngleStep(cursor, base, angleStep(code), GetWorkingPlane());
}

bool CKyElasticLeaderTracker::subWorldDraw(OdGiWorldDraw* wd) const {
  if (!m_leader.isNull()) m_leader->worldDraw(wd);
  if (m_inputTracker) m_inputTracker->drawable()->subWorldDraw(wd);
  return true;
}

void CKyElasticLeaderTracker::applyAnnotationScale() {
  if (m_leader.isNull() || !CKyObjectAnnotationContext::IsAnnotative(m_leader->dimensionStyle(), nullptr)) return;
  OdDbAnnotativeObjectPEPtr pe = OdDbAnnotativeObjectPE::cast(m_leader.get());
  if (!pe.isNull()) {
    m_leader->upgradeOpen();
    pe->setAnnotative(m_leader.get(), true);
  }
}
