// NEWDIMSTYLE and DIMBUILDER: setting up dimension styles, and running the dimension builder's
// creators with a recording creation filter whose answers come from the script.
#include "KyCommandContext.h"
#include "KyDimensionBuilder.h"
#include "KyDimensionCreationFilter.h"
#include "KyGeomUtils.h"
#include "KyInputPointManager.h"
#include "KyNoteEditor.h"
#include "KySelectionSet.h"
#include "KyShellCommand.h"
#include "DbDimStyleTable.h"
#include "DbDimAssoc.h"
#include "DbDimStyleTableRecord.h"
#include <memory>

namespace {

// A record named as typed, with the drawing's current dimension variables.
int cmdNewDimStyle(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  kySetKeywords(e.io, {});
  CKyString name;
  int rc = e.io->GetString(1, kyPrompt(e.io, "Enter new dimension style name"), CKyString(), name);
  if (rc != kResultNormal) return rc;
  OdSmartPtr<OdDbDimStyleTable> styles = odOpen<OdDbDimStyleTable>(e.db->getDimStyleTableId(), OdDb::kForWrite);
  // The name is checked for validity first, so the table is searched only for a name that can
  // exist; a non-null id from getAt means the name is taken. Both cases share one message and
  // leave the table unchanged.
  if (!CKyUtils::IsValidStyleName(name) || !styles->getAt(name.toOdString()).isNull()) {
    e.io->ShowMessage(CKyString(kyTr("Invalid or existing dimension style name \"%1\".").arg(name.qstring())));
    return kResultError;
  }
  // The record is named and filled while it still stands outside the drawing, and joins the table
  // last. A symbol table files its records by name, so setName has to come before add.
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
  style->setName(name.toOdString());
  e.db->getDimstyleData(style.get());
  styles->add(style.get());
  return kResultNormal;
}

// The filter answers the creator's questions from the script, each prompt marked "Filter: ".
class ScriptedFilter : public CKyRecordingCreationFilter {
public:
  // Both pointers are borrowed: the filter frees neither, so the context and the IO object must
  // outlive it.
  ScriptedFilter(CKyCommandContext* context, CKyUserIO* io) : m_context(context), m_io(io) {}

  int GetPoint(CKyDocument* document, const CKyString& prompt, const OdGePoint3d* basePoint,
               const CKyString& invalidInput, CAssocPointInfo& info, std::vector<CKyTracker*>* trackers) override {
    // The script is asked first and its answer queued, then the base method runs with the caller's
    // own arguments and finds the answer in place. A cancelled or failed prompt is queued too,
    // with its result code, so one call adds exactly one entry to pointAnswers.
    PointAnswer answer;
    answer.result = askPoint(prompt, basePoint, answer.info);
    pointAnswers.push_back(answer);
    return CKyRecordingCreationFilter::GetPoint(document, prompt, basePoint, invalidInput, info, trackers);
  }

  int SelectCurve(CKyCommandContext* context, OdRxClass** classes, int classCount, int keywordFlags,
                  const CKyKeywordArray& keywords, const CKyString& prompt, OdGePoint3d& pickPoint,
                  CAssocEntityInfo& entity, OdDbObjectId& viewportId, std::vector<CKyTracker*>* trackers,
                  int flags) override {
    PickAnswer answer;
    // The pick goes into a temporary set made from the filter's own context, not from the context
    // argument. The class list, keywords and flags of the question do not restrict this prompt;
    // they are only handed on to the base method.
    std::unique_ptr<CKySelectionSet> set(CreateKySelectionSet(m_context));
    OdDbObjectIdArray containers;
    answer.result = m_io->Nentsel(marked(prompt), set.get(), 0, answer.pickPoint, nullptr, answer.entity.transform,
                                  containers);
    // Containers come innermost first; the path runs from the outermost to the entity.
    for (unsigned i = containers.size(); i > 0; --i) answer.entity.path.push_back(containers[i - 1]);
    // The picked entity closes the path. For an entity E in block reference B, itself inside A,
    // containers holds B, A and the path becomes A, B, E. If nothing was picked the first id is
    // null and no entity is added.
    if (!set->GetFirstId().isNull()) answer.entity.path.push_back(set->GetFirstId());
    pickAnswers.push_back(answer);
    return CKyRecordingCreationFilter::SelectCurve(context, classes, classCount, keywordFlags, keywords, prompt,
                                                   pickPoint, entity, viewportId, trackers, flags);
  }

  int GetDimensionPoints(CAssocPointInfo& first, CAssocPointInfo& second, bool& rotated, double& rotation) override {
    // The three questions form a chain on dimensionPoints.result: each later one is asked only
    // while the result is still normal, so the first failure is what the base method finds. Unlike
    // the two answer queues this is a single record, which the next call overwrites.
    dimensionPoints.result = askPoint(CKyString(kyTr("Specify first point")), nullptr, dimensionPoints.first);
    if (dimensionPoints.result == kResultNormal)
      dimensionPoints.result =
          askPoint(CKyString(kyTr("Specify second point")), &dimensionPoints.first.point, dimensionPoints.second);
    if (dimensionPoints.result == kResultNormal) dimensionPoints.result = askRotation();
    return CKyRecordingCreationFilter::GetDimensionPoints(first, second, rotated, rotation);
  }

private:
  CKyString marked(const CKyString& prompt) const { return CKyString(kyTr("Filter: ")) + prompt; }

  // A point and what the object snap fastened it to.
  int askPoint(const CKyString& prompt, const OdGePoint3d* basePoint, CAssocPointInfo& info) {
    CKyInputPointManager* manager = m_io->GetDocument()->GetInputPointManager();
    OdStaticRxObject<SnapCapture> capture;
    // EndGetPoint reads the snap through this pointer, so it is set before the reactor is
    // registered.
    capture.manager = manager;
    manager->AddInputContextReactor(&capture);
    const int rc = m_io->GetPoint(marked(prompt), nullptr, basePoint, info.point);
    // The reactor lives on this stack frame, so it has to be taken off the manager before any
    // return; otherwise the manager would keep a pointer to a dead object.
    manager->RemoveInputContextReactor(&capture);
    // A point given without a snap is still a good answer: it returns normally with info.point
    // filled, and the snap mode and entities are left untouched.
    if (rc != kResultNormal || !capture.snapped) return rc;
    info.osnapMode = CKyOsnapPoint::ConvertOsnapMode(capture.mode);
    fill(info.mainEntity, capture.main);
    fill(info.intersectEntity, capture.second);
    return rc;
  }
  // The snap record of the accepted point, read before the prompt clears it.
  struct SnapCapture : CKyInputContextReactor {
    void EndGetPoint(int result, CKyUserIO*, const OdGePoint3d&) override {
      const CKyOsnapInfo* snap = manager->GetOsnapInfo(0);
      // Order matters in this test: the pointer is checked before its path is read. A snap whose
      // main path names no object counts as no snap, since there would be nothing to attach the
      // point to.
      snapped = result == kResultNormal && snap && !snap->GetPath(CKyOsnapInfo::kMainPath).objectIds().isEmpty();
      if (!snapped) return;
      // The values are copied into the reactor, because askPoint uses them only after the prompt
      // has ended and the manager's record may be gone.
      mode = snap->GetOsnapMode();
      main = snap->GetPath(CKyOsnapInfo::kMainPath);
      second = snap->GetPath(CKyOsnapInfo::kSecondPath);
    }
    CKyInputPointManager* manager = nullptr;
    // Starts false, so that a prompt which ends without calling EndGetPoint is treated like an
    // unsnapped point.
    bool snapped = false;
    CKyOsnapPoint::OsnapMode mode = CKyOsnapPoint::kNone;
    OdDbFullSubentPath main, second;
  };
  static void fill(CAssocEntityInfo& entity, const OdDbFullSubentPath& path) {
    entity.path = path.objectIds();
    entity.subentId = path.subentId();
    entity.transform = CKyGeomUtils::GetTransform(path);
  }

  int askRotation() {
    kySetKeywords(m_io, {"_Yes", "Yes", "_No", "No"});
    CKyString answer;
    int rc = m_io->GetKeyword(m_io->BuildPromptKeyword(marked(CKyString(kyTr("Make a rotated dimension"))),
                                                       CKyString(kyTr("No"))),
                              CKyString("_No"), answer);
    // The keywords are dropped before the result is looked at, so they do not linger after a
    // cancel. It also means that kResultKeyword from the angle prompt below can only stand for
    // Enter.
    kySetKeywords(m_io, {});
    if (rc != kResultNormal) return rc;
    // Any reply other than _Yes makes an unrotated dimension, and the angle is then not asked for.
    dimensionPoints.rotated = answer.equalNoCase(CKyString("_Yes"));
    if (!dimensionPoints.rotated) return rc;
    const double none = 0.0;
    dimensionPoints.rotation = 0.0;
    rc = m_io->GetOrientation(m_io->BuildPromptAngle(marked(CKyString(kyTr("Specify rotation"))), &none), &none,
                              nullptr, dimensionPoints.rotation);
    // Enter comes back as kResultKeyword and accepts the zero set above, so it is turned into a
    // normal result; a cancel passes through and becomes the result of the whole question.
    return rc == kResultKeyword ? kResultNormal : rc;
  }

  CKyCommandContext* m_context;
  CKyUserIO* m_io;
};

// The creator types by keyword, in the builder's bit order.
struct CreatorKind {
  // The global name is what the reply is compared with, while the local one goes through kyTr for
  // display. Translating the global name would break the lookup in cmdDimBuilder.
  const char* global;
  const char* local;
  CKyDimensionBuilder::DimensionType type;
};
const CreatorKind kCreatorKinds[] = {
    {"_Horizontal", "Horizontal", CKyDimensionBuilder::kHorizontal}, {"_Vertical", "Vertical", CKyDimensionBuilder::kVertical},
    {"_Linear", "Linear", CKyDimensionBuilder::kLinear},             {"_Aligned", "Aligned", CKyDimensionBuilder::kAligned},
    {"_ANgular", "ANgular", CKyDimensionBuilder::kAngular},          {"_Diameter", "Diameter", CKyDimensionBuilder::kDiameter},
    {"_Radius", "Radius", CKyDimensionBuilder::kRadius},             {"_Smart", "Smart", CKyDimensionBuilder::kSmart},
};

// Runs the creator of a kind with the scripted filter and prints the filter's calls in order.
int cmdDimBuilder(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  CKyKeywordArray keywords;
  // The keyword list is built from the same table that later maps the reply to a type, so a new
  // row is enough to offer a new kind.
  for (const CreatorKind& k : kCreatorKinds) keywords.push_back(CKyString(k.global), CKyString(kyTr(k.local)));
  e.io->SetKeywords(0, keywords);
  CKyString kind;
  int rc = e.io->GetKeyword(e.io->BuildPromptKeyword(CKyString(kyTr("Enter dimension type")), CKyString("Linear")),
                            CKyString("_Linear"), kind);
  kySetKeywords(e.io, {});
  if (rc != kResultNormal) return rc;
  // Linear is the prompt's default and also the fallback if no row matches the reply.
  CKyDimensionBuilder::DimensionType type = CKyDimensionBuilder::kLinear;
  for (const CreatorKind& k : kCreatorKinds)
    if (kind.equalNoCase(CKyString(k.global))) type = k.type;
  // Checked before the filter is made, so that a type without a creator ends with a message and no
  // filter questions are asked.
  if (!CKyDimensionBuilder::GetCreator(type)) {
    e.io->ShowMessage(CKyString(kyTr("No creator of type %1.").arg(static_cast<int>(type))));
    return kResultError;
  }
  ScriptedFilter filter(ctx, e.io);
  rc = CKyDimensionBuilder::CreateDimension(type, ctx, &filter);
  // The call list is printed whatever the creator returned, so a failed or cancelled run still
  // shows how far it got. The creator's result is also the command's result.
  QStringList calls;
  for (const CKyString& op : filter.Operations()) calls << op.qstring();
  e.io->ShowMessage(CKyString(kyTr("Filter calls: %1").arg(calls.join(QStringLiteral(", ")))));
  e.io->ShowMessage(CKyString(kyTr("Creator result: %1").arg(rc)));
  return rc;
}

// CUTLINKS: the selected objects forget the association records they notify, as geometry that came
// from a program that kept no such links; the records themselves stay and still name the objects.
// It makes the broken drawings that "_VERIFYDIMENSIONS" repairs.
int cmdCutLinks(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  kySetKeywords(e.io, {});
  std::unique_ptr<CKySelectionSet> set(new CKySelectionSetImpl());
  const int rc = e.io->SSGet(0, set.get(), 0, CKyString());
  if (rc != kResultNormal) return rc;
  int cut = 0;
  for (const OdDbObjectId& id : set->GetObjectIds()) {
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    // An object that cannot be opened for writing is passed over, and the rest of the selection is
    // still handled.
    if (object.isNull()) continue;
    for (const OdDbObjectId& reactor : object->getPersistentReactors()) {
      // Only reactors that open as OdDbDimAssoc are detached; other persistent reactors of the
      // object stay attached.
      if (odOpen<OdDbDimAssoc>(reactor).isNull()) continue;
      object->removePersistentReactor(reactor);
      // Counts links, not objects: one line that notifies two association records adds 2.
      ++cut;
    }
  }
  e.io->ShowMessage(CKyString(kyTr("%1 links cut.").arg(cut)));
  return kResultNormal;
}

}  // namespace

// Pairs the command names with their functions; the functions are local to this file, so this list
// is the way to reach them from outside. Each call builds new command objects.
std::vector<OdSmartPtr<CKyShellCommand>> kyDimensionCommands() {
  return {
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("NEWDIMSTYLE", cmdNewDimStyle)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("DIMBUILDER", cmdDimBuilder)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("CUTLINKS", cmdCutLinks)),
  };
}
