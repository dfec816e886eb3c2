#pragma once
// The base of the multileader creation command: the input of a multileader's content — its text in
// the host's note editors or on the command line, a text box by two corners, a tolerance frame in the
// host's dialog. A cancel in any of them answers kResultCancel.
#include "KyInsertCommands.h"
#include "DbFcf.h"
#include "DbMLeader.h"
#include "DbMText.h"

class CKyCommandContext;
class CKyEdInputTracker;
class CKyTracker;

class CKyCommandAbstractMLeader : public CKyInsertCommands {
public:
  ~CKyCommandAbstractMLeader() override;

  // The text typed on the command line (a script or macro runs), in the old note dialog, or in the
  // in-place note editor with tracker on show. A width of -1 is taken as 0. 5100 with textId set to
  // the text's id; -5002 cancelled; the editor's own refusal passed on.
  int attachMText(OdSmartPtr<OdDbMLeader> mleader, CKyCommandContext* context, double& width, OdDbObjectId& textId,
                  OdSmartPtr<OdDbMText> text, CKyTracker* tracker, bool unused);
  // The text box by its first corner (the keywords in force are accepted there) and its opposite
  // corner, measured along the UCS axes.
  int executeMText(OdSmartPtr<OdDbMText>& text, CKyCommandContext* context);
  // The host's tolerance dialog on the frame: 5100 filled, 5000 left empty, -5002 cancelled.
  int attachTolerance(OdSmartPtr<OdDbMLeader> mleader, CKyCommandContext* context, OdSmartPtr<OdDbFcf> frame,
                      CKyEdInputTracker* tracker);
  // The host's block insertion, until it gives a reference or another answer.
  int attachBlock(OdSmartPtr<OdDbMLeader> mleader, CKyCommandContext* context, OdDbObjectId& blockReferenceId);
  OdGePoint3d getToleranceAttachmentPoint(OdSmartPtr<OdDbMLeader> mleader, OdSmartPtr<OdDbEntity> entity);
};
