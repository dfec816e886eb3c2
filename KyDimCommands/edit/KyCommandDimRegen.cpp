/*
 * Relinks, touches and redraws the dimensions of a drawing in one run. Execute selects by class
 * and entity-type filter and passes the ids to verify, which works in three passes whose order
 * matters: it gathers dimensions and their geometry while putting back missing reactors, then
 * touches each gathered object, then recomputes each dimension. The two id lists carry the work
 * from pass to pass, and the returned count picks the message.
 */
#include "KyCommandDimRegen.h"
#include "KyDimMemberTable.h"
#include "KyCommandContext.h"
#include "KySelectionSet.h"
#include "KyUserIO.h"
#include "DbDimAssoc.h"
#include "DbDimension.h"
#include "DbLeader.h"
#include "ResBuf.h"
#include <QCoreApplication>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Texts are looked up under this context, so a changed name finds no translation and the English
// source text is shown.
const char* const kContext = "CKyCommandDimRegen";
const char* const kNameComment = "Command Name: Needs to be unique and all uppercase.";
CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }

// The entity-type item of a selection filter list.
constexpr int kFilterEntityType = 5020;

}  // namespace

CKyCommandDimRegen::CKyCommandDimRegen() { SetFlags(2); }

CKyCommandDimRegen::~CKyCommandDimRegen() = default;

const OdString CKyCommandDimRegen::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimRegen>().globalName);
}

const OdString CKyCommandDimRegen::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "VERIFYDIMENSIONS", kNameComment));
}

int CKyCommandDimRegen::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimRegen>().helpTopic; }

namespace {

// The run's id sets: gathered in any order, then walked once in ascending order without repeats.
// A sorted vector costs a fraction of a tree on a whole drawing's dimensions.
void sortUnique(std::vector<OdDbObjectId>& ids) {
  // A selection of the whole drawing comes in the drawing's order, which is mostly the ids' own.
  if (!std::is_sorted(ids.begin(), ids.end())) std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

}  // namespace

int CKyCommandDimRegen::verify(const OdDbObjectIdArray& candidates) {
  std::vector<OdDbObjectId> geometry, dimensions;
  dimensions.reserve(candidates.size());
  geometry.reserve(candidates.size());
  for (const OdDbObjectId& id : candidates) {
    // The reactor ids are copied out so that the dimension is closed at the end of the block,
    // before its association records are opened for write.
    OdDbObjectIdArray reactors;
    {
      OdDbDimensionPtr dimension = odOpen<OdDbDimension>(id);
      if (dimension.isNull()) continue;
      reactors = dimension->getPersistentReactors();
    }
    dimensions.push_back(id);
    for (const OdDbObjectId& reactorId : reactors) {
      OdDbDimAssocPtr assoc = odOpen<OdDbDimAssoc>(reactorId, OdDb::kForWrite);
      if (assoc.isNull()) continue;
      for (int i = 0; i < OdDbDimAssoc::kMaxPointRefs; ++i) {
        OdDbOsnapPointRefPtr ref = assoc->pointRef(i);
        if (ref.isNull()) continue;
        const OdDbObjectIdArray path = ref->idPath().objectIds();
        if (path.isEmpty() || path.first().isNull()) continue;
        // Only the first id of the path is linked and touched, the outermost object when the
        // geometry lies inside a block reference.
        geometry.push_back(path.first());
        OdDbObjectPtr object;
        if (path.first().openObject(object, OdDb::kForWrite) != eOk || object.isNull()) continue;
        // The test keeps a link that is already there from being added a second time.
        if (!object->hasPersistentReactor(reactorId)) object->addPersistentReactor(reactorId);
      }
    }
  }
  // Two dimensions on one line put its id in twice; without this the line would be touched twice.
  sortUnique(geometry);
  sortUnique(dimensions);
  // Closing a touched object tells its records, which move their dimensions onto it.
  for (const OdDbObjectId& id : geometry) {
    OdDbObjectPtr object;
    if (id.openObject(object, OdDb::kForWrite) != eOk || object.isNull()) continue;
    // Nothing in the object changes here, so it is marked as modified by hand; otherwise closing
    // it would have no change to report.
    object->assertWriteEnabled(true, true);
  }
  // This pass comes last because touching the geometry may move definition points; a block
  // recomputed earlier would show the old ones.
  for (const OdDbObjectId& id : dimensions) {
    OdDbDimensionPtr dimension = odOpen<OdDbDimension>(id, OdDb::kForWrite);
    if (!dimension.isNull()) dimension->recomputeDimBlock(true);
  }
  return static_cast<int>(dimensions.size());
}

int CKyCommandDimRegen::Execute(CKyCommandContext* context) {
  CKyUserIO* userIO = GetKyUserIO(context);
  if (!userIO) return kResultError;
  std::unique_ptr<CKySelectionSet> set(CreateKySelectionSet(context));
  if (!set) return kResultError;
  set->ClearClassFilters();
  set->AddClassFilter(OdDbDimension::desc());
  set->AddClassFilter(OdDbLeader::desc());
  OdResBufPtr filter = OdResBuf::newRb(kFilterEntityType, OdString(L"*DIMENSION"));
  set->SelectAll(context->GetDocument(), filter.get());
  filter.release();
  const int count = verify(set->GetObjectIds());
  userIO->ShowMessage(count == 0 ? tr("No related dimensions detected.")
                                 : tr("All measurements of related dimensions verified."));
  return kResultNormal;
}
