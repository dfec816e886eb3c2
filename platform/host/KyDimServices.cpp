// The dimension builder, the creator base and the recording creation filter.
#include "DbBlockTableRecord.h"
#include "DbDimension.h"
#include "KyDatabase.h"
#include "KyDimensionBuilder.h"
#include "KyDimensionCreationFilter.h"
#include "KyDimensionCreator.h"
#include "KyUserIO.h"
#include <map>

CKyDimensionCreator::~CKyDimensionCreator() = default;

// --- builder ----------------------------------------------------------------------------------------

namespace {

// The map is built on first use, so a creator can register from another static initializer
// whatever order those run in. It holds plain pointers that nothing here deletes: whoever
// registers a creator keeps it alive until it is removed or replaced.
std::map<int, CKyDimensionCreator*>& registeredCreators() {
  static std::map<int, CKyDimensionCreator*> creators;
  return creators;
}

}  // namespace

// Registering a second creator for a type replaces the first without deleting it. A null creator
// unregisters the type, so the map never gains a null entry here.
void CKyDimensionBuilder::SetCreator(CKyDimensionCreator* creator, DimensionType type) {
  if (!creator) {
    RemoveCreator(type);
    return;
  }
  registeredCreators()[type] = creator;
}

void CKyDimensionBuilder::RemoveCreator(DimensionType type) { registeredCreators().erase(type); }

// Uses find rather than operator[], which would insert a null entry for each type merely asked
// about.
CKyDimensionCreator* CKyDimensionBuilder::GetCreator(DimensionType type) {
  auto it = registeredCreators().find(type);
  return it == registeredCreators().end() ? nullptr : it->second;
}

// Returns kResultError when the type has no creator or the context is null. The filter is handed
// on unchecked, so a creator must be ready for a null one.
int CKyDimensionBuilder::CreateDimension(DimensionType type, CKyCommandContext* context,
                                         IKyDimensionCreationFilter* filter) {
  CKyDimensionCreator* creator = GetCreator(type);
  if (!creator || !context) return kResultError;
  return creator->CreateDimension(context, filter);
}

// --- recording filter -------------------------------------------------------------------------------

CKyRecordingCreationFilter::CKyRecordingCreationFilter() = default;
CKyRecordingCreationFilter::~CKyRecordingCreationFilter() = default;

// Each filter method below records itself before it does anything else, so Operations() gives the
// calls in the order they came, including those that were then answered with a cancel.
void CKyRecordingCreationFilter::record(const char* operation, const CKyString& text) {
  calls.push_back({CKyString(operation), text});
}

std::vector<CKyString> CKyRecordingCreationFilter::Operations() const {
  std::vector<CKyString> names;
  for (const Call& c : calls) names.push_back(c.operation);
  return names;
}

// Answers come from the front of pointAnswers, one for each call, whatever their result. With
// answers {normal, cancel} the first call fills info, the second returns cancel and leaves info
// alone, and a third finds the queue empty and cancels too.
int CKyRecordingCreationFilter::GetPoint(CKyDocument*, const CKyString& prompt, const OdGePoint3d*, const CKyString&,
                                         CAssocPointInfo& info, std::vector<CKyTracker*>*) {
  record("GetPoint", prompt);
  // An empty queue reads as a cancel, so a caller that prompts until it is cancelled comes to an
  // end when the answers run out.
  if (pointAnswers.empty()) return kResultCancel;
  PointAnswer answer = pointAnswers.front();
  pointAnswers.pop_front();
  if (answer.result == kResultNormal) {
    // The caller's last-point index is its own: only what a prompt gives is answered.
    const OdInt32 index = info.lastPointRefIndex;
    info = answer.info;
    info.lastPointRefIndex = index;
  }
  return answer.result;
}

// The points are taken by value and moved into the list, so each call adds one entry to
// associations, even when points is empty.
bool CKyRecordingCreationFilter::WriteAssociation(const OdSmartPtr<OdDbDimension>&, std::vector<CAssocPointInfo> points) {
  record("WriteAssociation");
  associations.push_back(std::move(points));
  return true;
}

void CKyRecordingCreationFilter::InitDimension(OdDbDimension*, OdDbDatabase*, const OdGeMatrix3d&) {
  record("InitDimension");
}

void CKyRecordingCreationFilter::SetDimensionId(const OdDbObjectId& id) {
  record("SetDimensionId");
  dimensionId = id;
}

int CKyRecordingCreationFilter::SelectCurve(CKyCommandContext*, OdRxClass** classes, int classCount, int,
                                            const CKyKeywordArray&, const CKyString& prompt, OdGePoint3d& pickPoint,
                                            CAssocEntityInfo& entity, OdDbObjectId& viewportId,
                                            std::vector<CKyTracker*>*, int flags) {
  record("SelectCurve", prompt);
  PickRequest request;
  // Copies the class pointers out of the caller's array, which need not outlive the call. A null
  // array or a count of zero or less leaves the list empty, while classCount still keeps the
  // number as it was passed.
  if (classes && classCount > 0) request.classes.assign(classes, classes + classCount);
  request.classCount = classCount;
  request.flags = flags;
  // Stored before the answer queue is looked at, so a pick that ends in a cancel can be inspected
  // as well.
  pickRequests.push_back(request);
  if (pickAnswers.empty()) return kResultCancel;
  PickAnswer answer = pickAnswers.front();
  pickAnswers.pop_front();
  // Unlike GetPoint, an error answer also fills the outputs, so a caller can be shown a pick that
  // hit something and was still refused. Other results leave all three outputs as they were.
  if (answer.result == kResultNormal || answer.result == kResultError) {
    pickPoint = answer.pickPoint;
    entity = answer.entity;
    viewportId = answer.viewportId;
  }
  return answer.result;
}

void CKyRecordingCreationFilter::SetKeywords(CKyUserIO* userIO, int flags, const CKyKeywordArray& keywords) {
  record("SetKeywords");
  keywordLists.push_back(keywords);
  // The list is kept above in either case; forwardToUserIO only decides whether the real input
  // sees it too.
  if (forwardToUserIO && userIO) userIO->SetKeywords(flags, keywords);
}

void CKyRecordingCreationFilter::ShowMessage(CKyUserIO* userIO, const CKyString& message) {
  record("ShowMessage", message);
  if (forwardToUserIO && userIO) userIO->ShowMessage(message);
}

void CKyRecordingCreationFilter::AppendDimension(const OdSmartPtr<OdDbDimension>& dimension,
                                                 const OdSmartPtr<CKyDatabase>& database) {
  record("AppendDimension");
  // A dimension that already has an object id belongs to a database, and appending it a second
  // time must not happen. The call has been recorded by now, whichever of these conditions ends
  // it.
  if (!appendToDrawing || dimension.isNull() || database.isNull() || !dimension->objectId().isNull()) return;
  OdDbBlockTableRecordPtr space = odOpen<OdDbBlockTableRecord>(database->GetActiveBlockId(), OdDb::kForWrite);
  if (!space.isNull()) space->appendOdDbEntity(dimension.get());
}

// Unlike the queued answers, dimensionPoints is not used up: every call gives the same result
// until it is changed. The outputs are written only when that result is normal.
int CKyRecordingCreationFilter::GetDimensionPoints(CAssocPointInfo& first, CAssocPointInfo& second, bool& rotated,
                                                   double& rotation) {
  record("GetDimensionPoints");
  if (dimensionPoints.result == kResultNormal) {
    first = dimensionPoints.first;
    second = dimensionPoints.second;
    rotated = dimensionPoints.rotated;
    rotation = dimensionPoints.rotation;
  }
  return dimensionPoints.result;
}

bool CKyRecordingCreationFilter::AcceptDimension(const OdDbObjectId&) {
  record("AcceptDimension");
  return accept;
}

OdInt16 CKyRecordingCreationFilter::GetAssociativity() {
  record("GetAssociativity");
  return associativity;
}

// The return value tells the caller whether keywords was overwritten; when it is false the list is
// left as it came in.
bool CKyRecordingCreationFilter::AdjustKeywords(CKyKeywordArray& keywords) {
  record("AdjustKeywords");
  if (replaceKeywords) keywords = replacementKeywords;
  return replaceKeywords;
}
