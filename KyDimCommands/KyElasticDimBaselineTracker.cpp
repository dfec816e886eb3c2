#include "KyElasticDimBaselineTracker.h"

namespace {

// DIMSCALE up to this leaves the spacing unscaled (0 means "scale to the layout").
constexpr double kMinDimScale = 1e-10;

double seriesSpacing(const OdSmartPtr<OdDbDatabase>& database) {
  if (database.isNull()) return 0.0;
  const double spacing = database->getDIMDLI(), scale = database->getDIMSCALE();
  return scale > kMinDimScale ? spacing * scale : spacing;
}

}  // namespace

CKyElasticDimBaselineTracker::CKyElasticDimBaselineTracker(CKyEdInputTracker* inner, CKyDocument* document,
                                                           OdSmartPtr<OdDbDimension> dimension,
                                                           OdSmartPtr<OdDbDatabase> database, bool isContinue)
    : CKyElasticDimTracker(inner, document, dimension),
      m_pDatabase(database),
      m_bContinue(isContinue),
      m_spacing(seriesSpacing(database)) {}

CKyElasticDimBaselineTracker::~CKyElasticDimBaselineTracker() { m_pDatabase.release(); }
