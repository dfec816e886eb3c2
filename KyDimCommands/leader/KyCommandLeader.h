#pragma once
// "_LEADER": a leader from an associated start point through any number of vertices, with a live
// preview, the Format options (Arrow, No arrow, Spline, STraight) and Undo, then its annotation —
// note lines typed on the command line, a note from the editor, a block reference, a tolerance
// frame, a copy of an annotation, or none. The leader is appended with its annotation attached and,
// with DIMASSOC 2, its start point associated with the geometry it was snapped to.
//
// Classic DIM mode runs a temporary instance with m_bDimMode set: other prompts, no options, one
// typed line as the note, and the leader exploded into plain entities.
#include "KyCommandAbstractDim.h"
#include "KyCommandAbstractLeader.h"

class CKyCommandLeader : public CKyCommandAbstractLeader, public CKyCommandAbstractDim {
public:
  CKyCommandLeader();
  ~CKyCommandLeader() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;

  // The note's colour from the leader's DIMCLRT and its background fill from DIMTFILL/DIMTFILLCLR.
  static void ApplyDimStyle(OdSmartPtr<OdDbLeader> leader, OdSmartPtr<OdDbMText> note);

  bool m_bDimMode = false;

private:
  class Run;
  friend class Run;
};
