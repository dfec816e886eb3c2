/*
 * Forwards construction to the elastic tracker, turning the whole-number angles into doubles; with
 * setValue empty, the mode and angles have no effect on cursor moves and only annotation scaling
 * and drawing remain.
 */
#include "KyPreviewMLeaderTracker.h"

CKyPreviewMLeaderTracker::CKyPreviewMLeaderTracker(CKyEdInputTracker* inner, CKyDocument* document,
                                                   OdSmartPtr<OdDbMLeader> mleader, OdSmartPtr<OdDbDatabase> database,
                                                   int mode, int firstAngle, int secondAngle, int maxVertices)
    : CKyElasticMLeaderTracker(inner, document, mleader, database, mode, static_cast<double>(firstAngle),
                               static_cast<double>(secondAngle), maxVertices) {}

CKyPreviewMLeaderTracker::~CKyPreviewMLeaderTracker() = default;
