/*
 * Takes the dimensions and leaders already selected, or asks for some, and removes the reactor
 * links that join them to their geometry through association records. Execute filters the set,
 * prompts only if nothing usable is left, then hands each id to unlink and reports the sum. unlink
 * reads the object's reactors, and for each one that is an association record visits the geometry
 * first and the object last.
 */
#include "KyCommandDimDisassociate.h"
#include "KyDimMemberTable.h"
#include "KyCommandContext.h"
#include "KySelectionSet.h"
#include "KyUserIO.h"
#include "DbDimAssoc.h"
#include "DbDimension.h"
#include "DbLeader.h"
#include <QCoreApplication>
#include <memory>

namespace {

const char* const kContext = "CKyCommandDimDisassociate";
const char* const kNameComment = "Command Name: Needs to be unique and all uppercase.";
CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }

// Host selection flags and pick flags of the dimension selection, handed over unchanged.
constexpr int kSelectionMode = 1;

bool isDimensionOrLeader(const OdDbObject* object) {
  return object && (object->isKindOf(OdDbDimension::desc()) || object->isKindOf(OdDbLeader::desc()));
}

// Opening for write is needed to change the reactor list. The presence test lets the same object
// be visited several times, as happens when two references share a container.
void removeReactorFrom(const OdDbObjectId& id, const OdDbObjectId& reactor) {
  OdDbObjectPtr object;
  if (id.isNull() || id.openObject(object, OdDb::kForWrite) != eOk || object.isNull()) return;
  if (object->hasPersistentReactor(reactor)) object->removePersistentReactor(reactor);
}

void removeReactorFromPath(const OdDbFullSubentPath& path, const OdDbObjectId& reactor) {
  for (const OdDbObjectId& id : path.objectIds()) removeReactorFrom(id, reactor);
}

}  // namespace

CKyCommandDimDisassociate::CKyCommandDimDisassociate() { SetFlags(2); }

CKyCommandDimDisassociate::~CKyCommandDimDisassociate() = default;

const OdString CKyCommandDimDisassociate::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimDisassociate>().globalName);
}

const OdString CKyCommandDimDisassociate::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "UNRELATEDIMENSION", kNameComment));
}

int CKyCommandDimDisassociate::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimDisassociate>().helpTopic; }

void CKyCommandDimDisassociate::removeNonDimensions(CKySelectionSet* set) {
  if (!set) return;
  OdDbObjectIdArray kept;
  for (const OdDbObjectId& id : set->GetObjectIds())
    if (isDimensionOrLeader(id.openObject().get())) kept.append(id);
  static_cast<CKySelectionSetImpl*>(set)->SetObjectIds(kept, 0, 1);
}

int CKyCommandDimDisassociate::unlink(const OdDbObjectId& objectId) {
  // The ids are copied inside a scope that closes the object again, because removeReactorFrom
  // later opens the same object for write and changes the list being walked.
  OdDbObjectIdArray reactors;
  {
    OdDbObjectPtr object = objectId.openObject();
    if (object.isNull()) return 0;
    reactors = object->getPersistentReactors();
  }
  int count = 0;
  for (const OdDbObjectId& reactorId : reactors) {
    OdDbObjectIdArray paths;
    {
      OdDbDimAssocPtr assoc = odOpen<OdDbDimAssoc>(reactorId);
      // Reactors of other kinds are left in place and not counted.
      if (assoc.isNull()) continue;
      // Every slot, whatever its flag bit says: a reference the flag word no longer counts still made
      // its geometry a source of notifications.
      for (int i = 0; i < OdDbDimAssoc::kMaxPointRefs; ++i) {
        OdDbOsnapPointRefPtr ref = assoc->pointRef(i);
        if (ref.isNull()) continue;
        removeReactorFromPath(ref->idPath(), reactorId);
        removeReactorFromPath(ref->intIdPath(), reactorId);
      }
    }
    // Runs after the scope above has let go of the record, and also for a record whose references
    // are all null.
    removeReactorFrom(objectId, reactorId);
    ++count;
  }
  return count;
}

int CKyCommandDimDisassociate::Execute(CKyCommandContext* context) {
  CKyUserIO* userIO = GetKyUserIO(context);
  if (!userIO) return kResultError;
  std::unique_ptr<CKySelectionSet> set(CreateKySelectionSet(context));
  if (!set) return kResultError;
  removeNonDimensions(set.get());
  // After the filtering, a set that held only other entities counts as empty and leads to the
  // prompt.
  if (set->GetCount() == 0) {
    set->ClearClassFilters();
    set->AddClassFilter(OdDbDimension::desc());
    set->AddClassFilter(OdDbLeader::desc());
    // The selection shows no keyword that an earlier prompt left in force.
    userIO->SetKeywords(0, CKyKeywordArray());
    userIO->PrepareInput(0);
    const int rc = userIO->SSGet(kSelectionMode, set.get(), CKyUserIO::kSelectionFlags,
                                 userIO->BuildPrompt(tr("Specify dimension(s)")), CKyString(), nullptr, nullptr, 0,
                                 CKyUserIO::kPickFlags, nullptr);
    set->ClearClassFilters();
    // An empty answer ends the command as a success, without the closing message.
    if (rc == kResultNone) return kResultNormal;
    if (rc != kResultNormal) return rc;
  }
  int count = 0;
  // The sum counts records, not objects: a dimension with two records adds 2.
  for (const OdDbObjectId& id : set->GetObjectIds()) count += unlink(id);
  userIO->ShowMessage(CKyString(tr("%1 unrelated.").qstring().arg(count)));
  return kResultNormal;
}
