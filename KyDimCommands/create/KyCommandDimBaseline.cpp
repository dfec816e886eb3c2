/*
 * Chains new dimensions onto an existing one: baseline measures them from a shared first point,
 * continue starts each from the end of the one before. The four commands set the continue and grip
 * flags and enter BaselineContinue, whose Run finds a base from the hot grip, the history or a
 * pick. Each cycle then prepares a new dimension and its tracker from the base, asks a point,
 * appends the placed clone and makes it the next base. The run and the preparations share the
 * command's fields, so setRunState has to come before a base pick or a preparation. Dimensions
 * made are undone one by one through the stack of earlier bases.
 */
#include "KyCommandDimBaseline.h"
#include "KyDimMemberTable.h"
#include "KyElasticDimBaselineAngularTracker.h"
#include "KyElasticDimBaselineOrdinateTracker.h"
#include "KyElasticDimBaselineRotatedTracker.h"
#include "KyAnnotation.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDimensionCalculator.h"
#include "KyDocument.h"
#include "KyGripPointSet.h"
#include "KyGripTracker.h"
#include "KyInputPointManager.h"
#include "KySelectionSet.h"
#include "KyStyleRef.h"
#include "KyUserIO.h"
#include "KyView.h"
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "DbAlignedDimension.h"
#include "DbDictionary.h"
#include "DbDimAssoc.h"
#include "DbOrdinateDimension.h"
#include "DbRotatedDimension.h"
#include "Ge/GeLine3d.h"
#include <QCoreApplication>
#include <memory>

namespace {

// Every prompt, message and keyword of the four commands is the baseline command's.
const char* const kContext = "CKyCommandDimBaseline";
// Qt uses this text as part of the lookup key, so it must match the translation catalogue letter
// for letter. A changed comment makes the lookup fail, and the untranslated source text is
// returned.
const char* const kNameComment = "Command Name: Needs to be unique and all uppercase.";
const char* const kGroupNoContinue =
    "[GROUP NOCONTINUE] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kGroupContinue = "[GROUP CONTINUE] Command Option: Upper- and Lowercase letters are relevant.";
const OdChar* const kDimAssocKey = L"ACAD_DIMASSOC";

// A free function with a fixed context, so that continue and the grip commands find their texts
// under the baseline command's entries.
CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }
CKyString trOption(const char* text, const char* comment) { return QCoreApplication::translate(kContext, text, comment); }

typedef CKyDimensionCalculator::CAssocPointInfo PointInfo;
typedef std::vector<PointInfo> PointInfoArray;

// Null when the dimension has no extension dictionary, when the dictionary has no such entry, or
// when the entry is of another class. Accept uses this to decide whether a new dimension becomes
// associative.
OdDbDimAssocPtr assocOf(const OdDbDimension& dimension) {
  if (dimension.extensionDictionary().isNull()) return OdDbDimAssocPtr();
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dimension.extensionDictionary().openObject().get());
  if (dictionary.isNull()) return OdDbDimAssocPtr();
  return OdDbDimAssoc::cast(dictionary->getAt(kDimAssocKey).openObject().get());
}

// The association records of a dimension by slot; none without an association record.
PointInfoArray CollectPoints(const OdSmartPtr<OdDbDimension>& dimension) {
  OdDbDimAssocPtr assoc = assocOf(*dimension);
  if (assoc.isNull()) return PointInfoArray();
  // The call requires this output, but the factor is not used here; GetBaseDimScale works it out
  // from the record at the shared point instead.
  double factor = 0.0;
  return CKyDimensionCalculator::CollectPoints(assoc, factor);
}

// A slot beyond the end gives an empty record. A base without association thus yields empty slots
// rather than an index error, and the preparations need no case of their own for it.
PointInfo recordAt(const PointInfoArray& records, size_t slot) {
  return slot < records.size() ? records[slot] : PointInfo();
}

// The direction of a linear dimension's line: the X axis of its plane turned by the angle.
OdGeVector3d planeDirection(const OdGeVector3d& normal, double angle) {
  // A rotation counts from the X axis of the dimension's own plane, not from the world's or the
  // UCS's. With normal (0,0,1) and an angle of a quarter turn the result is (0,1,0).
  const OdGeMatrix3d planeToWorld = OdGeMatrix3d::planeToWorld(normal);
  return planeToWorld.getCsXAxis().rotateBy(angle, planeToWorld.getCsZAxis());
}

// The angle of a direction from the X axis of the plane of the normal.
double planeAngle(const OdGeVector3d& normal, const OdGeVector3d& direction) {
  // The inverse of planeDirection for a direction lying in the plane. The normal as reference
  // makes the angle run counter-clockwise through the full turn: with normal (0,0,1), (0,-1,0)
  // gives three quarters of a turn, not minus one quarter.
  return OdGeMatrix3d::planeToWorld(normal).getCsXAxis().angleTo(direction, normal);
}

bool isAngular(const OdDbDimension* dimension) {
  return OdDb3PointAngularDimension::cast(dimension).get() || OdDb2LineAngularDimension::cast(dimension).get();
}

// A dimension the chain may start from: in the active space and in the plane of the UCS.
OdDbDimensionPtr usableBase(const OdDbObjectId& id, CKyDatabase* database, const OdGeVector3d& normal) {
  // Null covers both an object of another class and a dimension that is refused. Parallel also
  // accepts the opposite normal, so a dimension seen from behind still counts as lying in the
  // plane's direction.
  OdDbDimensionPtr dimension = OdDbDimension::cast(id.openObject().get());
  if (dimension.isNull()) return dimension;
  if (dimension->ownerId() != database->GetActiveBlockId() || !dimension->normal().isParallelTo(normal))
    return OdDbDimensionPtr();
  return dimension;
}

}  // namespace

// --- one run ------------------------------------------------------------------------------------------

class CKyCommandDimBaseline::Run {
public:
  Run(CKyCommandDimBaseline& command, CKyCommandContext* context) : m_cmd(command), m_context(context) {}

  int Go();

private:
  // Settles m_base before the first cycle. A result other than kResultNormal ends the run without
  // entering the loop.
  int FirstBase();
  // Each returns false when the run ends with m_result.
  bool Cycle();
  // False would end the run, but both a refused and an accepted point return true, so the loop
  // goes on to the next cycle.
  bool Accept(CKyElasticDimBaselineTracker& tracker, PreparedDimension& prepared);
  void UndoStep();
  bool PickInLoop();
  PreparedDimension Prepare(OdSharedPtr<CKyElasticDimBaselineTracker>& holder, CKyString& message);
  void EndOfRun();
  // Lets a step store the run's result and stop the loop in one return statement.
  bool End(int result) {
    m_result = result;
    return false;
  }

  CKyCommandDimBaseline& m_cmd;
  CKyCommandContext* m_context;
  CKyUserIO* m_io = nullptr;
  CKyDocument* m_doc = nullptr;
  CKyDatabasePtr m_db;
  OdGeVector3d m_normal;
  // The drawing's record of the last dimension. FirstBase reads its top as the default base and
  // replaces its content when the user picks a base there.
  CKyHistoryItem* m_history = nullptr;
  std::unique_ptr<CKySelectionSet> m_set;
  OdArray<CKyGripPoint*> m_grips;
  // What the next dimension is chained to. After an accepted point this is the new dimension
  // itself, held by pointer because it need not have an object id.
  OdDbDimensionPtr m_base;
  // The base of each dimension made and not undone, oldest first: Undo goes back to it.
  std::vector<OdDbDimensionPtr> m_previousBases;
  OdGePoint3d m_pickPoint;
  // Either null or the address of m_pickPoint. When set, the next preparation shares the end of
  // the base nearer to the pick; when null, it takes the default end. It is cleared once a
  // dimension is made, since the pick says nothing about the new base.
  OdGePoint3d* m_pick = nullptr;
  PointInfo m_info;
  // Counts the dimensions that Undo may still take back. A new base pick leaves it alone, so
  // dimensions made from an earlier base stay undoable.
  int m_undoCount = 0;
  // Counts from the latest base pick, unlike m_undoCount. Zero brings up the grip's prompt in a
  // grip run, and one ends a run that is to stop after a single dimension.
  int m_cycleCount = 0;
  int m_result = kResultNormal;
};

// The checks for the user interface, the document and the view return before undo recording is
// blocked, so EndOfRun has nothing to restore on those paths. From the block onwards both the
// normal and the exceptional way out pass through EndOfRun.
int CKyCommandDimBaseline::Run::Go() {
  m_io = GetKyUserIO(m_context);
  if (!m_io) return kResultError;
  m_doc = m_context->GetDocument();
  if (!m_doc) return kResultError;
  m_db = m_doc->GetDatabase();
  if (!GetActiveKyView(m_context)) return kResultError;
  // The matrix of the input point manager leads from world to UCS; its inverse is stored. The
  // command's two flags are passed back unchanged because setRunState writes every field it is
  // given.
  m_cmd.setRunState(m_doc, m_io, m_doc->GetInputPointManager()->GetUcsMatrix().inverse(), m_cmd.m_continue,
                    m_cmd.m_fromGrip);
  // Taken from the stored UCS-to-world matrix, so this is the UCS normal in world coordinates,
  // comparable directly with a dimension's normal.
  m_normal = m_cmd.m_ucsMatrix.getCsZAxis();
  m_db->blockUndoRecording(true);
  try {
    m_result = FirstBase();
    if (m_result == kResultNormal)
      while (Cycle()) {
      }
  } catch (...) {
    // Restores undo recording and drops the held objects before the exception travels on;
    // otherwise the database would stay blocked after a failed run.
    EndOfRun();
    throw;
  }
  EndOfRun();
  return m_result;
}

// The sources are tried in order: the hot grip, then the last dimension of the history, then a
// pick. A base from the history leaves m_pick null, so the first preparation uses the default end.
int CKyCommandDimBaseline::Run::FirstBase() {
  m_history = m_db->GetHistory()->GetItem(CKyString(CKyDatabase::kLastDimHistory));
  const OdDbObjectId recent = m_history->IsEmpty() ? OdDbObjectId() : m_history->Top();
  bool gripRefused = false;
  if (m_cmd.m_fromGrip) {
    CKyGripPointSetEx* grips = CKyGripPointSetEx::GetInstance(m_doc);
    if (grips) m_grips = grips->GetActiveGrips();
    // Without exactly one hot grip there is nothing to start from: nothing is done.
    if (m_grips.size() != 1) return kResultNone;
    OdDbDimensionPtr dimension = OdDbDimension::cast(m_grips.first()->GetOwnerId().openObject().get());
    if (dimension.isNull()) return kResultError;
    m_io->SetKeywords(0, CKyKeywordArray());
    // The point is asked with an empty prompt and without keywords. It plays the part of the pick
    // on the base, from which getSharedPoint finds the nearer end.
    const int r = m_io->GetPoint(CKyString(), nullptr, nullptr, m_pickPoint, nullptr, CKyString(), false, nullptr);
    if (r != kResultNormal) return r;
    // The grip's dimension must lie in the UCS plane, as a picked one must; otherwise the base is picked.
    if (dimension->normal().isParallelTo(m_normal)) {
      m_base = dimension;
      m_pick = &m_pickPoint;
    } else {
      m_io->ShowMessage(tr("Dimensions do not share the same CCS."));
      // The user meant the gripped dimension, not the history's last: the base is picked, and the
      // run goes on as one that did not start from a grip.
      gripRefused = true;
      m_grips.clear();
      // With the flag off, getSharedPoint no longer reverses the side for baseline, and an empty
      // answer in the loop leads to a base pick instead of ending the run.
      m_cmd.m_fromGrip = false;
    }
  }
  // Whatever of another class, another space or another plane the history names is passed over.
  if (m_base.isNull() && !recent.isNull() && !gripRefused) m_base = usableBase(recent, m_db.get(), m_normal);
  m_set.reset(CreateKySelectionSet(m_context));
  m_io->SetKeywords(0, CKyKeywordArray());
  if (m_base.isNull()) {
    m_pick = &m_pickPoint;
    OdDbObjectId id;
    // Uses the command's stored user interface, hence relies on setRunState having run. The pick
    // point it returns also settles which end is shared, because m_pick already points to it.
    const int r = m_cmd.selectBaseDimension(m_set.get(), m_normal, id, m_pickPoint);
    if (r != kResultNormal) return r;
    m_base = OdDbDimension::cast(id.openObject().get());
    while (!m_history->IsEmpty()) m_history->Pop();
    // The history was emptied just before, so the picked dimension is its sole entry and the one
    // that Top returns to a later reader.
    m_history->Push(id);
  }
  return kResultNormal;
}

// Chooses the preparation by the base's class. A result without a dimension means that nothing can
// be chained to this base, and Cycle answers it with a new pick.
CKyCommandDimBaseline::PreparedDimension CKyCommandDimBaseline::Run::Prepare(
    OdSharedPtr<CKyElasticDimBaselineTracker>& holder, CKyString& message) {
  if (m_base.isNull()) return PreparedDimension();
  // No pick is passed on: ordinates share their origin, not one of two ends, so there is no side
  // to choose.
  if (OdDbOrdinateDimensionPtr ordinate = OdDbOrdinateDimension::cast(m_base.get())) {
    message = tr("Specify feature position");
    return m_cmd.PrepareOrdinate(ordinate, holder);
  }
  if (OdDb3PointAngularDimensionPtr angular = OdDb3PointAngularDimension::cast(m_base.get()))
    return m_cmd.Prepare3PointAngular(angular, holder, m_pick);
  if (OdDb2LineAngularDimensionPtr angular = OdDb2LineAngularDimension::cast(m_base.get()))
    return m_cmd.Prepare2LineAngular(angular, holder, m_pick);
  if (OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::cast(m_base.get()))
    return m_cmd.PrepareRotated(rotated, holder, m_pick);
  if (OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::cast(m_base.get()))
    return m_cmd.PrepareAligned(aligned, holder, m_pick);
  return PreparedDimension();
}

// One round: prepare from the base, ask, then act on the answer. The preparation is repeated each
// time because the base, the shared end or the remembered side may have changed since the last
// round.
bool CKyCommandDimBaseline::Run::Cycle() {
  if (m_cycleCount == 1 && m_cmd.m_stopAfterOne) return End(kResultNormal);
  CKyKeywordArray keywords;
  if (m_cmd.m_continue)
    keywords.push_back(CKyString("_Select dimension"), trOption("Select dimension", kGroupContinue));
  else
    keywords.push_back(CKyString("_Base dimension"), trOption("Base dimension", kGroupNoContinue));
  keywords.push_back(CKyString("_Undo"), trOption("Undo", kGroupContinue));
  m_io->SetKeywords(0, keywords);
  CKyString message = tr("Specify second extension line position");
  // The rotated and aligned preparations set this flag through GetBaseDimScale, the ordinate and
  // angular ones do not touch it. Without the reset, a factor from an earlier linear base would
  // reach a later dimension of another kind.
  m_cmd.m_hasBaseDimScale = false;
  OdSharedPtr<CKyElasticDimBaselineTracker> holder;
  PreparedDimension prepared = Prepare(holder, message);
  // Built before the plain Select keyword joins the list, which is what keeps that keyword out of
  // the shown prompt.
  CKyString prompt = m_io->BuildPromptText(message, keywords.GetLocal(0));
  if (m_cmd.m_hasBaseDimScale) {
    // The tracker's dimension needs the factor as well as the prepared one, since Accept clones
    // the tracker's. The flag is set only in preparations that go on to fill the holder, so the
    // holder is not null here.
    CKyDimensionCalculator::SetDimLFAC(holder->m_pDimension.get(), m_cmd.m_baseDimScale);
    CKyDimensionCalculator::SetDimLFAC(prepared.dimension.get(), m_cmd.m_baseDimScale);
  }
  if (!m_cmd.m_continue) {
    // Accepted but not shown.
    keywords.push_back(CKyString("_Select"), trOption("Select", kGroupNoContinue));
    m_io->SetKeywords(0, keywords);
  }
  std::vector<CKyTracker*> display;
  // Declared at this level because the display list keeps a pointer to its tracker until the point
  // has been asked.
  CKyMultiModesGripTracker grip(m_doc, keywords, keywords, CKyGripTracker::kStretch);
  if (m_cmd.m_fromGrip && m_cycleCount == 0) {
    // The grip prompt works on the same keyword list. The copy brings back the command's own
    // keywords before the point is asked, so that Undo and the base choice are still understood.
    const CKyKeywordArray saved = keywords;
    CKyString gripMessage;
    grip.GetCurrentPrompt(m_grips, keywords, prompt, gripMessage);
    m_io->SetKeywords(0, keywords);
    prompt = m_io->BuildPrompt(prompt);
    if (!gripMessage.isEmpty()) m_io->ShowMessage(gripMessage);
    display.push_back(grip.GetDisplayTracker());
    keywords = saved;
    m_io->SetKeywords(0, keywords);
  }
  // This has to come before the prompt: without a prepared dimension the holder is empty, and both
  // the style reference and Accept would use a null pointer.
  if (prepared.dimension.isNull()) return PickInLoop();

  int r;
  {
    // The inner block limits the style reference to the prompt; it is gone before Accept appends
    // anything.
    CKyStyleRef styleRef(m_db.get(), prepared.dimension->dimensionStyle());
    r = m_cmd.GetPoint_Associative(m_doc, prompt, nullptr, tr("\nInvalid point input."), m_info, &display,
                                   holder.get(), false);
  }
  switch (r) {
    case kResultNormal: return Accept(*holder, prepared);
    case kResultCancel: return End(r);
    case kResultKeyword: {
      const CKyString keyword = m_io->LastKeyword();
      if (keyword.equalNoCase(CKyString("_UNDO"))) {
        UndoStep();
        // The earlier base returns with its default end; a pick made on some other base must not
        // decide the side.
        m_pick = nullptr;
        return true;
      }
      // An empty answer ends a grip run. In the other commands it leads to the base pick, where a
      // keyword result ends the run, so two empty answers in a row can finish the command.
      if (keyword.isEmpty()) {
        if (m_cmd.m_fromGrip) return End(kResultNormal);
        return PickInLoop();
      }
      if (keyword.equalNoCase(CKyString("_SELECT")) || keyword.equalNoCase(CKyString("_BASE"))) return PickInLoop();
      m_pick = nullptr;
      return true;
    }
    // Neither ends the run nor makes a dimension: the next cycle prepares the same base again with
    // its default end.
    default: m_pick = nullptr; return true;
  }
}

// Turns the accepted point into a dimension in the drawing and into the next base. The order
// matters: the old base is needed for the association test and for the angular test, so it is
// replaced last.
bool CKyCommandDimBaseline::Run::Accept(CKyElasticDimBaselineTracker& tracker, PreparedDimension& prepared) {
  // Also with previews off, the accepted point places the preview's clone.
  tracker.placeAt(m_info.point);
  if (!tracker.reached()) {
    // A spacing that overflows places nothing: the point is refused as any point beyond reach is.
    m_io->ShowMessage(tr("Invalid point input."));
    // m_pick is left as it was, so that the repeated cycle shares the same end of the base as the
    // refused one.
    return true;
  }
  m_pick = nullptr;
  // The tracker goes with its cycle, while the dimension lives on as the next base, so the run
  // works on a clone of its own.
  OdDbDimensionPtr dimension = tracker.m_pDimension->clone();
  // A chain carries on association only where its base has it: both the drawing's setting and a
  // record on the base are needed.
  const bool associate =
      m_db->getDIMASSOC() == kDimAssocAssociative && !assocOf(*m_base).isNull();
  // An angular chain's picked point is the first extension line point when the cursor's side swapped.
  size_t picked = 1;
  if (isAngular(m_base.get())) {
    const auto* angular = dynamic_cast<const CKyElasticDimBaselineAngularTracker*>(&tracker);
    picked = angular && angular->isSwapped() ? 0 : 1;
  }
  // Opens a separate undo record for this dimension, so that UndoStep takes back one dimension and
  // not the whole chain.
  m_db->startUndoRecord();
  setDimensionLayer(dimension.get(), m_db.get());
  const OdDbObjectId id = AppendDimension(dimension, m_db);
  if (associate && !id.isNull()) {
    PointInfoArray points = prepared.points;
    // The base may have had fewer than four records. Bringing the list to four slots fills the
    // gaps with empty records and gives the picked slot a place.
    points.resize(4);
    // The other slot keeps the record of the shared end. In a linear chain slot 0 therefore stays
    // with the shared origin, and slot 1 takes the new point.
    points[picked] = m_info;
    writeDimAssoc(dimension, points);
  }
  const CKyString measured = m_cmd.getFormattedMeasurement(dimension, m_db, kOwnMeasurement);
  m_io->ShowMessage(tr("Dimension Text : %1").qstring().arg(measured.qstring(), 0, QLatin1Char(' ')));
  // With DIMASSOC 0 only the pieces went in: the dimension, outside the drawing, still carries the
  // chain's geometry and stays the next base.
  if (!id.isNull()) dimension->downgradeOpen();
  // Pushed before m_base changes, so that the stack holds the base this dimension was made from.
  // Stack and undo count grow together here and shrink together in UndoStep.
  m_previousBases.push_back(m_base);
  m_base = dimension;
  ++m_undoCount;
  ++m_cycleCount;
  return true;
}

// Takes back the latest dimension and returns to the base it was made from. With nothing left to
// undo it gives a message and changes nothing; the run goes on in both cases.
void CKyCommandDimBaseline::Run::UndoStep() {
  if (!m_db->hasUndo() || m_undoCount <= 0 || m_previousBases.empty()) {
    m_io->ShowMessage(tr("Command has been completely undone."));
    return;
  }
  m_db->undo();
  // The base of the undone dimension, which the run held: the history names no exploded pieces.
  m_base = m_previousBases.back();
  m_previousBases.pop_back();
  --m_undoCount;
  --m_cycleCount;
}

// Changes the base in the middle of a run. The stack of earlier bases is kept, so Undo can still
// step back across the change.
bool CKyCommandDimBaseline::Run::PickInLoop() {
  OdDbObjectId id;
  const int r = m_cmd.selectBaseDimension(m_set.get(), m_normal, id, m_pickPoint);
  // A keyword result at the pick, such as an empty answer, finishes the command normally rather
  // than as a failure.
  if (r == kResultKeyword) return End(kResultNormal);
  if (r != kResultNormal) return End(r);
  m_base = OdDbDimension::cast(id.openObject().get());
  m_cycleCount = 0;
  m_pick = &m_pickPoint;
  return true;
}

// Both ways out of the loop call this. The grip points are merely forgotten, not deleted, and the
// command's database pointer is released so that the command object does not hold the drawing
// between runs.
void CKyCommandDimBaseline::Run::EndOfRun() {
  m_set.reset();
  m_grips.clear();
  m_base.release();
  m_previousBases.clear();
  // Closes the last dimension's undo record by opening a new one before recording is given back,
  // so that later changes do not join it.
  m_db->startUndoRecord();
  m_db->blockUndoRecording(false);
  m_cmd.m_database.release();
}

// --- base pick ----------------------------------------------------------------------------------------

int CKyCommandDimBaseline::selectBaseDimension(CKySelectionSet* set, const OdGeVector3d& normal, OdDbObjectId& id,
                                               OdGePoint3d& pickPoint) {
  // Repeats until a suitable dimension is picked or the prompt returns something other than a
  // normal result or an error. The class filters are removed after each prompt and must therefore
  // be set again in each pass.
  for (;;) {
    set->Clear();
    set->AddClassFilter(OdDb2LineAngularDimension::desc());
    set->AddClassFilter(OdDb3PointAngularDimension::desc());
    set->AddClassFilter(OdDbRotatedDimension::desc());
    set->AddClassFilter(OdDbOrdinateDimension::desc());
    set->AddClassFilter(OdDbAlignedDimension::desc());
    const CKyString prompt = m_userIO->BuildPrompt(m_continue ? tr("Specify dimension") : tr("Specify base dimension"));
    bool picked = false;
    const int r = m_userIO->Entsel(prompt, set, 0, pickPoint, picked, 2, CKyUserIO::kPickFlags, nullptr);
    set->ClearClassFilters();
    // An error counts as a missed pick: it passes on to the empty-set test, which explains what is
    // needed and asks again. Cancel and keyword results go back to the caller.
    if (r != kResultNormal && r != kResultError) return r;
    if (set->GetCount() == 0) {
      m_userIO->ShowMessage(tr("Linear, Ordinate, or Angular related Dimension Required."));
      continue;
    }
    OdDbDimensionPtr dimension = OdDbDimension::cast(set->GetFirstId().openObject().get());
    if (!dimension.isNull() && dimension->normal().isParallelTo(normal)) {
      id = dimension->objectId();
      set->Clear();
      return kResultNormal;
    }
    m_userIO->ShowMessage(tr("Dimensions do not share the same CCS."));
  }
}

// --- preparations -------------------------------------------------------------------------------------

OdGePoint3d CKyCommandDimBaseline::getSharedPoint(OdSmartPtr<OdDbDimension> base, const OdGePoint3d& pick,
                                                  bool& swap) {
  // a and b are the origins that may be shared; ra and rb are the places where the user sees those
  // ends, and the pick is compared with them. For linear dimensions these are the ends of the
  // dimension line, for angular ones the points themselves.
  OdGePoint3d a, b, ra, rb;
  OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::cast(base.get());
  OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::cast(base.get());
  OdDb3PointAngularDimensionPtr angular3 = OdDb3PointAngularDimension::cast(base.get());
  OdDb2LineAngularDimensionPtr angular2 = OdDb2LineAngularDimension::cast(base.get());
  if (rotated.get() || aligned.get()) {
    a = rotated.get() ? rotated->xLine1Point() : aligned->xLine1Point();
    b = rotated.get() ? rotated->xLine2Point() : aligned->xLine2Point();
    const OdGePoint3d line = rotated.get() ? rotated->dimLinePoint() : aligned->dimLinePoint();
    const OdGeVector3d normal = base->normal();
    // The direction in the base's own plane, so that the ends are found whatever that plane is.
    OdGeVector3d direction = rotated.get() ? planeDirection(normal, rotated->rotation()) : (b - a).orthoProject(normal);
    // An aligned base with coinciding origins, or with origins one above the other along the
    // normal, has no direction. The plane's X axis stands in, so that the line below can be built.
    if (direction.isZeroLength()) direction = planeDirection(normal, 0.0);
    OdGePlane plane;
    OdDb::Planarity planarity;
    base->getPlane(plane, planarity);
    // The two ends of the base's dimension line.
    const OdGeLine3d dimensionLine(line.orthoProject(plane), direction);
    // With origins (0,0) and (10,0), a horizontal dimension line at y = 5 and a pick at (9,5), the
    // ends are (0,5) and (10,5). The distances are 9 and 1, so the second origin (10,0) is shared.
    ra = dimensionLine.closestPointTo(a.orthoProject(plane));
    rb = dimensionLine.closestPointTo(b.orthoProject(plane));
  } else if (angular3.get()) {
    ra = a = angular3->xLine1Point();
    rb = b = angular3->xLine2Point();
  } else if (angular2.get()) {
    OdGePoint3d vertex;
    const OdGeLine3d line1(angular2->xLine1Start(), angular2->xLine1End());
    const OdGeLine3d line2(angular2->xLine2Start(), angular2->xLine2End());
    // Without a vertex no end can be chosen. The origin is returned and swap keeps the caller's
    // default, as it does for other dimension classes below.
    if (!line1.intersectWith(line2, vertex)) return OdGePoint3d::kOrigin;
    // An end lying on the vertex gives no direction for the leg, so the line's other end is taken.
    // Prepare2LineAngular chooses its extension line points by the same rule.
    ra = a = angular2->xLine1Start().isEqualTo(vertex) ? angular2->xLine1End() : angular2->xLine1Start();
    rb = b = angular2->xLine2Start().isEqualTo(vertex) ? angular2->xLine2End() : angular2->xLine2Start();
  } else {
    return OdGePoint3d::kOrigin;
  }
  // At equal distances the first end wins.
  swap = rb.distanceTo(pick) < ra.distanceTo(pick);
  // From a grip, baseline measures from the far end: the grip is on the line that moves.
  if (m_fromGrip && !m_continue) swap = !swap;
  // The origin is returned, not the end of the dimension line that was compared. The angular
  // preparations use just the swap flag.
  return swap ? b : a;
}

// Looks for the base's record at the shared point and takes the length factor of the first
// container on that record's path. Records elsewhere, or without a container, are passed over; if
// none fits, the flag stays off and Cycle leaves the factors alone.
void CKyCommandDimBaseline::GetBaseDimScale(OdSmartPtr<OdDbDimension> base, const OdGePoint3d& point) {
  m_baseDimScale = 0.0;
  m_hasBaseDimScale = false;
  for (const PointInfo& record : CollectPoints(base)) {
    if (!record.point.isEqualTo(point)) continue;
    const OdDbObjectIdArray containers = record.mainEntity.GetParentIds();
    if (containers.isEmpty()) continue;
    m_baseDimScale = CKyDimensionCalculator::GetDimLFAC(containers.first());
    m_hasBaseDimScale = true;
    return;
  }
}

// The new dimension starts as a copy of the base's geometry, with the shared origin brought to the
// first extension line. The tracker then has to move just the second point, and for baseline the
// dimension line.
CKyCommandDimBaseline::PreparedDimension CKyCommandDimBaseline::PrepareRotated(
    OdSmartPtr<OdDbRotatedDimension> base, OdSharedPtr<CKyElasticDimBaselineTracker>& tracker, OdGePoint3d* pick) {
  CKyDatabasePtr database = m_database;
  const PointInfoArray records = CollectPoints(base);
  PointInfoArray points(4);
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  dimension->setDimensionText(OdString());
  dimension->setDatabaseDefaults(database.get(), true);
  dimension->setOblique(0.0);
  dimension->useDefaultTextPosition();
  const OdGePoint3d x1 = base->xLine1Point(), x2 = base->xLine2Point(), line = base->dimLinePoint();
  // In the base's plane: a chain in a UCS other than the world's stays in it.
  dimension->setNormal(base->normal());
  dimension->setXLine1Point(x1);
  dimension->setXLine2Point(x2);
  dimension->setDimLinePoint(line);
  dimension->setRotation(base->rotation());
  // The default without a pick: continue goes on from the second origin, baseline stays at the
  // first. Since each dimension made here has the shared point first, a baseline chain keeps its
  // origin from cycle to cycle.
  bool swap = m_continue;
  if (pick) getSharedPoint(base, *pick, swap);
  // Each record goes with its point: the shared origin's own record, or none.
  points[0] = recordAt(records, swap ? 1 : 0);
  if (swap) {
    dimension->setXLine1Point(x2);
    dimension->setXLine2Point(x1);
  }
  setSpecificDimStyle(dimension, database);
  // Must follow the exchange above, because it reads the first extension line point as the shared
  // one.
  GetBaseDimScale(base, dimension->xLine1Point());
  tracker = OdSharedPtr<CKyElasticDimBaselineTracker>(
      new CKyElasticDimBaselineRotatedTracker(nullptr, m_document, dimension, database, m_continue, line));
  return PreparedDimension{dimension, points};
}

// An aligned base is continued by a rotated dimension with the base's direction fixed, so later
// points are measured along that direction wherever they lie. Later cycles then find a rotated
// base and go through PrepareRotated.
CKyCommandDimBaseline::PreparedDimension CKyCommandDimBaseline::PrepareAligned(
    OdSmartPtr<OdDbAlignedDimension> base, OdSharedPtr<CKyElasticDimBaselineTracker>& tracker, OdGePoint3d* pick) {
  CKyDatabasePtr database = m_database;
  const PointInfoArray records = CollectPoints(base);
  PointInfoArray points(4);
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  dimension->setDatabaseDefaults(database.get(), true);
  dimension->transformBy(m_ucsMatrix);
  const OdGePoint3d x1 = base->xLine1Point(), x2 = base->xLine2Point();
  OdGePoint3d shared = m_continue ? x2 : x1;
  if (pick) {
    bool swap = false;
    shared = getSharedPoint(base, *pick, swap);
  }
  // The side is read from the returned point, not from swap, so that one test serves with and
  // without a pick. Coinciding origins count as the first.
  const bool first = shared.isEqualTo(x1);
  dimension->setHorizontalRotation(base->horizontalRotation());
  dimension->setXLine1Point(shared);
  dimension->setXLine2Point(first ? x2 : x1);
  points[0] = recordAt(records, first ? 0 : 1);
  dimension->setDimLinePoint(base->dimLinePoint());
  dimension->setOblique(base->oblique());
  const OdGeVector3d normal = m_ucsMatrix.getCsZAxis();
  // The base's direction, whichever origin is shared, measured in the new dimension's plane.
  dimension->setRotation(planeAngle(normal, (x2 - x1).orthoProject(normal)));
  setSpecificDimStyle(dimension, database);
  dimension->setNormal(normal);
  GetBaseDimScale(base, shared);
  tracker = OdSharedPtr<CKyElasticDimBaselineTracker>(new CKyElasticDimBaselineRotatedTracker(
      nullptr, m_document, dimension, database, m_continue, base->dimLinePoint()));
  return PreparedDimension{dimension, points};
}

// The records stay empty and no pick is needed: the chain shares the base's origin, and the
// accepted point supplies the new feature.
CKyCommandDimBaseline::PreparedDimension CKyCommandDimBaseline::PrepareOrdinate(
    OdSmartPtr<OdDbOrdinateDimension> base, OdSharedPtr<CKyElasticDimBaselineTracker>& tracker) {
  CKyDatabasePtr database = m_database;
  PointInfoArray points(4);
  OdDbOrdinateDimensionPtr dimension = OdDbOrdinateDimension::createObject();
  dimension->setDatabaseDefaults(database.get(), true);
  dimension->transformBy(m_ucsMatrix);
  if (base->isUsingXAxis())
    dimension->useXAxis();
  else
    dimension->useYAxis();
  dimension->setHorizontalRotation(CKyDimensionCalculator::calcUcsXAngle(m_ucsMatrix));
  dimension->setLeaderEndPoint(base->leaderEndPoint());
  dimension->setDefiningPoint(base->definingPoint());
  // The same datum as the base, so that values along the chain can be compared; the length factor
  // below is carried over for the same reason.
  dimension->setOrigin(base->origin());
  if (dimension->dimlfac() != base->dimlfac()) dimension->setDimlfac(base->dimlfac());
  setSpecificDimStyle(dimension, database);
  dimension->setNormal(m_ucsMatrix.getCsZAxis());
  tracker = OdSharedPtr<CKyElasticDimBaselineTracker>(new CKyElasticDimBaselineOrdinateTracker(
      nullptr, m_document, dimension, database, m_continue, base->definingPoint(), base->leaderEndPoint()));
  return PreparedDimension{dimension, points};
}

CKyCommandDimBaseline::PreparedDimension CKyCommandDimBaseline::Prepare3PointAngular(
    OdSmartPtr<OdDb3PointAngularDimension> base, OdSharedPtr<CKyElasticDimBaselineTracker>& tracker,
    OdGePoint3d* pick) {
  CKyDatabasePtr database = m_database;
  const PointInfoArray records = CollectPoints(base);
  OdDb3PointAngularDimensionPtr dimension = OdDb3PointAngularDimension::createObject();
  dimension->setDimensionText(OdString());
  dimension->setDatabaseDefaults(database.get(), true);
  dimension->setCenterPoint(base->centerPoint());
  dimension->setXLine1Point(base->xLine1Point());
  dimension->setXLine2Point(base->xLine2Point());
  dimension->setHorizontalRotation(base->horizontalRotation());
  dimension->setArcPoint(base->arcPoint());
  dimension->setNormal(base->normal());
  // Continue starts at the second leg. Baseline uses the side remembered from the latest pick,
  // because m_pick is null in the following cycles and the chain would otherwise change its fixed
  // leg.
  bool swap = m_continue ? true : m_angularBaselineSwap;
  if (pick) {
    getSharedPoint(base, *pick, swap);
    if (!m_continue) m_angularBaselineSwap = swap;
  }
  setSpecificDimStyle(dimension, database);
  double radius = base->centerPoint().distanceTo(base->arcPoint());
  // Baseline puts each arc one spacing further out, continue stays on the base's arc. With a
  // radius of 20 and a spacing of 4 the new arcs have radius 24 and 20.
  if (!m_continue) radius += base->dimdli();
  // Slot by point: the accepted point later replaces the record of the extension line it moves.
  const PointInfoArray points{recordAt(records, 0), recordAt(records, 1), recordAt(records, 2), PointInfo()};
  tracker = OdSharedPtr<CKyElasticDimBaselineTracker>(
      new CKyElasticDimBaselineAngularTracker(nullptr, m_document, dimension, database, m_continue, radius, swap));
  return PreparedDimension{dimension, points};
}

// Rebuilds the two lines as vertex and two leg points and continues with a three-point dimension,
// so later cycles go through Prepare3PointAngular. Lines without a common vertex give a message
// and an empty result, which sends Cycle to a new pick.
CKyCommandDimBaseline::PreparedDimension CKyCommandDimBaseline::Prepare2LineAngular(
    OdSmartPtr<OdDb2LineAngularDimension> base, OdSharedPtr<CKyElasticDimBaselineTracker>& tracker,
    OdGePoint3d* pick) {
  CKyDatabasePtr database = m_database;
  const OdGePoint3d s1 = base->xLine1Start(), e1 = base->xLine1End(), s2 = base->xLine2Start(), e2 = base->xLine2End();
  const PointInfoArray records = CollectPoints(base);
  OdGePoint3d vertex;
  // Tested before the intersection, since a line through two equal points has no direction.
  const bool lines = !s1.isEqualTo(e1) && !s2.isEqualTo(e2);
  if (!lines || !OdGeLine3d(s1, e1).intersectWith(OdGeLine3d(s2, e2), vertex)) {
    m_userIO->ShowMessage(tr("Cannot continue selected dimension."));
    return PreparedDimension();
  }
  bool swap = m_continue ? true : m_angularBaselineSwap;
  if (pick) {
    getSharedPoint(base, *pick, swap);
    if (!m_continue) m_angularBaselineSwap = swap;
  }
  OdDb3PointAngularDimensionPtr dimension = OdDb3PointAngularDimension::createObject();
  dimension->setDatabaseDefaults(database.get(), true);
  dimension->setCenterPoint(vertex);
  // With the vertex at s1 = (0,0) and e1 = (10,0), the leg point is e1 and its record comes from
  // slot 1. Taking s1 would put the leg point on the vertex and leave the angle undefined.
  const bool firstFromEnd = s1.isEqualTo(vertex), secondFromEnd = s2.isEqualTo(vertex);
  dimension->setXLine1Point(firstFromEnd ? e1 : s1);
  dimension->setXLine2Point(secondFromEnd ? e2 : s2);
  dimension->setHorizontalRotation(base->horizontalRotation());
  dimension->setArcPoint(base->arcPoint());
  dimension->setNormal(base->normal());
  setSpecificDimStyle(dimension, database);
  double radius = vertex.distanceTo(base->arcPoint());
  if (!m_continue) radius += base->dimdli();
  // The records of the line ends that became the extension line points, each in its point's slot.
  const PointInfoArray points{recordAt(records, firstFromEnd ? 1 : 0), recordAt(records, secondFromEnd ? 3 : 2),
                              PointInfo(), PointInfo()};
  tracker = OdSharedPtr<CKyElasticDimBaselineTracker>(
      new CKyElasticDimBaselineAngularTracker(nullptr, m_document, dimension, database, m_continue, radius, swap));
  return PreparedDimension{dimension, points};
}

// --- the commands -------------------------------------------------------------------------------------

CKyCommandDimBaseline::CKyCommandDimBaseline() { AddFlags(kCreationCommandFlags); }
CKyCommandDimBaseline::~CKyCommandDimBaseline() = default;

const OdString CKyCommandDimBaseline::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimBaseline>().globalName);
}
const OdString CKyCommandDimBaseline::localName() const {
  return CKyString(QCoreApplication::translate("CKyCommandDimBaseline", "BASELINEDIMENSION", kNameComment));
}
int CKyCommandDimBaseline::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimBaseline>().helpTopic; }
int CKyCommandDimBaseline::Execute(CKyCommandContext* context) {
  // Set at each start rather than once in the constructor, because Go passes the stored flag on to
  // setRunState.
  m_continue = false;
  return BaselineContinue(context);
}

int CKyCommandDimBaseline::BaselineContinue(CKyCommandContext* context) {
  if (!context) return kResultError;
  return Run(*this, context).Go();
}

// Fills the fields that the pick and the preparations read. A null document gives a null database;
// the inverse matrix is derived here, so the two matrices cannot disagree.
void CKyCommandDimBaseline::setRunState(CKyDocument* document, CKyUserIO* io, const OdGeMatrix3d& ucsToWorld,
                                        bool isContinue, bool fromGrip) {
  m_document = document;
  m_userIO = io;
  m_database = document ? CKyDatabasePtr(document->GetDatabase()) : CKyDatabasePtr();
  m_ucsMatrix = ucsToWorld;
  m_inputUcsMatrix = ucsToWorld.inverse();
  m_continue = isContinue;
  m_fromGrip = fromGrip;
}

// The special value asks for the dimension's own format and goes straight to the base class, which
// is how Accept uses it. Otherwise the class decides: three-point angular is formatted with the
// drawing's angle settings, rotated and ordinate go to the base class, and other classes give an
// empty text.
CKyString CKyCommandDimBaseline::getFormattedMeasurement(OdSmartPtr<OdDbDimension> dimension,
                                                         OdSmartPtr<CKyDatabase> database, double value) {
  if (value == kOwnMeasurement) return CKyCommandAbstractDim::getFormattedMeasurement(dimension, database, value);
  if (!OdDb3PointAngularDimension::cast(dimension.get()).isNull()) {
    CKyString text;
    database->GetUnitsFormatter()->FormatAngle(text, dimension->measurement(), database->getDIMAUNIT(),
                                               database->getDIMADEC(), -1, 0);
    return text;
  }
  if (!OdDbRotatedDimension::cast(dimension.get()).isNull() || !OdDbOrdinateDimension::cast(dimension.get()).isNull())
    return CKyCommandAbstractDim::getFormattedMeasurement(dimension, database, value);
  return CKyString();
}

CKyCommandDimContinue::CKyCommandDimContinue() { AddFlags(kCreationCommandFlags); }
CKyCommandDimContinue::~CKyCommandDimContinue() = default;
const OdString CKyCommandDimContinue::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimContinue>().globalName);
}
const OdString CKyCommandDimContinue::localName() const {
  return CKyString(QCoreApplication::translate("CKyCommandDimContinue", "CONTINUEDIMENSION", kNameComment));
}
int CKyCommandDimContinue::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimContinue>().helpTopic; }
int CKyCommandDimContinue::Execute(CKyCommandContext* context) {
  // The one difference from the baseline command: the flag changes the keywords, the default
  // shared end and the spacing, while the run itself is the same.
  m_continue = true;
  return BaselineContinue(context);
}

CKyCommandGripDimBaseline::CKyCommandGripDimBaseline() {
  AddFlags(kGripStartedFlag);
  AddFlags(kCreationCommandFlags);
  AddFlags(kGripCommandFlag);
}
CKyCommandGripDimBaseline::~CKyCommandGripDimBaseline() = default;
const OdString CKyCommandGripDimBaseline::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandGripDimBaseline>().globalName);
}
const OdString CKyCommandGripDimBaseline::localName() const {
  return CKyString(QCoreApplication::translate("CKyCommandGripDimBaseline", "GRIPBASELINEDIMENSION", kNameComment));
}
int CKyCommandGripDimBaseline::GetHelpId() const { return kyDimMemberRowOf<CKyCommandGripDimBaseline>().helpTopic; }
int CKyCommandGripDimBaseline::Execute(CKyCommandContext* context) {
  m_continue = false;
  // Set anew at each start, because FirstBase clears it when the gripped dimension does not fit
  // the UCS plane.
  m_fromGrip = true;
  return BaselineContinue(context);
}

CKyCommandGripDimContinue::CKyCommandGripDimContinue() {
  AddFlags(kGripStartedFlag);
  AddFlags(kCreationCommandFlags);
  AddFlags(kGripCommandFlag);
}
CKyCommandGripDimContinue::~CKyCommandGripDimContinue() = default;
const OdString CKyCommandGripDimContinue::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandGripDimContinue>().globalName);
}
const OdString CKyCommandGripDimContinue::localName() const {
  return CKyString(QCoreApplication::translate("CKyCommandGripDimContinue", "GRIPCONTINUEDIMENSION", kNameComment));
}
int CKyCommandGripDimContinue::GetHelpId() const { return kyDimMemberRowOf<CKyCommandGripDimContinue>().helpTopic; }
int CKyCommandGripDimContinue::Execute(CKyCommandContext* context) {
  m_continue = true;
  // As in the grip baseline command, a refused grip clears this during the run. With continue the
  // grip does not reverse the shared end, so the chain goes on from the end nearer to the point
  // given.
  m_fromGrip = true;
  return BaselineContinue(context);
}
