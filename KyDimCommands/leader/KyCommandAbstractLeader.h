#pragma once
// The common base of the two leader commands: the routines that make a leader's annotation once its
// vertices are known — a block reference, a tolerance frame, a copy of an annotation in the drawing,
// a note — and where such an annotation goes at the leader's end. Each routine makes at most one
// entity in the active space and hands its id out; the leader takes it when it is appended.
#include "KyDimensionCalculator.h"
#include "KyInsertCommands.h"
#include "DbLeader.h"
#include "DbMText.h"
#include <vector>

class CKyDatabase;
class CKyDocument;
class CKyEdInputTracker;
class CKyTracker;
class OdDbFcf;

class CKyCommandAbstractLeader : public CKyInsertCommands {
public:
  ~CKyCommandAbstractLeader() override;

  // The point at the leader's end where an annotation starts, in world coordinates: past the hook
  // line the leader draws into it (a note or a frame), on the side away from the leader, so the
  // leader meets it at its edge; for a last segment running towards the plane's -X moved back by the
  // annotation's width along the plane's X axis as well. An annotation without extents is not moved
  // back.
  OdGePoint3d getAttachmentPoint(OdSmartPtr<OdDbLeader> leader, OdSmartPtr<OdDbEntity> annotation);
  // Where an annotation beside the leader's end starts, on the side away from the leader along
  // axis (the UCS X axis, or the plane's): past the hook line the leader draws into one there
  // (hooked: one it leads into by a hook; none for a last segment running along axis) and gap
  // beyond it. Every note and frame at a leader's end is placed from here.
  static OdGePoint3d besideTheEnd(const OdDbLeader* leader, const OdGeVector3d& axis, double gap, bool hooked);
  // The host's block insertion: 5100 with the reference's id, or the insertion's own code. A
  // completed insertion that yields no reference counts as nothing inserted (5000).
  int attachBlock(OdSmartPtr<OdDbLeader> leader, CKyCommandContext* context, OdDbObjectId& id);
  // The host's tolerance dialog on a new frame at the attachment point: 5100, 5000 for a frame left
  // empty, -5002 cancelled (nothing appended in both).
  int attachTolerance(OdSmartPtr<OdDbLeader> leader, CKyCommandContext* context, OdDbObjectId& id,
                      CKyEdInputTracker* tracker);
  // A copy of a picked note, text, block reference or frame moved to the attachment point: 5100 or
  // -5002.
  int attachCopy(OdSmartPtr<OdDbLeader> leader, CKyCommandContext* context, OdDbObjectId& id,
                 CKyEdInputTracker* tracker);
  // A note asked line by line (or through the note editor) with the leader's text properties:
  // 5100 with its text, 5000 left without any (no note to make), -5002 cancelled at any of its
  // prompts or in the editor. A failed text prompt asks again. The note is not appended: the caller
  // appends it with the leader once the run succeeds. width -1 means 0; a typed width is kept.
  int attachMText(OdSmartPtr<OdDbLeader> leader, CKyCommandContext* context, double& width,
                  OdSmartPtr<OdDbMText> note, CKyEdInputTracker* tracker, bool promptForWidth);

  // The note editor on a note, shown with the trackers: the in-place editor, or the host's note
  // dialog when the old editor is chosen. 5100 closed with OK, -5002 cancelled.
  int runNoteEditor(CKyCommandContext* context, OdDbMText* note, std::vector<CKyTracker*>* trackers);
  // Whether a note holds any text: one without is no note, whatever way it was given.
  static bool hasText(const OdDbMText* note);

  // Background fill of a leader's note from DIMTFILL and DIMTFILLCLR: off for 0, otherwise on in the
  // fill colour.
  static void applyTextFill(OdDbMText* note, int dimtfill, const OdCmColor& fillColor);

  // The annotation's width along the leader plane's X axis when the leader's last segment runs
  // towards the plane's -X, so that the annotation stands left of the end with its right edge there;
  // false for any other leader, and for an annotation without extents.
  static bool widthLeftOfTheEnd(const OdDbLeader* leader, const OdDbEntity* annotation, double& width);
  // After an edit changed the width of a frame that stands left of a leader's end (widthBefore, as
  // widthLeftOfTheEnd gave it before the edit): the frame moves along the plane's X axis by what it
  // grew or shrank, so that its right edge stays where the leader meets it, and the leader keeps its
  // end.
  static void keepTheEndAtTheRightEdge(OdDbLeader* leader, OdDbFcf* frame, double widthBefore);

  // Whether the leader's last segment runs towards -X of the UCS whose X axis is given; a vertical
  // one does not.
  static bool pointsLeftward(const OdDbLeader* leader, const OdGeVector3d& ucsXAxis);
  // Appends the new leader to the active space; an annotation (a non-null id) is attached to it and
  // the leader evaluated against it.
  static void appendLeader(OdDbLeader* leader, CKyDocument* document, const OdDbObjectId& annotation);
  // With DIMASSOC 2, the leader's start is associated with the entity its start point was snapped
  // to; the other vertices never are.
  static void associateStart(OdSmartPtr<OdDbLeader> leader, CKyDatabase* database,
                             const CKyDimensionCalculator::CAssocPointInfo& start);
};
