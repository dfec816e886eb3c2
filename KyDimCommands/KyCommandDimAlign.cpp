#include "KyCommandDimAlign.h"
#include "KyDimMemberTable.h"
#include "KyDimCreationRun.h"
#include "KyElasticDimAlignedTracker.h"
#include "KyElasticDimLinearTracker.h"
#include "KyAnnotation.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDimensionCalculator.h"
#include "KyDocument.h"
#include "KyUserIO.h"
#include "Db2dPolyline.h"
#include "Db2dVertex.h"
#include "DbAlignedDimension.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbCircle.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "DbRasterImage.h"
#include "DbRotatedDimension.h"
#include "Ge/GeLineSeg3d.h"
#include <QCoreApplication>

namespace {

const char* const kContext = "CKyCommandDimAlign";
const char* const kNameComment = "Command Name: Needs to be unique and all uppercase.";

// The flow makes an aligned dimension, or a rotated one for the dimension builder; both have the
// same points under different classes.
void setPoints(OdDbDimension* dimension, const OdGePoint3d& first, const OdGePoint3d& second) {
  if (OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::cast(dimension)) {
    aligned->setXLine1Point(first);
    aligned->setXLine2Point(second);
  } else if (OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::cast(dimension)) {
    rotated->setXLine1Point(first);
    rotated->setXLine2Point(second);
  }
}

void setDimLinePoint(OdDbDimension* dimension, const OdGePoint3d& point) {
  if (OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::cast(dimension))
    aligned->setDimLinePoint(point);
  else if (OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::cast(dimension))
    rotated->setDimLinePoint(point);
}

OdGePoint3d dimLinePoint(const OdDbDimension* dimension) {
  if (OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::cast(dimension)) return aligned->dimLinePoint();
  if (OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::cast(dimension)) return rotated->dimLinePoint();
  return OdGePoint3d();
}

}  // namespace

// --- one run ------------------------------------------------------------------------------------------

// The aligned command's own part of the creation dialogue: its points (or the filter's, with a
// rotation), the Entity option's rule for a circle, and the aligned preview, whose last dimension
// line the run remembers across the options.
class CKyCommandDimAlign::Run : public CKyDimCreationRun {
public:
  Run(CKyCommandDimAlign& command, CKyCommandContext* context, IKyDimensionCreationFilter* filter)
      : CKyDimCreationRun(command, shapeOf(command), context, filter) {}

private:
  static Shape shapeOf(const CKyCommandDimAlign& command) {
    Shape shape(kContext, command.GetHelpId(), command.m_askForText);
    shape.placementPrompt = "Specify dimension line position";
    shape.compose = Shape::Compose::kOnceThenWhole;
    return shape;
  }

  bool DefinitionPoints() override;
  bool TakeOffer(const CKyDimPickOffer& offer) override;
  OdDbDimensionPtr NewDimension() override;
  void PlacePoints() override;
  std::unique_ptr<CKyElasticDimTracker> MakePreview() override;
  std::unique_ptr<CKyDimRailTracker> MakeRail(CKyElasticDimTracker& preview) override { return PointsRail(preview); }
  void AfterPrompt(CKyElasticDimTracker& preview, int result) override;
  void BeforeKeyword(CKyElasticDimTracker& preview) override;
  OdDbDimension* NoteView(CKyElasticDimTracker& placement, OdDbDimension* unchanged, OdGePoint3d& location) override;
  CAssocPointInfoArray AssociationPoints() override { return PointsAssociation(); }

  int TwoPoints();
  // The origin stands for a preview that never moved (a cursor update exactly there is taken alike).
  bool Remembered() const { return m_remembered.asVector().length() > 0.0; }

  bool m_rotated = false;
  double m_rotation = 0.0;
  // Where the aligned preview last put the dimension line.
  OdGePoint3d m_remembered;
};

bool CKyCommandDimAlign::Run::DefinitionPoints() {
  return Going(
      m_channel->DefinitionPoints(m_first, m_second, m_rotated, m_rotation, [this] { return TwoPoints(); }));
}

// Enter (the prompt's default) and the Entity keyword choose the Entity option; Enter at the second
// prompt ends the command with nothing made.
int CKyCommandDimAlign::Run::TwoPoints() {
  int r = AskFirstPoint(trOption("Entity"), CKyString());
  if (!m_first.parents().isEmpty()) m_factor = CKyDimensionCalculator::GetDimLFAC(m_first.parents().first());
  if (r == kResultNormal) {
    r = AskSecondPoint(CKyString());
    if (r == kResultKeyword) return m_io->LastKeyword().isEmpty() ? kResultNone : kResultKeyword;
    return r;
  }
  const CKyString& keyword = m_io->LastKeyword();
  if (r == kResultNone || (r == kResultKeyword && (keyword.isEmpty() || keyword.equalNoCase(CKyString("_Entity")))))
    return EntityOption({OdDbCircle::desc(), OdDbArc::desc(), OdDbLine::desc(), OdDbPolyline::desc(),
                         OdDb2dPolyline::desc(), OdDbRasterImage::desc(), OdDb2dVertex::desc(),
                         OdDbBlockReference::desc()});
  return r;
}

// A circle gives its point nearest the pick and the one opposite; everything else its two ends.
bool CKyCommandDimAlign::Run::TakeOffer(const CKyDimPickOffer& offer) {
  if (offer.kind() == CKyDimPickOffer::Kind::kCircle) {
    offer.diameterThroughPick(m_first.point, m_second.point);
    m_first.osnapMode = OdDb::kOsModeQuad;
    m_second.osnapMode = OdDb::kOsModeQuad;
  } else {
    m_first.point = offer.start();
    m_second.point = offer.end();
    m_first.osnapMode = OdDb::kOsModeStart;
    m_second.osnapMode = OdDb::kOsModeEnd;
  }
  return true;
}

OdDbDimensionPtr CKyCommandDimAlign::Run::NewDimension() {
  if (m_rotated) return OdDbRotatedDimension::createObject();
  return OdDbAlignedDimension::createObject();
}

void CKyCommandDimAlign::Run::PlacePoints() {
  PointsFactor();
  setPoints(m_dim.get(), m_first.point, m_second.point);
  setDimLinePoint(m_dim.get(), m_first.point + (m_second.point - m_first.point) * 0.5);
  if (m_rotated) OdDbRotatedDimension::cast(m_dim.get())->setRotation(m_rotation);
}

std::unique_ptr<CKyElasticDimTracker> CKyCommandDimAlign::Run::MakePreview() {
  std::unique_ptr<CKyElasticDimTracker> preview;
  if (m_rotated) {
    // Keeps the filter's rotation: the preview moves the dimension line only.
    OdSharedPtr<OdGeCurve3d> segment(new OdGeLineSeg3d(m_first.point, m_second.point));
    preview.reset(new CKyElasticDimLinearTracker(nullptr, m_doc, m_dim, false, segment,
                                                 CKyElasticDimLinearTracker::kCurve, true, 0.0, 0.0));
  } else {
    preview.reset(new CKyElasticDimAlignedTracker(nullptr, m_doc, m_dim));
  }
  if (Remembered()) preview->setValue(m_remembered);
  return preview;
}

void CKyCommandDimAlign::Run::AfterPrompt(CKyElasticDimTracker& preview, int) {
  if (!m_rotated) m_remembered = static_cast<CKyElasticDimAlignedTracker&>(preview).m_lastUpdatePoint;
}

// Only a point the preview really reached; otherwise the dimension line stays where it is.
void CKyCommandDimAlign::Run::BeforeKeyword(CKyElasticDimTracker&) {
  if (Remembered()) setDimLinePoint(m_dim.get(), m_remembered);
}

// The in-place editor sits on the dimension line.
OdDbDimension* CKyCommandDimAlign::Run::NoteView(CKyElasticDimTracker&, OdDbDimension* unchanged,
                                                 OdGePoint3d& location) {
  location = dimLinePoint(unchanged);
  return unchanged;
}

// --- the command ----------------------------------------------------------------------------------------

CKyCommandDimAlign::CKyCommandDimAlign() { AddFlags(kCreationCommandFlags); }

CKyCommandDimAlign::~CKyCommandDimAlign() = default;

const OdString CKyCommandDimAlign::globalName() const { return OdString(kyDimMemberRowOf<CKyCommandDimAlign>().globalName); }

const OdString CKyCommandDimAlign::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "PARALLELDIMENSION", kNameComment));
}

int CKyCommandDimAlign::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimAlign>().helpTopic; }

int CKyCommandDimAlign::Execute(CKyCommandContext* context) {
  showAnnotationScaleBox(context);
  return CreateDimension(context, nullptr);
}

int CKyCommandDimAlign::CreateDimension(CKyCommandContext* context, IKyDimensionCreationFilter* filter) {
  if (!context) return kResultError;
  return Run(*this, context, filter).Go();
}
