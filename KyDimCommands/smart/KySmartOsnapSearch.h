#pragma once
// The closest end/middle snap search of smart dimensioning, shared by the switching preview, the
// linear preview between two entities and the pickers' snap-point tracker, with the aperture they
// all measure by and the 16-bit host setting each of them saves for its lifetime.
#include "KyRenderBaseGate.h"
#include "OdaCommon.h"

class CKyHitTestInfo;
class CKyTrackerContext;
class CKyView;

namespace KySmartOsnap {

// Who searches: the previews search at every redraw, the pickers' tracker at every mouse event;
// the host is asked for its selection and its closest point a little differently for each.
enum class Searcher { kPreview, kPicker };

// The host setting the trackers save when built and write back when destroyed: the aperture.
OdInt16 ReadSavedSetting();
void WriteSavedSetting(OdInt16 value);

// The object-snap aperture in pixels, and in drawing units of the view.
OdInt16 AperturePixels();
double ApertureRadius(const CKyView* view);

// Fills the node with the end or middle point closest to the cursor of the entities under the
// aperture. Leaves it as it was when the context's view is not the active one or nothing is found.
void FindClosestEndOrMiddle(CKyTrackerContext* context, CKyOsnapPointNode& node, Searcher searcher);

// A preview's marker for one redraw: while snaps are on and allowed for the event, the closest end
// or middle point is marked when it lies closer than three apertures to the cursor. Nothing of it
// is kept.
void DrawPreviewMarker(CKyTrackerContext* context, const CKyHitTestInfo* hitInfo);

}  // namespace KySmartOsnap
