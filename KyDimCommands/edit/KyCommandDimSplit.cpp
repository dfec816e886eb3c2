/*
 * Breaks dimensions and multileaders where other objects cross them, or between two given points,
 * and joins them again by deleting their break records. Run holds the state of one command:
 * chooseObjects fills the split list, then splitOrJoin lets each entity pick break the listed
 * objects and asks again until a keyword or another ending result comes. The option methods open
 * the listed objects one by one for write, change their break data and recompute them. They take
 * view and user input from the active document, not from the context Run was given.
 */
#include "KyCommandDimSplit.h"
#include "KyDimMemberTable.h"
#include "KyCommandContext.h"
#include "KyDocument.h"
#include "KyKeywordArray.h"
#include "KySelectionSet.h"
#include "KyUserIO.h"
#include "KyView.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbBreakData.h"
#include "DbCircle.h"
#include "DbDictionary.h"
#include "DbDimension.h"
#include "DbEllipse.h"
#include "DbLeader.h"
#include "DbLine.h"
#include "DbMLeader.h"
#include "DbMText.h"
#include "DbPolyline.h"
#include "DbSpline.h"
#include "DbTable.h"
#include "DbText.h"
#include "Ge/GeExtents3d.h"
#include <QCoreApplication>
#include <algorithm>

namespace {

const char* const kContext = "CKyCommandDimSplit";
const char* const kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";
const char* const kNameComment = "Command Name: Needs to be unique and all uppercase.";
CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }
// The option comment is part of the lookup key, so it has to match the one in the translation
// files exactly.
CKyString trOption(const char* text) { return QCoreApplication::translate(kContext, text, kOptionComment); }

const OdChar* const kBreakDataKey = L"ACAD_BREAKDATA";

// Host flags of the command and of its prompts, handed to the host unchanged.
constexpr OdInt32 kCommandFlags = 2;
constexpr int kSelectionMode = 1;
constexpr int kPickMode = 2;
// Result-buffer codes of the filter list: a grouping operator and a layer name.
constexpr int kFilterOperator = -4;
constexpr int kFilterLayer = 8;

enum class Mode { kSingle, kMultiple };

// The answers of the second prompt, by the first word of their global form.
enum class Answer { kAuto, kManual, kJoin, kExit, kOther };

// Case is ignored, and an empty keyword means the default gap. The manual words count in single
// mode only: "_SPECIFY" after Multiple comes out as kOther, which ends the command without a
// split.
Answer answerOf(const CKyString& keyword, Mode mode) {
  if (keyword.isEmpty() || keyword.equalNoCase(CKyString("_DEFAULT")) || keyword.equalNoCase(CKyString("_AUTO")))
    return Answer::kAuto;
  if (mode == Mode::kSingle &&
      (keyword.equalNoCase(CKyString("_SPECIFY")) || keyword.equalNoCase(CKyString("_MANUAL"))))
    return Answer::kManual;
  if (keyword.equalNoCase(CKyString("_JOIN")) || keyword.equalNoCase(CKyString("_REMOVE"))) return Answer::kJoin;
  if (keyword.equalNoCase(CKyString("_EXIT"))) return Answer::kExit;
  return Answer::kOther;
}

// The keywords the second prompt shows, and those it accepts besides them.
CKyKeywordArray shownKeywords(Mode mode) {
  CKyKeywordArray keywords;
  keywords.push_back(CKyString("_Default gap"), trOption("Default gap"));
  if (mode == Mode::kSingle) keywords.push_back(CKyString("_Specify gap"), trOption("Specify gap"));
  keywords.push_back(CKyString("_Join"), trOption("Join"));
  keywords.push_back(CKyString("_eXit"), trOption("eXit"));
  return keywords;
}

CKyKeywordArray acceptedKeywords(Mode mode) {
  // The accepted list starts from the shown one, so a keyword added to the prompt is accepted
  // without a second edit.
  CKyKeywordArray keywords = shownKeywords(mode);
  keywords.push_back(CKyString("_Auto"), trOption("Auto"));
  keywords.push_back(CKyString("_Remove"), trOption("Remove"));
  if (mode == Mode::kSingle) keywords.push_back(CKyString("_Manual"), trOption("Manual"));
  return keywords;
}

void setClassFilters(CKySelectionSet* set) {
  set->ClearClassFilters();
  set->AddClassFilter(OdDbDimension::desc());
  set->AddClassFilter(OdDbMLeader::desc());
}

// A null object gives false, because a dynamic_cast of a null pointer is null. takeSelection
// relies on that for ids that do not open.
bool isDynamicConstraint(const OdDbObject* object) {
  const OdDbDimension* dimension = dynamic_cast<const OdDbDimension*>(object);
  return dimension && dimension->isConstraintDynamic();
}

// What the command works on: dimensions that are no dynamic constraints, and multileaders.
bool isSplittable(const OdDbObject* object) {
  if (!object) return false;
  if (object->isKindOf(OdDbDimension::desc())) return !isDynamicConstraint(object);
  return object->isKindOf(OdDbMLeader::desc());
}

// The kinds of object whose pick says nothing when it breaks nothing.
bool isSupportedBreaker(const OdDbObject* object) {
  // isKindOf also takes derived classes, so the one dimension entry covers the rotated, radial and
  // other kinds. The table decides about a message only; an object outside it is still tried as a
  // breaker.
  static OdRxClass* const kClasses[] = {
      OdDbDimension::desc(), OdDbLeader::desc(), OdDbLine::desc(),    OdDbCircle::desc(),
      OdDbArc::desc(),       OdDbSpline::desc(), OdDbEllipse::desc(), OdDbPolyline::desc(),
      OdDbText::desc(),      OdDbMText::desc(),  OdDbBlockReference::desc(), OdDbMLeader::desc(),
  };
  return object && std::any_of(std::begin(kClasses), std::end(kClasses),
                               [object](OdRxClass* cls) { return object->isKindOf(cls); });
}

// A changed object draws its breaks again.
void recompute(OdDbObject* object) {
  // An object of another kind is left alone. The callers run this after the break data is written
  // or erased, since the drawn lines are made from that data.
  if (OdDbDimension* dimension = dynamic_cast<OdDbDimension*>(object)) dimension->recomputeDimBlock(true);
  else if (OdDbMLeader* multileader = dynamic_cast<OdDbMLeader*>(object)) multileader->recomputeBreakPoints();
}

// The objects whose drawn geometry crosses or lies in the object's extents, in the active view.
// False when nothing is selected.
bool crossingExtents(const OdGeExtents3d& extents, CKyView* view, OdDbObjectIdArray& ids) {
  // The selection set is local and its ids are copied out. On failure the caller's list stays as
  // it was.
  CKySelectionSetImpl crossing;
  if (!crossing.SelectCrossing(extents.minPoint(), extents.maxPoint(), view, 0)) return false;
  ids = crossing.GetObjectIds();
  return true;
}

// False for an object that is no entity or has no extents; the callers skip such an object, as
// there is no box to search for breakers.
bool extentsOf(const OdDbObject* object, OdGeExtents3d& extents) {
  const OdDbEntity* entity = dynamic_cast<const OdDbEntity*>(object);
  return entity && entity->getGeomExtents(extents) == eOk;
}

void showCount(CKyUserIO* io, int count) {
  // The number goes in after translation, so a translator sees the whole sentence with its place
  // marker: 3 gives "3 entities split".
  const CKyString text = count > 1 ? tr("%1 entities split") : tr("%1 entity split");
  io->ShowMessage(CKyString(text.qstring().arg(count)));
}

CKyView* activeView() {
  CKyDocument* document = ACTIVE_DOCUMENT();
  return document ? document->GetActiveView() : nullptr;
}

CKyUserIO* activeUserIO() {
  CKyDocument* document = ACTIVE_DOCUMENT();
  return document ? document->GetUserIO() : nullptr;
}

}  // namespace

// --- one run: the two prompts and what they dispatch --------------------------------------------

class CKyCommandDimSplit::Run {
public:
  Run(CKyCommandDimSplit& command, CKyCommandContext* context, CKyUserIO* io)
      : m_cmd(command), m_context(context), m_io(io) {}

  int execute() {
    const int chosen = chooseObjects();
    if (chosen != kResultNormal) return chosen;
    return splitOrJoin();
  }

private:
  // First prompt: which objects; single picks with Multiple, or a selection of several. A pick-first
  // selection is taken at once. 5100 with the split list filled, or the way out.
  int chooseObjects() {
    // One set serves all passes of the loop, so what a pass leaves in it has to be cleared before
    // the next prompt.
    std::unique_ptr<CKySelectionSet> set(CreateKySelectionSet(m_context));
    setClassFilters(set.get());
    bool firstPass = true;
    for (;;) {
      int rc = kResultNone;
      if (m_mode == Mode::kMultiple) {
        set->Clear();
        setClassFilters(set.get());
        m_io->SetKeywords(0, CKyKeywordArray());
        const OdResBufPtr filter = m_cmd.getFilter();
        rc = m_io->SSGet(kSelectionMode, set.get(), CKyUserIO::kSelectionFlags,
                         m_io->BuildPrompt(tr("Specify dimensions or multileaders")), CKyString(), filter.get(),
                         nullptr, 0, CKyUserIO::kPickFlags, nullptr);
      } else if (firstPass && set->GetCount() > 0) {
        rc = kResultNormal;
      } else {
        CKyKeywordArray keywords;
        keywords.push_back(CKyString("_Multiple"), trOption("Multiple"));
        m_io->SetKeywords(0, keywords);
        const OdResBufPtr filter = m_cmd.getFilter();
        setClassFilters(set.get());
        set->SetListFilter(filter.get());
        OdGePoint3d pickPoint;
        bool picked = false;
        rc = m_io->Entsel(m_io->BuildPrompt(tr("Specify dimension or multileader to split or join")), set.get(), 0,
                          pickPoint, picked, kPickMode, CKyUserIO::kPickFlags, nullptr);
        // The filter list belongs to this pass while the set lives on through the loop, so the two
        // are parted before the list goes out of scope.
        set->SetListFilter(nullptr);
        m_io->SetKeywords(0, CKyKeywordArray());
        // An empty keyword is Enter without a pick and ends the command.
        if (rc == kResultKeyword && m_io->LastKeyword().isEmpty()) return kResultCancel;
        // This prompt takes one object at a time, so a pick that brings two or more is dropped and
        // the prompt comes again.
        if (set->GetCount() >= 2) {
          set->Clear();
          firstPass = false;
          continue;
        }
      }
      firstPass = false;
      switch (rc) {
        case kResultKeyword:
          // Inside the switch, continue goes on with the outer loop, so the new mode takes effect
          // at the next prompt.
          if (m_io->LastKeyword().equalNoCase(CKyString("_MULTIPLE"))) m_mode = Mode::kMultiple;
          continue;
        case kResultCancel:
        case kResultNone:
          return rc;
        case kResultNormal:
          if (takeSelection(*set)) return kResultNormal;
          continue;
        default:
          continue;
      }
    }
  }

  // The split list from the selection; false (and the first prompt again) when it holds nothing to
  // split. Only a dynamic constraint among the objects is worth a message.
  bool takeSelection(CKySelectionSet& set) {
    bool sawConstraint = false;
    for (const OdDbObjectId& id : set.GetObjectIds()) {
      if (id.isNull()) continue;
      OdDbObjectPtr object = id.openObject();
      if (isDynamicConstraint(object.get())) sawConstraint = true;
      // An id already listed is not added again, since a repeated one would be broken and counted
      // twice in the same run.
      if (isSplittable(object.get()) && !m_splitList.contains(id)) m_splitList.append(id);
    }
    // An empty selection after Multiple leads back to the single-pick prompt. A selection that has
    // objects but none to split stays in Multiple and asks for another.
    if (m_mode == Mode::kMultiple && set.GetCount() == 0) m_mode = Mode::kSingle;
    if (!m_splitList.isEmpty()) return true;
    set.Clear();
    if (sawConstraint) m_io->ShowMessage(tr("Selected entity is a dynamic constraint."));
    return false;
  }

  // Second prompt, in passes: an entity pick breaks and asks again; a keyword ends the command.
  int splitOrJoin() {
    for (;;) {
      std::unique_ptr<CKySelectionSet> picked(CreateKySelectionSet(m_context));
      picked->Clear();
      m_io->SetKeywords(0, shownKeywords(m_mode));
      const CKyString prompt = m_io->BuildPromptText(tr("Specify entity to split dimension"), trOption("Default gap"));
      // The prompt text is built while only the shown keywords are set. The wider list follows
      // afterwards, so that Auto, Remove and, in single mode, Manual can be typed without
      // appearing in the prompt.
      m_io->SetKeywords(0, acceptedKeywords(m_mode));
      OdGePoint3d pickPoint;
      bool hit = false;
      const int rc = m_io->Entsel(prompt, picked.get(), 0, pickPoint, hit, kPickMode, CKyUserIO::kPickFlags, nullptr);
      m_io->SetKeywords(0, CKyKeywordArray());
      // Any keyword ends the loop, whatever its option returns; only entity picks come back to
      // this prompt.
      if (rc == kResultKeyword) return runOption();
      if (rc == kResultCancel) return rc;
      // A failed pick asks again instead of ending the command, which keeps the split list for
      // another try.
      if (rc == kResultError) continue;
      if (rc != kResultNormal) return rc;
      // A pick reported with nothing in the set is no pick.
      if (picked->GetCount() == 0) continue;
      if (splitByPick(picked) == kResultError) return kResultError;
    }
  }

  int runOption() {
    switch (answerOf(m_io->LastKeyword(), m_mode)) {
      case Answer::kAuto: {
        // The count goes in holding the number of objects that earlier picks broke, not zero:
        // after picks that broke two dimensions it starts at 2.
        const int rc = m_cmd.splitAutoOption(m_splitList, m_splitCount);
        showCount(m_io, m_splitCount);
        return rc;
      }
      case Answer::kManual: {
        const int rc = m_cmd.splitManualOption(m_splitList, m_splitCount);
        showCount(m_io, m_splitCount);
        return rc;
      }
      case Answer::kJoin:
        m_cmd.JoinDimSplit(m_splitList);
        return kResultKeyword;
      case Answer::kExit:
        return kResultCancel;
      case Answer::kOther:
        break;
    }
    return kResultKeyword;
  }

  int splitByPick(std::unique_ptr<CKySelectionSet>& picked) {
    // The id is read before the split, because splitUsingEntitySelection empties the set on its
    // normal way out.
    const OdDbObjectId pickedId = picked->GetFirstId();
    OdDbObjectPtr breaker = pickedId.openObject();
    if (m_mode == Mode::kSingle && !breaker.isNull() && breaker->isKindOf(OdDbTable::desc()))
      m_io->ShowMessage(tr("Specified entity cannot be used to split dimension."));
    // This count starts at zero for each pick and tells whether this one broke anything. The total
    // for the message comes from m_splitObjects instead, so a dimension broken by two picks counts
    // as one.
    int pickCount = 0;
    const int rc = m_cmd.splitUsingEntitySelection(m_splitList, picked, pickCount, m_splitObjects);
    m_splitCount = static_cast<int>(m_splitObjects.size());
    if (!isSupportedBreaker(breaker.get()) && pickCount == 0)
      m_io->ShowMessage(m_mode == Mode::kSingle ? tr("Specified entity not supported.")
                                                : tr("Specified entity not supported"));
    return rc;
  }

  CKyCommandDimSplit& m_cmd;
  CKyCommandContext* m_context;
  CKyUserIO* m_io;
  Mode m_mode = Mode::kSingle;
  OdDbObjectIdArray m_splitList;     // each id once, in the order of the selection
  int m_splitCount = 0;              // shown by the count message
  OdDbObjectIdArray m_splitObjects;  // the objects entity picks broke, each once
};

// --- the command -------------------------------------------------------------------------------------

CKyCommandDimSplit::CKyCommandDimSplit() { AddFlags(kCommandFlags); }

CKyCommandDimSplit::~CKyCommandDimSplit() = default;

const OdString CKyCommandDimSplit::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimSplit>().globalName);
}

const OdString CKyCommandDimSplit::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "SPLITDIMENSION", kNameComment));
}

int CKyCommandDimSplit::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimSplit>().helpTopic; }

void CKyCommandDimSplit::Help(CKyCommandContext* context) { CKyCommand::Help(context); }

int CKyCommandDimSplit::Execute(CKyCommandContext* context) {
  CKyUserIO* io = GetKyUserIO(context);
  if (!io) return kResultError;
  // The Run object lives for this call only, so mode, split list and counts start fresh with each
  // command.
  return Run(*this, context, io).execute();
}

OdResBufPtr CKyCommandDimSplit::getFilter() const {
  // The three items read as one condition: everything except objects on the named layer. The
  // caller has to keep the returned pointer until its prompt is over, as it passes on only the raw
  // pointer.
  OdResBufPtr first = OdResBuf::newRb(kFilterOperator, OdString(L"<NOT"));
  first->setNext(OdResBuf::newRb(kFilterLayer, OdString(L"*ADSK_CONSTRAINTS")).get())
      ->setNext(OdResBuf::newRb(kFilterOperator, OdString(L"NOT>")).get());
  return first;
}

// --- the options -------------------------------------------------------------------------------------

int CKyCommandDimSplit::splitAutoOption(OdDbObjectIdArray& splitList, int& count) {
  // The later-selected objects go first, so that of two dimensions crossing each other the later one
  // is broken by the earlier.
  std::reverse(splitList.begin(), splitList.end());
  // The caller's own list has been turned round: with A, B and C selected, C is split first and A
  // last.
  for (const OdDbObjectId& id : splitList) {
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    OdGeExtents3d extents;
    if (object.isNull() || !extentsOf(object.get(), extents)) continue;
    CKyView* view = activeView();
    // Without a view no crossing can be found, so the run stops here; objects handled before keep
    // their breaks.
    if (!view) return kResultError;
    OdDbObjectIdArray breakers;
    if (!crossingExtents(extents, view, breakers)) continue;
    // The search box is the object's own extents, so the object finds itself and has to be taken
    // out, or it would count as its own breaker.
    breakers.remove(id);
    // The list of broken objects is needed only by entity picks; here it is filled for the call
    // and dropped, and the count alone goes back.
    OdDbObjectIdArray touched;
    writeDimBreakAuto(object, breakers, count, touched);
    recompute(object.get());
  }
  return kResultNormal;
}

int CKyCommandDimSplit::splitManualOption(OdDbObjectIdArray& splitList, int& count) {
  // Both points are asked before any object is opened for write, so giving up at either prompt
  // leaves the drawing unchanged. That way out still returns the normal result.
  CAssocPointInfoArray points(2);
  CKyUserIO* io = activeUserIO();
  if (!io) return kResultError;
  io->SetKeywords(0, CKyKeywordArray());
  CKyDocument* document = ACTIVE_DOCUMENT();
  const CKyString invalid = tr("\nInvalid point input.");
  if (GetPoint_Associative(document, io->BuildPrompt(tr("Specify first split point")), nullptr, invalid, points[0],
                           nullptr, nullptr, false) != kResultNormal)
    return kResultNormal;
  if (GetPoint_Associative(document, io->BuildPrompt(tr("Specify second split point")), nullptr, invalid, points[1],
                           nullptr, nullptr, false) != kResultNormal)
    return kResultNormal;
  for (const OdDbObjectId& id : splitList) {
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    if (object.isNull()) continue;
    // The same two points serve all listed objects. The first one that cannot be written ends the
    // loop: it is not recomputed, those before it keep their breaks and those after it are not
    // touched.
    if (!writeDimBreakManual(object, points, count)) break;
    recompute(object.get());
  }
  return kResultNormal;
}

int CKyCommandDimSplit::splitUsingEntitySelection(OdDbObjectIdArray& splitList,
                                                  std::unique_ptr<CKySelectionSet>& picked, int& pickCount,
                                                  OdDbObjectIdArray& splitObjects) {
  if (!activeUserIO()) return kResultError;
  CKyView* view = activeView();
  if (!view) return kResultError;
  const OdDbObjectId breaker = picked->GetFirstId();
  for (const OdDbObjectId& id : splitList) {
    // An object never breaks itself.
    if (breaker.isNull() || id == breaker) continue;
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    OdGeExtents3d extents;
    if (object.isNull() || !extentsOf(object.get(), extents)) continue;
    OdDbObjectIdArray crossing;
    // The breaker must be among the objects found in the dimension's extents. That is a test on a
    // box: a line through an empty corner of it passes here although it misses the drawn lines,
    // and goes on to writeDimBreakAuto.
    if (!crossingExtents(extents, view, crossing) || !crossing.contains(breaker)) continue;
    OdDbObjectIdArray breakers;
    breakers.append(breaker);
    writeDimBreakAuto(object, breakers, pickCount, splitObjects);
    recompute(object.get());
    object->downgradeOpen();
  }
  picked->Clear();
  return kResultNormal;
}

void CKyCommandDimSplit::JoinDimSplit(OdDbObjectIdArray& splitList) {
  int joined = 0;
  for (const OdDbObjectId& id : splitList) {
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    // An object without an extension dictionary has no break record, so it is passed over and not
    // counted as joined.
    if (object.isNull() || object->extensionDictionary().isNull()) continue;
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object->extensionDictionary().openObject(OdDb::kForWrite).get());
    if (dictionary.isNull()) continue;
    const OdDbObjectId recordId = dictionary->getAt(kBreakDataKey);
    OdDbBreakDataPtr record = OdDbBreakData::cast(recordId.openObject(OdDb::kForWrite).get());
    // A missing entry and one of another class both end here, before anything has been changed on
    // the object.
    if (record.isNull()) continue;
    OdDbBreakPointRefPtrArray refs;
    // The references are read before they are deleted further down, as they are the only way from
    // the record to the geometry that carries its reactor.
    record->getBreakPointRef(refs);
    for (const OdDbBreakPointRefPtr& ref : refs) {
      if (ref.isNull()) continue;
      const OdDbObjectIdArray path = ref->getBreakPointId().objectIds();
      if (path.isEmpty()) continue;
      // Geometry erased since, or that does not open, is passed over: the rest still joins.
      OdDbEntityPtr breaker = OdDbEntity::cast(path.first().openObject(OdDb::kForWrite, true).get());
      // The breaker would otherwise keep a reactor id that points to an erased record.
      if (!breaker.isNull()) breaker->removePersistentReactor(recordId);
    }
    // The record is emptied and unhooked from its dimension or multileader before it is erased, so
    // nothing handled here still refers to it.
    record->deleteAllBreakPointRefs();
    object->removePersistentReactor(recordId);
    record->erase(true);
    // Only the break record goes; the extension dictionary goes with it when nothing else is left.
    dictionary.release();
    // The dictionary pointer is let go first, since the object has to reach its dictionary itself
    // to see whether it is empty.
    object->releaseExtensionDictionary();
    // With the record gone the lines are drawn whole again; recomputed any earlier, they would
    // still show the gaps.
    recompute(object.get());
    ++joined;
  }
  CKyUserIO* io = activeUserIO();
  // The joining is complete by now, so a missing user interface costs only the message.
  if (!io) return;
  // Only objects that had a break record are counted: of three selected with one broken, the text
  // is "1 entity joined".
  const CKyString text = joined == 1 ? tr("%1 entity joined") : tr("%1 entities joined");
  io->ShowMessage(CKyString(text.qstring().arg(joined)));
}
