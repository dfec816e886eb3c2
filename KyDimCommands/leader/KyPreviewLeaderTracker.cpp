/*
 * Passes its arguments unchanged to the elastic leader tracker; the class adds no state, and the
 * header's empty setValue is its whole difference.
 */
#include "KyPreviewLeaderTracker.h"

CKyPreviewLeaderTracker::CKyPreviewLeaderTracker(CKyEdInputTracker* inner, CKyDocument* document,
                                                 OdSmartPtr<OdDbLeader> leader, OdSmartPtr<OdDbDatabase> database,
                                                 int firstACSegment, int secondACSegment)
    : CKyElasticLeaderTracker(inner, document, leader, database, firstACSegment, secondACSegment) {}

CKyPreviewLeaderTracker::~CKyPreviewLeaderTracker() = default;
