/*
 * Reads and sets whether a drawing object is annotative, collects the drawn pieces of the selected
 * subentities, and counts the references to styles. A dimension style keeps its answer in xdata,
 * while the other classes handled here answer through their own accessors; both paths meet in
 * IsAnnotative and SetAnnotative, on which the by-style variant is built. The highlight settings
 * are one shared instance that a SaveState puts back when it goes out of scope. The shown scale
 * boxes and the style counts are static too, so they are not kept per drawing.
 */
#include "KyAnnotation.h"
#include "DbDimStyleTableRecord.h"
#include "DbDimension.h"
#include "DbFcf.h"
#include "DbDatabase.h"
#include "DbLeader.h"
#include "DbMLeader.h"
#include "DbMLeaderStyle.h"
#include "ResBuf.h"
#include <algorithm>
#include <map>
#include <set>

namespace {

// A dimension style is annotative when it carries this application's xdata with a non-zero flag.
const OdChar* const kAnnotativeApp = L"AcadAnnotative";

// The first 16-bit integer in the application's xdata decides and later ones are not looked at.
// isSet separates a style that says no (a stored 0, isSet true) from one that holds no such value
// (isSet false); both return false.
bool styleAnnotative(const OdDbObject* style, bool* isSet) {
  OdResBufPtr xd = style->xData(kAnnotativeApp);
  for (OdResBufPtr rb = xd; rb.get(); rb = rb->next()) {
    if (rb->restype() != OdResBuf::kDxfXdInteger16) continue;
    if (isSet) *isSet = true;
    return rb->getInt16() != 0;
  }
  if (isSet) *isSet = false;
  return false;
}

void setStyleAnnotative(OdDbObject* style, bool annotative) {
  // The application name has to be in the drawing's table of registered applications before xdata
  // under that name can be attached.
  if (OdDbDatabase* db = style->database()) db->newRegApp(kAnnotativeApp);
  OdResBufPtr head = OdResBuf::newRb(OdResBuf::kDxfRegAppName, kAnnotativeApp);
  head->setNext(OdResBuf::newRb(OdResBuf::kDxfXdInteger16, static_cast<OdInt16>(annotative ? 1 : 0)).get());
  style->setXData(head.get());
}

std::vector<OdDbObjectId>& shownBoxes() {
  static std::vector<OdDbObjectId> shown;
  return shown;
}

std::map<OdDbObjectId, int>& styleRefs() {
  static std::map<OdDbObjectId, int> refs;
  return refs;
}

}  // namespace

bool CKyObjectAnnotationContext::IsAnnotative(const OdDbObjectId& id, bool* isSet) {
  OdDbObjectPtr obj = id.openObject();
  if (OdDbDimStyleTableRecord* style = OdDbDimStyleTableRecord::cast(obj.get()).get())
    return styleAnnotative(style, isSet);
  if (OdDbMLeaderStyle* style = OdDbMLeaderStyle::cast(obj.get()).get()) {
    if (isSet) *isSet = true;
    return style->annotative();
  }
  bool annotative = false;
  if (OdDbDimension* dim = OdDbDimension::cast(obj.get()).get())
    annotative = dim->isAnnotative();
  else if (OdDbLeader* leader = OdDbLeader::cast(obj.get()).get())
    annotative = leader->isAnnotative();
  else if (OdDbFcf* fcf = OdDbFcf::cast(obj.get()).get())
    annotative = fcf->isAnnotative();
  else if (OdDbMLeader* mleader = OdDbMLeader::cast(obj.get()).get())
    annotative = mleader->isAnnotative();
  // Unlike a dimension style, the objects handled here count as set as soon as they open, even
  // when their class is none of those above and the answer is merely the initial false.
  if (isSet) *isSet = !obj.isNull();
  return annotative;
}

void CKyObjectAnnotationContext::SetAnnotative(const OdDbObjectId& id, bool annotative, bool) {
  OdDbObjectPtr obj = id.openObject(OdDb::kForWrite);
  if (OdDbDimStyleTableRecord* style = OdDbDimStyleTableRecord::cast(obj.get()).get())
    setStyleAnnotative(style, annotative);
  else if (OdDbDimension* dim = OdDbDimension::cast(obj.get()).get())
    dim->setAnnotative(annotative);
  else if (OdDbLeader* leader = OdDbLeader::cast(obj.get()).get())
    leader->setAnnotative(annotative);
  else if (OdDbFcf* fcf = OdDbFcf::cast(obj.get()).get())
    fcf->setAnnotative(annotative);
  else if (OdDbMLeader* mleader = OdDbMLeader::cast(obj.get()).get())
    mleader->setAnnotative(annotative);
  else if (OdDbMLeaderStyle* mstyle = OdDbMLeaderStyle::cast(obj.get()).get())
    mstyle->setAnnotative(annotative);
}

// Works in one direction: an annotative style turns the object's flag on, but a style that is not
// annotative leaves the object as it was and does not turn it off.
void CKyObjectAnnotationContext::SetAnnotativeByStyle(const OdDbObjectId& id) {
  OdDbObjectPtr obj = id.openObject();
  OdDbObjectId style;
  if (OdDbDimension* dim = OdDbDimension::cast(obj.get()).get())
    style = dim->dimensionStyle();
  else if (OdDbLeader* leader = OdDbLeader::cast(obj.get()).get())
    style = leader->dimensionStyle();
  else if (OdDbFcf* fcf = OdDbFcf::cast(obj.get()).get())
    style = fcf->dimensionStyle();
  else if (OdDbMLeader* mleader = OdDbMLeader::cast(obj.get()).get())
    style = mleader->MLeaderStyle();
  if (!style.isNull() && IsAnnotative(style)) SetAnnotative(id, true);
}

void CKyObjectAnnotationContext::ShowAnnotationScaleBox(const OdDbObjectId& style) { shownBoxes().push_back(style); }

void CKyObjectAnnotationContext::AddScale(const OdDbObjectId&, double) {}

const std::vector<OdDbObjectId>& CKyObjectAnnotationContext::ShownScaleBoxes() { return shownBoxes(); }

void CKyObjectAnnotationContext::ResetShownScaleBoxes() { shownBoxes().clear(); }

CKyHighlightSettings& CKyHighlightSettings::GetInstance() {
  static CKyHighlightSettings settings;
  return settings;
}

// Groups the selected paths by their last id, the innermost entity, then draws that entity into a
// recorder and keeps the primitives whose marker was named. Two paths to one entity with indexes 3
// and 5 give the set {3, 5} and one drawing, from which only primitives marked 3 or 5 are kept.
// With indexes 0 and 3 the 0 wins and all its primitives are kept. Without a callback the result
// is empty.
std::vector<OdGiRecordedPrimitive> CKyHighlightSettings::SelectedPieces() const {
  std::vector<OdGiRecordedPrimitive> pieces;
  if (!selectionCallback) return pieces;
  // The markers named of each entity, 0 for the whole of it; each entity is drawn once.
  std::map<OdDbObjectId, std::set<OdGsMarker>> named;
  for (const OdDbFullSubentPath& path : selectionCallback->GetSelectedPaths())
    if (!path.objectIds().isEmpty())
      named[path.objectIds().last()].insert(static_cast<OdGsMarker>(path.subentId().index()));
  for (const auto& entry : named) {
    OdDbEntityPtr entity = OdDbEntity::cast(entry.first.openObject().get());
    if (entity.isNull()) continue;
    OdGiRecorder drawn;
    drawn.draw(entity.get());
    const bool whole = entry.second.count(0) != 0;
    for (const OdGiRecordedPrimitive& p : drawn.primitives())
      if (whole || entry.second.count(p.marker)) pieces.push_back(p);
  }
  return pieces;
}

CKyHighlightSettings::SaveState::SaveState(CKyHighlightSettings& settings)
    : m_settings(settings),
      m_flags(settings.flags),
      m_subentType(settings.subentType),
      m_callback(settings.selectionCallback) {}

CKyHighlightSettings::SaveState::SaveState() : SaveState(CKyHighlightSettings::GetInstance()) {}

// Puts back the values copied at construction whatever was set in between, so nested states must
// end in the reverse order of their making.
CKyHighlightSettings::SaveState::~SaveState() {
  m_settings.flags = m_flags;
  m_settings.subentType = m_subentType;
  m_settings.selectionCallback = m_callback;
}

CKyStyleRef::CKyStyleRef(OdDbDatabase* database, const OdDbObjectId& style) : m_database(database), m_style(style) {
  if (!m_style.isNull()) ++styleRefs()[m_style];
}

CKyStyleRef::~CKyStyleRef() {
  if (m_style.isNull()) return;
  auto it = styleRefs().find(m_style);
  // The entry goes with its last reference, because IsReferenced tests only for its presence: two
  // references count 2, then 1, then the style is no longer in the map.
  if (it != styleRefs().end() && --it->second <= 0) styleRefs().erase(it);
}

bool CKyStyleRef::IsReferenced(const OdDbObjectId& style) { return styleRefs().count(style) > 0; }
