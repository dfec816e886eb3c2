/*
 * Moves one end of a multileader after the cursor and draws the result. Each cursor point passes
 * through setValue, which picks the fixed neighbour of the moving vertex, turns the point to an
 * angle step around it, lets the helper of the mode change the multileader, and then asks the host
 * extension for a new layout. The helpers work on the shared m_pMLeader, which the constructor
 * stores before it applies annotation scaling. Without a multileader, setValue does nothing and
 * only the inner tracker is drawn.
 */
#include "KyElasticMLeaderTracker.h"
#include "KyAnnotation.h"
#include "KyDimGeomUtils.h"
#include "KyDocument.h"
#include "KyMLeaderServices.h"
#include "KyMLeaderUtils.h"
#include "KyUserIO.h"
#include "DbAnnotativeObjectPE.h"
#include <cmath>

CKyElasticMLeaderTracker::CKyElasticMLeaderTracker(CKyEdInputTracker* inner, CKyDocument* document,
                                                   OdSmartPtr<OdDbMLeader> mleader, OdSmartPtr<OdDbDatabase>, int mode,
                                                   double firstAngle, double secondAngle, int maxVertices)
    : m_pMLeader(mleader), m_pInnerTracker(inner), m_pDocument(document), m_mode(mode),
      // A line has two vertices at least: a limit of 1 is one of 2.
      m_maxVertices(maxVertices == 1 ? 2 : maxVertices), m_firstAngle(firstAngle), m_secondAngle(secondAngle) {
  // A virtual call in a constructor stops at this class, so an override in a derived tracker does
  // not run here.
  applyAnnotationScale();
}

CKyElasticMLeaderTracker::~CKyElasticMLeaderTracker() { m_pMLeader.release(); }

void CKyElasticMLeaderTracker::applyAnnotationScale() {
  if (m_pMLeader.isNull() || !CKyObjectAnnotationContext::IsAnnotative(m_pMLeader->MLeaderStyle(), nullptr)) return;
  OdDbAnnotativeObjectPEPtr pe = OdDbAnnotativeObjectPE::cast(m_pMLeader.get());
  if (pe.isNull()) return;
  // A database-resident multileader open only for reading must be raised to write before
  // setAnnotative changes it.
  if (m_pMLeader->isDBRO() && !m_pMLeader->isWriteEnabled()) m_pMLeader->upgradeOpen();
  pe->setAnnotative(m_pMLeader.get(), true);
}

double CKyElasticMLeaderTracker::towardsArrowStep(int n) const {
  // With a limit of 4, a line of 2 vertices moves freely, one of 3 takes the second step and one
  // of 4 the first.
  if (m_maxVertices <= 0 || n >= m_maxVertices) return m_firstAngle;
  if (n == m_maxVertices - 1) return m_secondAngle;
  return 0.0;
}

void CKyElasticMLeaderTracker::setValue(const OdGePoint3d& cursor) {
  if (m_pMLeader.isNull()) return;
  const int line = m_mode == 3 ? m_activeLeaderLine : 0;
  int n = 0;
  m_pMLeader->numVertices(line, n);
  OdGePoint3d p = cursor;
  OdGePoint3d base;
  switch (m_mode) {
    case 0:
      // The last vertex moves, so the fixed neighbour is vertex 0 of two or vertex 1 of three;
      // longer lines take the cursor unturned.
      if (n == 2 && m_pMLeader->getVertex(line, 0, base) == eOk)
        p = convertVertex(cursor, base, m_firstAngle);
      else if (n == 3 && m_pMLeader->getVertex(line, 1, base) == eOk)
        p = convertVertex(cursor, base, m_secondAngle);
      drawArrowHeadFirst(p);
      break;
    case 1:
    case 2:
    case 3: {
      if (m_mode != 1 && n == 2 && m_pDocument && m_pDocument->GetUserIO()) {
        OdGePoint3d last;
        if (m_pMLeader->getLastVertex(line, last) == eOk) m_pDocument->GetUserIO()->SetReferencePoint(last);
      }
      // Here vertex 0 is the one that moves, which makes vertex 1 the centre of the turn whatever
      // the vertex count.
      if (n >= 2 && m_pMLeader->getVertex(line, 1, base) == eOk) p = convertVertex(cursor, base, towardsArrowStep(n));
      if (m_mode == 1)
        drawLandinglineFirst(p);
      else if (m_mode == 2)
        drawContentFirst(p);
      else {
        m_addLeaderPoint = p;
        drawAddMLeader(p);
      }
      break;
    }
    default: break;
  }
  if (m_pMLeader->textAttachmentDirection() != OdDbMLeaderStyle::kAttachmentVertical) {
    if (CKyDbExtension* extension = GetKyDbExtension()) extension->UpdateMLeaderLayout(m_pMLeader.get());
  }
}

OdGePoint3d CKyElasticMLeaderTracker::convertVertex(const OdGePoint3d& point, const OdGePoint3d& base, double step) const {
  return kySnapToAngleStep(point, base, step, GetWorkingPlane());
}

bool CKyElasticMLeaderTracker::isLeftDirection(OdGeVector3d& direction, OdGePoint3d previous, OdGePoint3d point) const {
  OdDbMTextPtr text = m_pMLeader.isNull() ? OdDbMTextPtr() : m_pMLeader->mtext();
  if (text.isNull()) return false;
  direction = text->direction();
  // Ahead along the reading direction, measured in the multileader's plane (not along world x).
  const OdGeVector3d normal = m_pMLeader->normal();
  // Subtracting the part along the unit normal leaves the in-plane part; a reading direction
  // parallel to the normal leaves nothing, so the unprojected one is used.
  OdGeVector3d along = direction - normal * direction.dotProduct(normal);
  if (along.isZeroLength()) along = direction;
  return (point - previous).dotProduct(along.normal()) > 0.0;
}

void CKyElasticMLeaderTracker::drawArrowHeadFirst(OdGePoint3d p) {
  int n = 0;
  if (m_pMLeader->numVertices(0, n) != eOk || n < 2) return;
  OdGePoint3d previous;
  m_pMLeader->getVertex(0, n - 2, previous);
  if (m_pMLeader->textAttachmentDirection() == OdDbMLeaderStyle::kAttachmentVertical) {
    m_pMLeader->setLastVertex(0, p);
    return;
  }
  OdGeVector3d direction = OdGeVector3d::kXAxis;
  bool side = isLeftDirection(direction, previous, p);
  OdDbDatabasePtr db = m_pDocument ? OdDbDatabasePtr(m_pDocument->GetDatabase()) : OdDbDatabasePtr();
  const bool ortho = !db.isNull() && db->getORTHOMODE();
  const OdGeVector3d along = direction.isZeroLength() ? OdGeVector3d::kXAxis : direction.normal();
  // Under ortho the segment can stand square to the text, where a dot product near 0 says nothing
  // about the side; the last clear side is kept so the text does not jump across.
  if (!ortho || std::fabs((previous - p).dotProduct(along)) > 1e-10)
    m_leftDirection = side;
  else
    side = m_leftDirection;
  const double offset = CKyMLeaderUtils::landingOffset(m_pMLeader.get());
  // For p at x = 10 and an offset of 2 along x, the text goes to 12 when it is ahead and to 8
  // otherwise.
  m_pMLeader->setTextLocation(side ? p + along * offset : p - along * offset);
}

void CKyElasticMLeaderTracker::drawLandinglineFirst(OdGePoint3d p) {
  int n = 0;
  if (m_pMLeader->numVertices(0, n) != eOk || n < 2) return;
  OdGePoint3d last, previous;
  m_pMLeader->getVertex(0, n - 1, last);
  m_pMLeader->setFirstVertex(0, p);
  // Read only after the first vertex has moved: with two vertices, n - 2 is vertex 0 itself, and
  // an earlier read would judge the side from the old arrowhead.
  m_pMLeader->getVertex(0, n - 2, previous);
  OdGeVector3d direction = OdGeVector3d::kXAxis;
  const bool side = isLeftDirection(direction, previous, last);
  const OdGeVector3d along = direction.isZeroLength() ? OdGeVector3d::kXAxis : direction.normal();
  const double offset = CKyMLeaderUtils::landingOffset(m_pMLeader.get());
  m_pMLeader->setTextLocation(side ? last + along * offset : last - along * offset);
}

void CKyElasticMLeaderTracker::drawContentFirst(OdGePoint3d p) {
  switch (m_pMLeader->contentType()) {
    case OdDbMLeaderStyle::kMTextContent:
      m_pMLeader->setTextAlignmentType(CKyMLeaderUtils::isLeftDirection(m_pMLeader, p) ? OdDbMLeaderStyle::kLeftAlignment
                                                                                         : OdDbMLeaderStyle::kRightAlignment);
      m_pMLeader->setFirstVertex(0, p);
      break;
    case OdDbMLeaderStyle::kBlockContent:
    case OdDbMLeaderStyle::kToleranceContent: m_pMLeader->setFirstVertex(0, p); break;
    default: break;
  }
}

void CKyElasticMLeaderTracker::drawAddMLeader(OdGePoint3d p) { m_pMLeader->setFirstVertex(m_activeLeaderLine, p); }

bool CKyElasticMLeaderTracker::subWorldDraw(OdGiWorldDraw* wd) const {
  if (!m_pMLeader.isNull()) m_pMLeader->worldDraw(wd);
  if (m_pInnerTracker) m_pInnerTracker->drawable()->subWorldDraw(wd);
  return true;
}
