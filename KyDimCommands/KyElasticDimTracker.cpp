/*
 * Keeps a clone of a dimension, lets the derived kinds change it through setValueInternal and
 * draws it together with the inner tracker's drawable. setValue first lets the running command's
 * extension replace the cursor point, and a kind that changes the clone hands it to that extension
 * with setPEDimension. The destructor clears the extension's dimension before it releases the
 * clone. The kinds ask isEnabled whether to act, which follows the host's preview setting except
 * inside placeAt.
 */
#include "KyElasticDimTracker.h"
#include "DbAnnotativeObjectPE.h"
#include "Ge/GeVector2d.h"
#include "KyAnnotation.h"
#include "KyCommandDimExt.h"
#include "KyDocument.h"
#include "KySystemServices.h"
#include "RxModule.h"

namespace {

// The dimension extension of the command running in the document; null at the first missing step.
OdSmartPtr<CKyCommandDimExt> runningCommandExt(CKyDocument* document) {
  if (!document) return OdSmartPtr<CKyCommandDimExt>();
  CKyCommandManager* commands = document->GetCommandManager();
  CKyCommandToken* token = commands ? commands->GetCurrentCommandToken() : nullptr;
  if (!token) return OdSmartPtr<CKyCommandDimExt>();
  OdSmartPtr<OdEdCommand> command = token->GetCommand();
  if (command.isNull()) return OdSmartPtr<CKyCommandDimExt>();
  return CKyCommandDimExt::cast(command.get());
}

CKyDocument* managerActiveDocument() {
  CKySystemServices* services = GetKySystemServices();
  CKyDocumentManager* documents = services ? services->GetDocumentManager() : nullptr;
  return documents ? documents->GetActiveDocument() : nullptr;
}

// Sets a flag for the life of the scope, also when the scope ends by an exception.
class FlagScope {
public:
  explicit FlagScope(bool& flag) : m_flag(flag), m_saved(flag) { m_flag = true; }
  // Restoring the saved value rather than false keeps the flag set for an outer scope when scopes
  // are nested.
  ~FlagScope() { m_flag = m_saved; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

private:
  bool& m_flag;
  bool m_saved;
};

}  // namespace

CKyElasticDimTracker::CKyElasticDimTracker(CKyEdInputTracker* inner, CKyDocument*,
                                           OdSmartPtr<OdDbDimension> dimension)
    : m_pInnerTracker(inner), m_bDrawEnabled(false) {
  // A null dimension leaves the clone null, which applyAnnotationScale and subWorldDraw check for.
  // Otherwise updates work on a copy, and the caller's dimension keeps its state.
  if (!dimension.isNull()) {
    m_pDimension = OdDbDimension::cast(dimension->clone().get());
    applyAnnotationScale();
  }
  m_bDrawEnabled = true;
}

CKyElasticDimTracker::~CKyElasticDimTracker() {
  // An exception leaving a destructor would end the program, so the lookup and the call stay
  // inside the try block.
  try {
    OdSmartPtr<CKyCommandDimExt> ext = runningCommandExt(managerActiveDocument());
    if (!ext.isNull()) ext->SetDimension(OdSmartPtr<OdDbEntity>());
  } catch (...) {
    // The host extension is left as it is; the clone is released all the same.
  }
  m_pDimension.release();
}

// Memory from odrxAlloc has to go back through odrxFree, so these two change only together.
void* CKyElasticDimTracker::operator new(std::size_t size) { return ::odrxAlloc(size); }
void CKyElasticDimTracker::operator delete(void* p) { ::odrxFree(p); }

void CKyElasticDimTracker::applyAnnotationScale() {
  if (m_pDimension.isNull()) return;
  if (!CKyObjectAnnotationContext::IsAnnotative(m_pDimension->dimensionStyle(), nullptr)) return;
  OdDbAnnotativeObjectPEPtr annotative = OdDbAnnotativeObjectPE::cast(m_pDimension.get());
  if (!annotative.isNull()) annotative->setAnnotative(m_pDimension.get(), true);
}

void CKyElasticDimTracker::setValue(const OdGePoint3d& point) {
  OdGePoint3d result;
  getPEAltPoint(result, point);
  setValueInternal(result);
}

void CKyElasticDimTracker::placeAt(const OdGePoint3d& point) {
  FlagScope placing(m_bPlacing);
  setValue(point);
}

void CKyElasticDimTracker::getPEAltPoint(OdGePoint3d& result, const OdGePoint3d& cursor) {
  // The cursor stands unless all the conditions below hold: a command extension with a dimension
  // that is in a database, bounding boxes active for that database, and an alternate point in use.
  result = cursor;
  OdSmartPtr<CKyCommandDimExt> ext = runningCommandExt(ACTIVE_DOCUMENT());
  if (ext.isNull()) return;
  OdSmartPtr<OdDbEntity> shown = ext->GetDimension();
  OdDbDatabase* database = shown.isNull() ? nullptr : shown->database();
  if (!database) return;
  CKyDimBoundingBoxes* boxes = GetKyDimBoundingBoxes();
  if (!boxes || !boxes->IsActive(database) || !ext->getUseAltPoint()) return;
  result = ext->getAltPoint();
}

void CKyElasticDimTracker::setPEDimension(OdSmartPtr<OdDbDimension> dimension) {
  OdSmartPtr<CKyCommandDimExt> ext = runningCommandExt(ACTIVE_DOCUMENT());
  if (!ext.isNull()) ext->SetDimension(OdSmartPtr<OdDbEntity>(dimension.get()));
}

void CKyElasticDimTracker::applyDimupt(const OdGePoint3d& point) {
  if (!m_pDimension->dimupt()) return;
  m_pDimension->setTextPosition(point);
  m_pDimension->useSetTextPosition();
}

bool CKyElasticDimTracker::isEnabled() const {
  // A point given to placeAt takes effect even with previews off; for other updates a missing
  // service counts as previews off.
  if (m_bPlacing) return true;
  CKySystemServices* services = GetKySystemServices();
  CKyHostAppServices* app = services ? services->GetHostAppServices() : nullptr;
  return app && app->GetDimPreview();
}

bool CKyElasticDimTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!m_bDrawEnabled || !worldDraw) return true;
  if (!m_pDimension.isNull()) worldDraw->geometry().draw(m_pDimension.get());
  if (m_pInnerTracker) worldDraw->geometry().draw(m_pInnerTracker->drawable());
  return true;
}

// Turns the vector from the chord point to the text point by the jog angle about normal. The
// result is not normalized: its length is the distance between those two points, so coinciding
// points give a zero vector.
OdGeVector3d CKyElasticDimTracker::GetJogLine(const OdGePoint3d& textPoint, const OdGePoint3d& center,
                                              const OdGePoint3d& jogPoint, const OdGePoint3d& chordPoint,
                                              const OdGePoint3d&, const OdGeVector3d& normal, double jogAngle) {
  const OdGeVector3d u = (textPoint - center).orthoProject(normal);
  const OdGeVector3d v = (textPoint - chordPoint).orthoProject(normal);
  const OdGeVector3d w = (chordPoint - jogPoint).orthoProject(normal);
  // A cross product within the vector tolerance counts as zero when the jog side is chosen.
  double sign = v.x * w.y - v.y * w.x > OdGeContext::gTol.equalVector() ? 1.0 : -1.0;
  // When the text point passes the chord point on a line through the centre, v reverses and the
  // cross product changes sign; this flip then keeps the tilt of the jog line. With centre (0,0),
  // chord point (10,0), jog point (5,2), text point (8,1) and normal Z, the cross product is -1
  // and the directions differ, so sign ends as 1.
  if (!OdGeVector2d(u.x, u.y).isCodirectionalTo(OdGeVector2d(v.x, v.y), OdGeContext::gTol)) sign = -sign;
  OdGeVector3d jog = textPoint - chordPoint;
  return jog.rotateBy(sign * jogAngle, normal);
}
