#include "KyCurvedEntityPick.h"
#include "KyCommandContext.h"
#include "KyDimCreationChannel.h"
#include "KyDimPickOffer.h"
#include "KyCurvesHelper.h"
#include "KyDimensionCalculator.h"
#include "KyInputResult.h"
#include "KyUserIO.h"
#include "Db2dVertex.h"
#include "DbArc.h"
#include "DbCircle.h"
#include "Ge/GeMatrix3d.h"
#include <QCoreApplication>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Results of CKyCommandAbstractDim::SelectCurve that name no usable pick.
bool nothingPicked(int r) { return r == 0 || r == 1 || r == 2; }

// The angle of v in the plane of normal, from that plane's arbitrary X axis.
double planeAngle(const OdGeVector3d& v, const OdGeVector3d& normal) {
  const OdGeVector3d x = odgeArbitraryXAxis(normal), y = normal.crossProduct(x);
  double a = std::atan2(v.dotProduct(y), v.dotProduct(x));
  if (a < 0.0) a += kTwoPi;
  // A direction a hair below the axis is the axis itself.
  return a >= kTwoPi - OdGeContext::gTol.equalVector() ? 0.0 : a;
}

}  // namespace

CKyCommandAbstractDim::CAssocPointInfoArray CKyCurvedEntityPick::centreAssociation(const OdGePoint3d& centre) const {
  typedef CKyCommandAbstractDim::CAssocPointInfo PointInfo;
  if (entity.path.isEmpty() || entity.path.last().isNull()) return {};
  return {PointInfo(), PointInfo(OdDb::kOsModeCen, centre, entity, CAssocEntityInfo(), OdGePoint3d::kOrigin, -2)};
}

int CKyCurvedEntityPick::run(CKyCommandAbstractDim& command, CKyCommandContext* context, CKyUserIO* io,
                             OdRxClass** classes, int classCount, CKyDimCreationChannel* channel) {
  const CKyString wrongEntity =
      QCoreApplication::translate(m_messageContext, "Entity selected is not a Circle or Arc.");
  int previous = kResultNormal;
  for (bool first = true;; first = false) {
    if (!first && !(channel && previous == kResultError)) io->ShowMessage(wrongEntity);
    // Every attempt starts afresh: a failed one leaves nothing behind for the next.
    entity = CAssocEntityInfo();
    viewportId = OdDbObjectId();
    factor = 0.0;
    curve.release();
    // The pick offers no keywords; an earlier prompt's must not show in it.
    io->SetKeywords(0, CKyKeywordArray());
    const CKyString prompt =
        io->BuildPrompt(QCoreApplication::translate("CKyCommandAbstractDim", "Specify curved entity"));
    OdGePoint3d pick;
    OdDbObjectId viewport;
    const int r = channel ? channel->SelectCurve(context, classes, classCount, prompt, pick, entity, viewport,
                                                 CKyDimCreationChannel::kCurvePickFlags)
                          : command.SelectCurve(context, classes, classCount, 0, CKyKeywordArray(), prompt, nullptr,
                                                pick, entity, viewport, nullptr, nullptr);
    previous = r;
    if (nothingPicked(r)) continue;
    if (r != kResultNormal && !(channel && r == kResultError)) return r;
    int failure = kResultNormal;
    if (take(io, pick, viewport, failure)) return kResultNormal;
    if (failure != kResultNormal) return failure;
  }
}

bool CKyCurvedEntityPick::take(CKyUserIO* io, OdGePoint3d pick, const OdDbObjectId& viewport, int& failure) {
  if (!viewport.isNull()) {
    if (m_use != kCenterMark) factor = CKyDimensionCalculator::GetDimLFAC(viewport);
    if (!CKyDimPickOffer::mapModelToPaper(viewport, pick, entity)) return false;
    viewportId = viewport;
  }
  // A picked 2D polyline vertex stands for its polyline, which the association then names.
  OdDbEntityPtr picked = CAssocEntityInfo::subentPtr(entity.asFullPath(), OdDb::kForRead, false);
  if (!picked.isNull() && picked->isKindOf(OdDb2dVertex::desc())) {
    if (entity.path.isEmpty()) entity.path.push_back(picked->ownerId());
    else entity.path.last() = picked->ownerId();
    entity.subentId = OdDbSubentId(OdDb::kVertexSubentType, -1);
  }
  const CKyDimPickOffer offer =
      CKyDimPickOffer::at(entity, pick, CKyDimPickOffer::viewDirection(io->GetDocument(), entity));
  // A circle or arc through an unevenly scaled block reference is one no more: the centre mark
  // refuses the pick and asks again, the radius kinds refuse it and end. A mirrored one all take.
  const bool uneven = offer.status() == CKyDimPickOffer::Status::kNotCircular ||
                      offer.kind() == CKyDimPickOffer::Kind::kEllipticalArc;
  if (uneven && m_use != kCenterMark) {
    io->ShowMessage(QCoreApplication::translate(
        m_messageContext, "Mirrored or non-uniformly scaled block references are not permitted."));
    failure = kResultError;
    return false;
  }
  const bool curved = offer.kind() == CKyDimPickOffer::Kind::kCircle || offer.kind() == CKyDimPickOffer::Kind::kArc;
  if (!offer.offered() || !curved) return false;
  const OdGeCircArc3d& arc = offer.arc();
  OdDbArcPtr dbArc;
  OdDbCirclePtr dbCircle;
  if (offer.kind() == CKyDimPickOffer::Kind::kCircle) {
    dbCircle = OdDbCircle::createObject();
    dbCircle->setNormal(arc.normal());
    dbCircle->setCenter(arc.center());
    dbCircle->setRadius(arc.radius());
    curve = dbCircle;
  } else {
    if (!KyCurvesHelper::ConvertToDbObject(arc, dbArc, dbCircle)) return false;
    curve = dbArc.isNull() ? OdDbCurvePtr(dbCircle) : OdDbCurvePtr(dbArc);
  }
  pickPoint = pick;
  center = arc.center();
  radius = arc.radius();
  normal = arc.normal();
  return true;
}

void CKyCurvedEntityPick::arcAngles(const OdGeVector3d& dimensionNormal, double& startAngle, double& endAngle) const {
  OdDbArcPtr arc = OdDbArc::cast(curve.get());
  if (arc.isNull()) {
    startAngle = 0.0;
    endAngle = kTwoPi;
    return;
  }
  OdGePoint3d start, end;
  arc->getStartPoint(start);
  arc->getEndPoint(end);
  OdGeVector3d n = dimensionNormal;
  if (n.isZeroLength()) n = arc->normal();
  n.normalize();
  const bool against = arc->normal().dotProduct(n) < 0.0;
  startAngle = planeAngle((against ? end : start) - center, n);
  endAngle = planeAngle((against ? start : end) - center, n);
}
