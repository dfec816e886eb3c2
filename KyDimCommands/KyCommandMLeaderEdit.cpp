/*
 * Adds leader lines to an existing multileader or removes them. Execute finds the multileader,
 * from a prior selection or a pick, and passes its id to mleaderEdit, which prompts in a loop: new
 * points are tried out on a clone and addMLeader writes them to the drawing once the line is
 * complete, while the Remove keyword leads to removeMLeader. The result codes steer the outer
 * loop: a normal result from mleaderEdit makes Execute ask for another multileader, and any other
 * ends the command.
 */
#include "KyCommandMLeaderEdit.h"
#include "KyDimGeomUtils.h"
#include "KyDimMemberTable.h"
#include "KyElasticMLeaderTracker.h"
#include "KyLeaderSubentSelection.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KyInputResult.h"
#include "KyMLeaderServices.h"
#include "KySelectionSet.h"
#include "KyUserIO.h"
#include "DbDictionary.h"
#include "DbDimAssoc.h"
#include "DbMLeaderStyle.h"
#include "Ge/GeTol.h"
#include <QCoreApplication>
#include <algorithm>
#include <memory>

namespace {

const char* const kContext = "CKyCommandMLeaderEdit";
// Qt uses this text as part of the key when it looks up a translation, so it has to match the
// entries in the translation files.
const char* const kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";
// 15 degrees in radians, the unit in which a style counts its segment angle constraints.
const double kStep = 3.141592653589793 / 12;
CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }

// "Add leader" has to stay first: mleaderEdit takes entry 0 as the word shown with its first
// prompt.
CKyKeywordArray editKeywords() {
  CKyKeywordArray keywords;
  keywords.push_back(CKyString("_Add leader"), QCoreApplication::translate(kContext, "Add leader", kOptionComment));
  keywords.push_back(CKyString("_Remove leader"), QCoreApplication::translate(kContext, "Remove leader", kOptionComment));
  keywords.push_back(CKyString("_eXit"), QCoreApplication::translate(kContext, "eXit", kOptionComment));
  return keywords;
}

// Angles are in radians, and a maxVertices of 0 means no limit on the points of a line.
struct StyleLimits {
  double first = 0.0, second = 0.0;
  int maxVertices = 0;
};

// Without a readable style all limits stay 0. A constraint of 6 gives 6 * 15 = 90 degrees. A
// maximum of 1 is raised to 2, since a line needs both an arrowhead and a landing end.
StyleLimits limitsOf(const OdDbMLeader* mleader) {
  StyleLimits limits;
  OdDbMLeaderStylePtr style = OdDbMLeaderStyle::cast(mleader->MLeaderStyle().openObject());
  if (style.isNull()) return limits;
  limits.first = style->firstSegmentAngleConstraint() * kStep;
  limits.second = style->secondSegmentAngleConstraint() * kStep;
  limits.maxVertices = style->maxLeaderSegmentsPoints() == 1 ? 2 : style->maxLeaderSegmentsPoints();
  return limits;
}

void relayout(OdDbMLeader* mleader) {
  if (CKyDbExtension* extension = GetKyDbExtension()) extension->UpdateMLeaderLayout(mleader);
}

// A removed line's association goes with it: its flag bit, and the reference at its arrowhead, which
// the geometry lets go of (the record too, when nothing is left of it).
void forgetLine(OdDbMLeader* mleader, int line, const OdGePoint3d& arrowhead) {
  if (mleader->extensionDictionary().isNull()) return;
  OdDbDictionaryPtr dict = OdDbDictionary::cast(mleader->extensionDictionary().openObject());
  if (dict.isNull()) return;
  OdDbDimAssocPtr record = OdDbDimAssoc::cast(dict->getAt(L"ACAD_DIMASSOC", OdDb::kForWrite));
  if (record.isNull()) return;
  if (line < 4) record->setAssocFlag(record->assocFlag() & ~(1 << line));
  // The reference is found by position, within the arrowhead tolerance, and not by line number.
  // One is removed at most, so a second line whose arrowhead sits on the same spot keeps its own.
  for (int slot = 0; slot < OdDbDimAssoc::kMaxPointRefs; ++slot) {
    OdDbOsnapPointRefPtr ref = record->pointRef(slot);
    if (!ref.isNull() && ref->namesObject() &&
        ref->point().isEqualTo(arrowhead, OdGeTol(OdDbDimAssoc::kArrowheadTolerance))) {
      record->removePointRef(slot);
      break;
    }
  }
}

}  // namespace

CKyCommandMLeaderEdit::CKyCommandMLeaderEdit() { AddFlags(2); }
CKyCommandMLeaderEdit::~CKyCommandMLeaderEdit() = default;

const OdString CKyCommandMLeaderEdit::globalName() const { return kyDimMemberRowOf<CKyCommandMLeaderEdit>().globalName; }
const OdString CKyCommandMLeaderEdit::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "EDITMULTILEADER",
                                               "Command Name: Needs to be unique and all uppercase."))
      .toOdString();
}
int CKyCommandMLeaderEdit::GetHelpId() const { return kyDimMemberRowOf<CKyCommandMLeaderEdit>().helpTopic; }

int CKyCommandMLeaderEdit::Execute(CKyCommandContext* context) {
  CKyUserIO* io = GetKyUserIO(context);
  if (!io) return kResultError;
  CKyDocument* document = context->GetDocument();
  for (;;) {
    std::unique_ptr<CKySelectionSet> picked(CreateKySelectionSet(context));
    picked->AddClassFilter(OdDbMLeader::desc());
    if (CKySelectionSet* aux = document->GetAuxSelectionSet()) aux->Clear();
    io->PrepareInput(0);
    std::unique_ptr<CKySelectionSet> pickfirst(CreateKySelectionSet(context));
    int rc =
        io->SSGet(2, pickfirst.get(), CKyUserIO::kSelectionFlags, CKyString(), CKyString(), nullptr, nullptr, 0, 128);
    OdDbObjectId target;
    if (rc == kResultNormal) {
      // Anything but exactly one multileader is turned down. The document's selection is emptied
      // either way, so the next pass does not start from the same objects.
      const bool one = pickfirst->GetCount() == 1 && !OdDbMLeader::cast(pickfirst->GetFirstId().openObject()).isNull();
      if (document->GetSelectionSet()) document->GetSelectionSet()->Clear();
      if (!one) continue;
      // A multileader selected before the command is the one edited, without a prompt.
      target = pickfirst->GetFirstId();
    } else {
      io->SetKeywords(0, CKyKeywordArray());
      OdGePoint3d at;
      bool hit = false;
      picked->Clear();
      rc = io->Entsel(io->BuildPrompt(tr("Specify a MultiLeader")), picked.get(), 0, at, hit, 2, CKyUserIO::kPickFlags,
                      nullptr);
      // An empty answer ends the command, whether it arrives as no input or as an empty keyword;
      // other keywords and failed picks ask again.
      if (rc == kResultNone) return kResultNormal;
      if (rc == kResultKeyword) {
        if (io->LastKeyword().isEmpty()) return kResultNormal;
        continue;
      }
      if (rc == kResultCancel) return kResultCancel;
      if (rc != kResultNormal) continue;
      if (picked->GetCount() != 1 || OdDbMLeader::cast(picked->GetFirstId().openObject()).isNull()) {
        if (document->GetSelectionSet()) document->GetSelectionSet()->Clear();
        continue;
      }
      target = picked->GetFirstId();
    }
    picked->Clear();
    pickfirst->Clear();
    rc = mleaderEdit(context, target);
    if (rc == kResultCancel) return kResultCancel;
    // Leaving through a keyword such as Exit is a normal end for the command, not a failure.
    if (rc != kResultNormal) return kResultNormal;
  }
}

// Works on a clone, so whatever the trackers do to it leaves the drawing alone. A multileader
// without a leader gets an empty one here, so that there is something for the new line to join.
// The id must be one that opens, as safeOpenObject throws otherwise.
OdSmartPtr<OdDbMLeader> CKyCommandMLeaderEdit::getPreviewLeader(OdSmartPtr<CKyDatabase>, OdDbObjectId id) {
  OdDbMLeaderPtr source = OdDbMLeader::cast(id.safeOpenObject());
  OdDbMLeaderPtr preview = OdDbMLeader::cast(source->clone());
  OdIntArray leaders;
  preview->getLeaderIndexes(leaders);
  if (leaders.isEmpty()) {
    int leader = 0;
    preview->addLeader(leader);
  }
  return preview;
}

int CKyCommandMLeaderEdit::mleaderEdit(CKyCommandContext* context, OdDbObjectId id) {
  CKyUserIO* io = GetKyUserIO(context);
  CKyDocument* document = context->GetDocument();
  CKyDatabase* db = document->GetDatabase();
  // The limits are read once and hold for every line added in this call; the inner block closes
  // the multileader again before any prompt or write.
  StyleLimits limits;
  {
    OdDbMLeaderPtr mleader = OdDbMLeader::cast(id.safeOpenObject());
    limits = limitsOf(mleader.get());
  }
  // Becomes false on every further pass, including those after a keyword, so the default word is
  // shown with the first prompt only.
  bool first = true;
  for (;; first = false) {
    io->SetKeywords(0, CKyKeywordArray());
    const CKyKeywordArray keywords = editKeywords();
    const CKyString shown = first ? keywords.GetLocal(0) : CKyString();
    OdDbMLeaderPtr preview = getPreviewLeader(CKyDatabasePtr(db), id);
    // The new line starts at the landing end of the first line, so that it joins that leader in the
    // preview as it will in the drawing.
    OdGePoint3d start;
    OdIntArray lines;
    preview->getLeaderLineIndexes(lines);
    if (!lines.isEmpty()) preview->getLastVertex(lines.first(), start);
    else preview->getTextLocation(start);
    // The trial line starts with both its ends on the landing point; the arrowhead end is the one
    // that moves later, through setFirstVertex.
    int line = 0;
    preview->addLeaderLine(start, line);
    preview->addLastVertex(line, start);
    relayout(preview);
    CKyElasticMLeaderTracker tracker(nullptr, document, preview, OdDbDatabasePtr(db), 3, limits.first, limits.second,
                                     limits.maxVertices);
    tracker.setActiveLeaderLine(line);
    io->SetKeywords(0, keywords);
    const CKyString prompt = io->BuildPromptText(tr("Specify new leader location"), shown);
    OdGePoint3d base;
    // Read back from the line because the layout just run may have moved the landing end away from
    // start.
    preview->getLastVertex(line, base);
    CAssocPointInfo r1;
    int rc;
    // A location on the landing end the new line starts from, like a next point on the line's last
    // point, would make a segment of no length: it is refused and the prompt comes again.
    do {
      r1 = CAssocPointInfo();
      rc = GetPoint_Associative(document, prompt, &base, tr("Invalid Input."), r1, nullptr, &tracker, true);
    } while (rc == kResultNormal && kyJoinsItsVertex(r1.point, base));
    if (rc == kResultKeyword) {
      CKyString word = io->LastKeyword();
      // Adding is what this loop already does, so the keyword merely starts it over with a fresh
      // preview.
      if (word.equalNoCase(CKyString("_Add"))) continue;
      if (!word.equalNoCase(CKyString("_Remove"))) return kResultKeyword;
      rc = removeMLeader(context, id);
      if (rc == kResultNone) {
        io->ShowMessage(tr("No leader lines exist to remove."));
        continue;
      }
      if (rc == kResultCancel) return kResultCancel;
      // After a removal, an empty word or Exit ends the command; another keyword, such as Add,
      // returns to the prompt for a new leader.
      if (rc == kResultKeyword) {
        word = io->LastKeyword();
        if (word.isEmpty() || word.equalNoCase(CKyString("_Exit"))) return kResultKeyword;
      }
      continue;
    }
    if (rc == kResultCancel) return kResultCancel;
    // An empty answer finishes this multileader only: the normal result sends Execute back to ask
    // for another.
    if (rc == kResultNone) return kResultNormal;
    if (rc != kResultNormal) continue;
    // The answered point as the tracker placed it (held to its angle step); an associated one as
    // it was picked.
    tracker.setValue(r1.point);
    if (leafId(r1).isNull()) r1.point = tracker.m_addLeaderPoint;

    // Collected from the landing side towards the arrowhead, the order addMLeader expects.
    OdArray<OdGePoint3d> points;
    points.append(r1.point);
    // The first call fixes the answered point, the second puts a copy in front of it for the next
    // tracker to move. That is why vertex 1, not vertex 0, is the last fixed point when the next
    // segment starts.
    preview->setFirstVertex(line, r1.point);
    preview->addFirstVertex(line, r1.point);
    // With a limit of 2 the picked point and the landing end already fill the line. The loop must
    // be skipped then: its end test would wait for n to be 1, and n is 2 or more by the time it is
    // checked.
    if (limits.maxVertices != 2) {
      int n = 1;
      for (;;) {
        CKyElasticMLeaderTracker next(nullptr, document, preview, OdDbDatabasePtr(db), 3, limits.first, limits.second,
                                      limits.maxVertices);
        next.setActiveLeaderLine(line);
        OdGePoint3d from;
        preview->getVertex(line, 1, from);
        CAssocPointInfo r2;
        do {
          r2 = CAssocPointInfo();
          rc = GetPoint_Associative(document, io->BuildPrompt(tr("Specify next point")), &from, tr("Invalid Input."),
                                    r2, nullptr, &next, true);
        } while (rc == kResultNormal && kyJoinsItsVertex(r2.point, from));
        // Nothing has been written yet, so a cancel here drops the whole new line, including the
        // points already picked.
        if (rc == kResultCancel) return kResultCancel;
        ++n;
        // Any other answer that is not a point, such as an empty one, completes the line with the
        // points gathered so far.
        if (rc != kResultNormal) break;
        next.setValue(r2.point);
        const OdGePoint3d point = leafId(r2).isNull() ? next.m_addLeaderPoint : r2.point;
        points.append(point);
        preview->setFirstVertex(line, point);
        preview->addFirstVertex(line, point);
        // The landing end counts as one vertex. With a limit of 4, n reaches 3 after the third
        // picked point and the loop stops; a limit of 0 leaves the loop to run until the user ends
        // it.
        if (limits.maxVertices != 0 && n == limits.maxVertices - 1) break;
      }
    }
    addMLeader(context, id, points);
    if (db->getDIMASSOC() == kDimAssocAssociative && !leafId(r1).isNull()) {
      OdDbMLeaderPtr mleader = OdDbMLeader::cast(id.safeOpenObject(OdDb::kForWrite));
      writeDimAssocML(mleader, CAssocPointInfoArray{r1});
    }
  }
}

// Expects the points from the landing side to the arrowhead and writes nothing when there are
// none. A leader is created first if the multileader has lost its last one, because a line has to
// belong to a leader.
int CKyCommandMLeaderEdit::addMLeader(CKyCommandContext*, OdDbObjectId id, OdArray<OdGePoint3d> points) {
  if (points.isEmpty()) return kResultNormal;
  OdDbMLeaderPtr mleader = OdDbMLeader::cast(id.safeOpenObject(OdDb::kForWrite));
  OdIntArray leaders;
  mleader->getLeaderIndexes(leaders);
  if (leaders.isEmpty()) {
    int leader = 0;
    mleader->addLeader(leader);
  }
  // A multileader drawn without a leader line gets straight ones once a line is added to it.
  if (mleader->leaderLineType() == OdDbMLeaderStyle::kInVisibleLeader)
    mleader->setLeaderLineType(OdDbMLeaderStyle::kStraightLeader);
  int line = 0;
  mleader->addLeaderLine(points[0], line);
  mleader->addLastVertex(line, points[0]);
  relayout(mleader);
  // Every later point goes in front: the last one picked is the arrowhead.
  for (unsigned i = 1; i < points.size(); ++i) mleader->addFirstVertex(line, points[i]);
  mleader->downgradeOpen();
  return kResultNormal;
}

// Picks are only gathered until an empty answer confirms them, so a cancel leaves the drawing
// unchanged. Answers kResultNone when there is no line to remove, otherwise a cancel or a keyword;
// mleaderEdit reads that keyword again through LastKeyword.
int CKyCommandMLeaderEdit::removeMLeader(CKyCommandContext* context, OdDbObjectId id) {
  CKyUserIO* io = GetKyUserIO(context);
  {
    OdDbMLeaderPtr mleader = OdDbMLeader::cast(id.safeOpenObject());
    OdIntArray lines;
    mleader->getLeaderLineIndexes(lines);
    if (lines.isEmpty()) return kResultNone;
  }
  CKyLeaderSubentSelection selection(context, static_cast<OdDb::SubentType>(1), 1);
  // Holds line indexes without duplicates and lives across the picks, while the selection set is
  // made anew for each.
  QList<int> removal;
  for (;;) {
    std::unique_ptr<CKySelectionSet> set(CreateKySelectionSet(context));
    io->SetKeywords(0, CKyKeywordArray());
    io->SetKeywords(0, editKeywords());
    set->Clear();
    set->AddClassFilter(OdDbMLeader::desc());
    io->PreparePick(0);
    OdGePoint3d at;
    OdGeMatrix3d xform;
    OdDbObjectIdArray containers;
    const int rc = io->Nentsel(io->BuildPrompt(tr("Specify leaders to remove")), set.get(), 0, at, nullptr, xform,
                               containers, 0, CKyUserIO::kPickFlags, nullptr);
    if (rc == kResultNormal) {
      if (set->GetFirstId() == id)
        drawSelection(context, set.get(), removal, selection);
      else
        io->ShowMessage(tr("Please select a leader on an originally selected multiLeader."));
      continue;
    }
    if (rc == kResultKeyword) {
      const CKyString word = io->LastKeyword();
      if (word.isEmpty() && !removal.isEmpty()) {
        // Every line may go: a multileader without leader lines draws its content alone.
        OdDbMLeaderPtr mleader = OdDbMLeader::cast(id.safeOpenObject(OdDb::kForWrite));
        // Lines go from the highest index down, so that taking one out cannot shift an index still
        // to come: picks 1, 3 and 0 are removed as 3, 1, 0.
        std::sort(removal.begin(), removal.end());
        std::reverse(removal.begin(), removal.end());
        for (int index : removal) {
          OdGePoint3d arrowhead;
          // The arrowhead has to be read, and the association dropped, while the line still
          // exists, since the reference is matched by that point.
          mleader->getFirstVertex(index, arrowhead);
          forgetLine(mleader.get(), index, arrowhead);
          mleader->removeLeaderLine(index);
        }
        relayout(mleader);
        removal.clear();
      }
      // Another Remove keeps the picks and goes on. Any other typed keyword leaves at once, and
      // picks not yet confirmed by an empty answer are dropped.
      if (word.equalNoCase(CKyString("_Remove"))) continue;
      return kResultKeyword;
    }
    if (rc == kResultCancel) return kResultCancel;
    io->ShowMessage(tr("Specify multiLeader only."));
  }
}

// Translates the picked subentity markers into line indexes for removal and has the matching
// markers highlighted. Lines already listed are not added twice, so picking the same leader again
// is harmless.
void CKyCommandMLeaderEdit::drawSelection(CKyCommandContext* context, CKySelectionSet* set, QList<int>& removal,
                                          CKyLeaderSubentSelection& selection) {
  OdDbMLeaderPtr mleader = OdDbMLeader::cast(set->GetFirstId().openObject());
  if (mleader.isNull()) return;
  // The highlighter is bound to the multileader on the first pick and keeps it for the later ones.
  if (selection.GetMLeader().isNull()) selection.SetMLeader(mleader);
  CKySelectionData* data = set->GetSelectionData(mleader->objectId());
  if (!data) return;
  CKyUserIO* io = GetKyUserIO(context);
  for (const OdDbFullSubentPath& path : data->GetSubentPaths()) {
    const long m = static_cast<long>(path.subentId().index());
    if (m == 0 || m >= 15002) {
      if (io) io->ShowMessage(tr("Not a valid leader line."));
    } else if (m <= 5000) {
      const int line = static_cast<int>(m - 1);
      if (!removal.contains(line)) removal.append(line);
      // Highlighting uses the second range, so a hit on marker 3 is shown through marker 5003.
      selection.AddSelectedObject(line + 5001);
    } else if (m <= 10000) {
      const int line = static_cast<int>(m - 5001);
      if (!removal.contains(line)) {
        removal.append(line);
        selection.AddSelectedObject(m);
      }
    } else if (m <= 15000) {
      // Picking a leader takes all of its lines: each new one is listed and highlighted, then the
      // leader's own marker is highlighted as well.
      OdIntArray lines;
      mleader->getLeaderLineIndexes(static_cast<int>(m - 10001), lines);
      for (int line : lines)
        if (!removal.contains(line)) {
          removal.append(line);
          selection.AddSelectedObject(5001 + line);
        }
      selection.AddSelectedObject(m);
    }
  }
}
