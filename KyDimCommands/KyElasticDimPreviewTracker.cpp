/*
 * Leaves cloning and drawing to the base class; setValue still works out a point, but the override
 * here drops it.
 */
#include "KyElasticDimPreviewTracker.h"

CKyElasticDimPreviewTracker::CKyElasticDimPreviewTracker(CKyEdInputTracker* inner, CKyDocument* document,
                                                         OdSmartPtr<OdDbDimension> dimension)
    : CKyElasticDimTracker(inner, document, dimension) {}

void CKyElasticDimPreviewTracker::setValueInternal(const OdGePoint3d&) {}
