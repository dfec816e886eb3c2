/*
 * Supplies the services a multileader command needs from its host: defaults read from a leader's
 * style, changes to its tolerance content and layout, previews that follow the cursor, and block
 * attributes. Changes to a leader go through a process-wide extension pointer that starts at a
 * built-in instance and can be replaced. For block content the order of calls matters: the
 * attributes are first appended to the reference from the block's definitions, then AttDefHandling
 * prompts for the values of those the reference already carries.
 */
#include "KyMLeaderServices.h"
#include "KyCommandContext.h"
#include "KyDocument.h"
#include "KyInputResult.h"
#include "KyNoteEditor.h"
#include "KyUserIO.h"
#include "DbAttribute.h"
#include "DbAttributeDefinition.h"
#include "DbBlockTableRecord.h"
#include "KyInputPointManager.h"
#include <QCoreApplication>
#include <cmath>

namespace {
QString tr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }
}  // namespace

// --- remembered settings --------------------------------------------------------------------------

CKyMLeaderCmdSettings::CKyMLeaderCmdSettings(CKyCommandContext*, OdSmartPtr<OdDbMLeader> mleader) {
  // Without a leader, or when its style cannot be opened, the settings keep their initial values.
  if (mleader.isNull()) return;
  OdDbMLeaderStylePtr style = OdDbMLeaderStyle::cast(mleader->MLeaderStyle().openObject());
  if (style.isNull()) return;
  m_leaderLineType = style->leaderLineType();
  m_contentType = style->contentType();
  m_numVerts = style->maxLeaderSegmentsPoints();
  m_startAngle = style->firstSegmentAngleConstraint();
  m_endAngle = style->secondSegmentAngleConstraint();
  // The block name is set only when the style's block id opens as a block record.
  if (OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::cast(style->blockId().openObject()))
    m_blockName = CKyString(block->getName());
  m_landing = style->enableDogleg();
  m_landingDist = style->doglegLength();
}

std::unique_ptr<CKyHistoryValue> CKyMLeaderCmdSettings::Clone() const {
  return std::unique_ptr<CKyHistoryValue>(new CKyMLeaderCmdSettings(*this));
}

// --- database extension ---------------------------------------------------------------------------

CKyDbExtension::~CKyDbExtension() = default;

void CKyDbExtension::SetMLeaderTolerance(OdDbMLeader* mleader, OdDbFcf* frame, int attachment) {
  if (!mleader) return;
  // An object already in a database must be open for write before it changes; one not yet added
  // can be changed directly.
  if (mleader->isDBRO() && !mleader->isWriteEnabled()) mleader->upgradeOpen();
  mleader->setToleranceContent(frame, attachment);
}

OdSmartPtr<OdDbFcf> CKyDbExtension::GetMLeaderTolerance(OdDbMLeader* mleader) {
  return mleader ? mleader->toleranceContent() : OdSmartPtr<OdDbFcf>();
}

void CKyDbExtension::UpdateMLeaderLayout(OdDbMLeader* mleader) {
  if (!mleader) return;
  if (mleader->isDBRO() && !mleader->isWriteEnabled()) mleader->upgradeOpen();
  mleader->updateLayout();
}

namespace {
CKyDbExtension& standardExtension() {
  static CKyDbExtension extension;
  return extension;
}
// Returned by reference so that the setter assigns the same pointer the getter reads. The static
// is set up on first use, so a call made during start-up still finds the built-in extension.
CKyDbExtension*& currentExtension() {
  static CKyDbExtension* extension = &standardExtension();
  return extension;
}
}  // namespace

CKyDbExtension* GetKyDbExtension() { return currentExtension(); }
// The pointer is stored without taking ownership, so the extension must outlive its use here. To
// put the former one back, keep what GetKyDbExtension() returned before the call.
void SetKyDbExtension(CKyDbExtension* extension) { currentExtension() = extension; }

// --- trackers -------------------------------------------------------------------------------------

CKyQtMTextFirstPointTracker::CKyQtMTextFirstPointTracker(CKyEdInputTracker*, CKyDocument*, OdGePoint3d& point, double,
                                                         OdSmartPtr<OdDbMText> text)
    : m_point(point), m_text(text) {}

// The text moves with the point, so the next draw shows it at the new place.
void CKyQtMTextFirstPointTracker::setValue(const OdGePoint3d& value) {
  m_point = value;
  if (!m_text.isNull()) m_text->setLocation(value);
}

bool CKyQtMTextFirstPointTracker::subWorldDraw(OdGiWorldDraw* wd) const {
  if (!m_text.isNull() && wd) m_text->worldDraw(wd);
  return true;
}

CKyQtMTextCornerPointTracker::CKyQtMTextCornerPointTracker(CKyEdInputTracker*, CKyDocument*, const OdGePoint3d& reference,
                                                           OdGePoint3d& value, double, OdSmartPtr<OdDbMText> text)
    : m_reference(reference), m_value(value), m_text(text) {}

void CKyQtMTextCornerPointTracker::setValue(const OdGePoint3d& value) { m_value = value; }

// Measures the rectangle along the given axes, not along those of the world. The corners may come
// in either order: from (1,1) to (4,-1) on the default axes gives width 3 and height 2.
void CKyQtMTextCornerPointTracker::GetMTextRect(const OdGePoint3d& first, const OdGePoint3d& second,
                                                const OdGeVector3d& xAxis, const OdGeVector3d& yAxis, double& width,
                                                double& height) {
  const OdGeVector3d d = second - first;
  // Axes are brought to unit length because a longer one would scale the result: (2,0,0) would
  // double the width. A zero vector has no direction, so the world axis stands in.
  const OdGeVector3d x = xAxis.isZeroLength() ? OdGeVector3d::kXAxis : xAxis.normal();
  const OdGeVector3d y = yAxis.isZeroLength() ? OdGeVector3d::kYAxis : yAxis.normal();
  width = std::fabs(d.dotProduct(x));
  height = std::fabs(d.dotProduct(y));
}

CKyElasticQInsertTracker::CKyElasticQInsertTracker(CKyDocument*, const OdDbObjectId& block, const OdGeScale3d& scale,
                                                   double rotation)
    : m_reference(OdDbBlockReference::createObject()) {
  m_reference->setBlockTableRecord(block);
  m_reference->setScaleFactors(scale);
  m_reference->setRotation(rotation);
}

void CKyElasticQInsertTracker::Update(CKyTrackerContext* context, CKyHitTestInfo*) {
  // Without an input point manager the reference stays where it last was.
  CKyInputPointManager* ipm = context ? context->GetInputPointManager() : nullptr;
  if (ipm) m_reference->setPosition(ipm->GetComputedPoint());
}

void CKyElasticQInsertTracker::DrawTracker(CKyTrackerContext* context, const CKyHitTestInfo*) const {
  if (context && context->CanDraw()) context->DrawEntity(m_reference.get(), false, 0);
}

// --- attributes -------------------------------------------------------------------------------------

void AppendAttributesToBlockRef(OdDbBlockReference* reference, const OdDbObjectId& blockId) {
  if (!reference) return;
  OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::cast(blockId.openObject());
  if (block.isNull()) return;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdSmartPtr<OdDbAttributeDefinition> def = OdDbAttributeDefinition::cast(it->entity());
    // Constant attributes keep their text in the block definition, so a reference gets none of its
    // own for them.
    if (def.isNull() || def->isConstant()) continue;
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setPropertiesFrom(reference);
    // The reference's position, scale and rotation must be final before this, because its
    // transform places the attribute. With the block's base point at the origin, a definition at
    // (1,1) lands at (12,7) for an unrotated reference at (10,5) with scale 2.
    attribute->setAttributeFromBlock(def.get(), reference->blockTransform());
    reference->appendAttribute(attribute.get());
  }
}

int AttDefHandling(OdSmartPtr<OdDbBlockReference> reference, CKyUserIO* io, bool, bool, CKyCommandContext*) {
  if (reference.isNull() || !io) return kResultError;
  OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject());
  // The prompt of each tag, from the definitions.
  std::map<OdString, OdString> prompts;
  // A definition without a prompt is asked for by its tag, so "REV" shows as "REV". Where two
  // definitions share a tag, the later one's prompt is used.
  if (!block.isNull())
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      if (OdSmartPtr<OdDbAttributeDefinition> def = OdDbAttributeDefinition::cast(it->entity()))
        prompts[def->tag()] = def->prompt().isEmpty() ? def->tag() : def->prompt();
  io->SetKeywords(0, CKyKeywordArray());
  // Each value is written as soon as it is entered, so ending the input at the third attribute
  // leaves the first two changed.
  for (OdDbObjectIteratorPtr it = reference->attributeIterator(); !it->done(); it->step()) {
    OdDbAttributePtr attribute = OdDbAttribute::cast(it->objectId().openObject(OdDb::kForWrite));
    if (attribute.isNull() || attribute->isConstant()) continue;
    const CKyString current(attribute->textString());
    const CKyString message = CKyString(tr("CKyAttDefHandling", "Enter attribute value (%1)")
                                            .arg(CKyString(prompts[attribute->tag()]).qstring()));
    CKyString value;
    const int rc = io->GetString(1, io->BuildPromptText(message, current), current, value);
    if (rc == kResultNormal)
      attribute->setTextString(value.toOdString());
    else if (rc != kResultKeyword)
      return rc;  // Enter without a default keeps the value; a cancel or a failure ends the input
  }
  return kResultNormal;
}

// Gives metres per unit, so the quotient of two results converts between units: inches to
// millimetres is 0.0254 / 0.001 = 25.4. Units outside the list give 0.0, which a caller must check
// before dividing.
double CKyUtils::GetUnitScalingFactor(OdDb::UnitsValue units) {
  switch (units) {
    case OdDb::kUnitsInches: return 0.0254;
    case OdDb::kUnitsFeet: return 0.3048;
    case OdDb::kUnitsMiles: return 1609.344;
    case OdDb::kUnitsMillimeters: return 0.001;
    case OdDb::kUnitsCentimeters: return 0.01;
    case OdDb::kUnitsMeters: return 1.0;
    default: return 0.0;
  }
}
