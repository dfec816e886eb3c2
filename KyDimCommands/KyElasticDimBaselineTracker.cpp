/*
 * Carries the state a baseline or continue series needs on top of the cloning and drawing of
 * CKyElasticDimTracker: the database, the series kind and a spacing fixed at construction.
 */
#include "KyElasticDimBaselineTracker.h"
#include <cmath>

namespace {

double seriesSpacing(const OdSmartPtr<OdDbDatabase>& database) {
  if (database.isNull()) return 0.0;
  // A DIMDLI of 3.75 with a DIMSCALE of 2 gives 7.5; with a DIMSCALE of 0 it gives 3.75.
  const double spacing = database->getDIMDLI(), scale = database->getDIMSCALE();
  // A DIMSCALE of 0 (within the point tolerance) means "scale to the layout": the spacing stays.
  return scale > OdGeContext::gTol.equalPoint() ? spacing * scale : spacing;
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

// One infinite or NaN coordinate fails the whole point.
bool CKyElasticDimBaselineTracker::isFinite(const OdGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
