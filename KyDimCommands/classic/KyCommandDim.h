#pragma once
// "_DIM": the classic dimensioning prompt "Dim". Each input names a sub-command, in full or
// abbreviated, in its global ("_LINEAR") or translated ("LINEAR") form; the mode runs it and asks
// again until EXIT. The sub-commands run the module's dimension, edit, leader and style commands as
// temporary objects in their classic form, run host commands by name, or step back through the undo
// records the mode opened. A dimension variable's short or full name sets that variable.
//
// Undo: the run is one group of the drawing's undo journal, and each sub-command one record nested
// in it, whatever records the sub-command starts itself; so U takes back exactly one sub-command, and
// _U after the mode takes back the whole run.
#include "KyCommand.h"
#include "KySetVarBase.h"

class CKyCommandContext;
class CKyUserIO;

class CKyCommandDim : public CKyCommand, protected CKySetVarBase {
public:
  CKyCommandDim();
  ~CKyCommandDim() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;

  // The run shared by "_DIM" (repeat true: until EXIT) and "_DIM1" (repeat false: one input).
  int Execute(CKyCommandContext* context, bool repeat);

  // The undo records the mode opened in its current run and has not undone.
  static int _undoCounter;

  // Host-command and undo sub-commands.
  static int doRedraw(CKyCommandContext* context);
  static int doZoom(CKyCommandContext* context);
  static int doSetVar(CKyCommandContext* context);
  static int doDIMTXSTY(CKyCommandContext* context);
  static int doU(CKyCommandContext* context);
  static int doUndo(CKyCommandContext* context);

  // Dimension sub-commands: the module's commands, once, in their classic form.
  static int doDimAligned(CKyCommandContext* context);
  static int doDimAngular(CKyCommandContext* context);
  static int doDimArc(CKyCommandContext* context);
  static int doDimBaseline(CKyCommandContext* context);
  static int doDimCenter(CKyCommandContext* context);
  static int doDimContinue(CKyCommandContext* context);
  static int doDimDiameter(CKyCommandContext* context);
  static int doDimHomeText(CKyCommandContext* context);
  static int doDimHorizontal(CKyCommandContext* context);
  static int doLeader(CKyCommandContext* context);
  static int doDimLinear(CKyCommandContext* context);
  static int doDimNewText(CKyCommandContext* context);
  static int doDimOblique(CKyCommandContext* context);
  static int doDimOrdinate(CKyCommandContext* context);
  static int doDimOverride(CKyCommandContext* context);
  static int doDimRadius(CKyCommandContext* context);
  static int doDimStyleRestore(CKyCommandContext* context);
  static int doDimRotated(CKyCommandContext* context);
  static int doDimStyleSave(CKyCommandContext* context);
  static int doDimStyleStatus(CKyCommandContext* context);
  static int doDimEdit(CKyCommandContext* context);
  static int doDimRotateText(CKyCommandContext* context);
  static int doDimStyleUpdate(CKyCommandContext* context);
  static int doDimStyleVars(CKyCommandContext* context);
  static int doDimVertical(CKyCommandContext* context);
  static int doDimStyle(CKyCommandContext* context);
  static int doDimJog(CKyCommandContext* context);

private:
  // A dimension variable typed at the prompt: sets it and answers true, or answers false for a name
  // that is none. Upper-cases input in place.
  bool setDimVariable(CKyString& input, CKyCommandContext* context, CKyUserIO* io);
};
