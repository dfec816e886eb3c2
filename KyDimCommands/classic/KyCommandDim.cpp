/*
 * Runs a "Dim" prompt that takes sub-command names and dimension variables until the user leaves
 * it. Execute reads a word, match looks it up in the table of rows, and dispatch runs the row's
 * handler inside an undo record of its own; a word that fits no row is tried as a dimension
 * variable. The handlers mostly configure another command object, run it once and pass its result
 * back, and a cancel makes dispatch undo the record. The static _undoCounter ties these together:
 * Execute resets it, dispatch raises it, and doU lowers it, so undoing stops at the start of the
 * run.
 */
#include "KyCommandDim.h"
#include "KyCommandContext.h"
#include "KyCommandDimAlign.h"
#include "KyCommandDimAngular.h"
#include "KyCommandDimArc.h"
#include "KyCommandDimBaseline.h"
#include "KyCommandDimCenter.h"
#include "KyCommandDimDiameter.h"
#include "KyCommandDimEdit.h"
#include "KyCommandDimHor.h"
#include "KyCommandDimJogged.h"
#include "KyCommandDimLinear.h"
#include "KyCommandDimOrdinate.h"
#include "KyCommandDimOverride.h"
#include "KyCommandDimRadius.h"
#include "KyCommandDimStyle.h"
#include "KyCommandDimTEdit.h"
#include "KyCommandDimVer.h"
#include "KyCommandLeader.h"
#include "KyDatabase.h"
#include "KyDimMemberTable.h"
#include "KyDimVariables.h"
#include "KyDocument.h"
#include "KySystemServices.h"
#include "KyUserIO.h"
#include "ResBuf.h"
#include "RxObject.h"
#include <QCoreApplication>
#include <algorithm>
#include <vector>

// Sub-command records of the present run that have not been undone. It is static because the
// handlers are plain functions without a command instance.
int CKyCommandDim::_undoCounter = 0;

namespace {

const char* const kContext = "CKyCommandDim";

QString tr(const char* text) { return QCoreApplication::translate(kContext, text); }

typedef int (*Handler)(CKyCommandContext*);

// One row of the sub-command table.
struct CKyDimFunction {
  CKyDimFunction(const CKyString& globalName, const CKyString& localName, Handler handler)
      : m_globalName(globalName), m_localName(localName), m_handler(handler) {}
  CKyString m_globalName;
  CKyString m_localName;
  Handler m_handler;
};

// The ordering of the table for one input: the first m_length characters of the local (or global)
// names, letter case aside.
struct TDimFunctionListCompare {
  int m_length;
  int m_byLocalName;
  // For the input "DI", DIAMETER and DIMENSIONSTYLE are both cut to "DI" and compare equal, which
  // is what lets a binary search find all the rows an abbreviation fits.
  QString key(const CKyDimFunction& f) const {
    return (m_byLocalName ? f.m_localName : f.m_globalName).qstring().left(m_length);
  }
  bool operator()(const CKyDimFunction& a, const CKyDimFunction& b) const {
    return QString::compare(key(a), key(b), Qt::CaseInsensitive) < 0;
  }
};

struct RowSource {
  const char* text;  // the untranslated name; the global name is "_" and this
  Handler handler;
  bool translated;
};

// The 36 rows in their order.
const RowSource kRows[] = {
    {"EXIT", nullptr, true},
    {"EXIT", nullptr, false},
    {"REDRAW", &CKyCommandDim::doRedraw, true},
    {"TEXTSTYLE", &CKyCommandDim::doDIMTXSTY, true},
    {"UNDO", &CKyCommandDim::doUndo, true},
    {"U", &CKyCommandDim::doU, true},
    {"ALIGNED", &CKyCommandDim::doDimAligned, true},
    {"ANGULAR", &CKyCommandDim::doDimAngular, true},
    {"ARC", &CKyCommandDim::doDimArc, true},
    {"BASELINE", &CKyCommandDim::doDimBaseline, true},
    {"CENTER", &CKyCommandDim::doDimCenter, true},
    {"CONTINUE", &CKyCommandDim::doDimContinue, true},
    {"DIAMETER", &CKyCommandDim::doDimDiameter, true},
    {"HOMETEXT", &CKyCommandDim::doDimHomeText, true},
    {"HORIZONTAL", &CKyCommandDim::doDimHorizontal, true},
    {"LEADER", &CKyCommandDim::doLeader, true},
    {"LINEAR", &CKyCommandDim::doDimLinear, true},
    {"NEWTEXT", &CKyCommandDim::doDimNewText, true},
    {"OBLIQUE", &CKyCommandDim::doDimOblique, true},
    {"ORDINATE", &CKyCommandDim::doDimOrdinate, true},
    {"OVERRIDE", &CKyCommandDim::doDimOverride, true},
    {"RADIUS", &CKyCommandDim::doDimRadius, true},
    {"RESTORE", &CKyCommandDim::doDimStyleRestore, true},
    {"ROTATED", &CKyCommandDim::doDimRotated, true},
    {"SAVE", &CKyCommandDim::doDimStyleSave, true},
    {"GETSTATUS", &CKyCommandDim::doDimStyleStatus, true},
    {"TEDIT", &CKyCommandDim::doDimEdit, true},
    {"TROTATE", &CKyCommandDim::doDimRotateText, true},
    {"UPDATE", &CKyCommandDim::doDimStyleUpdate, true},
    {"VARIABLES", &CKyCommandDim::doDimStyleVars, true},
    {"VERTICAL", &CKyCommandDim::doDimVertical, true},
    {"DIMENSIONSTYLE", &CKyCommandDim::doDimStyle, true},
    {"JOG", &CKyCommandDim::doDimJog, true},
    {"ZOOM", &CKyCommandDim::doZoom, true},
    {"SETVAR", &CKyCommandDim::doSetVar, true},
    {"SETVARIABLE", &CKyCommandDim::doSetVar, true},
};

// The untranslated EXIT row keeps the English word working when the translated one differs. Both
// rows share the global name "_EXIT", by which match recognises them as one choice.
std::vector<CKyDimFunction> buildTable() {
  std::vector<CKyDimFunction> table;
  for (const RowSource& row : kRows) {
    const CKyString global(QStringLiteral("_") + QLatin1String(row.text));
    const CKyString local = row.translated ? CKyString(tr(row.text)) : CKyString(row.text);
    table.push_back(CKyDimFunction(global, local, row.handler));
  }
  return table;
}

// The row an input selects, or null: the rows whose compared name begins with the input, the two
// EXIT rows counting once; of several, the one whose name is the whole input.
const CKyDimFunction* match(std::vector<CKyDimFunction>& table, const CKyString& input) {
  // A leading underscore selects the global names, which do not depend on the language of the user
  // interface.
  const bool global = input.startsWith(CKyString("_"));
  const TDimFunctionListCompare order{input.getLength(), global ? 0 : 1};
  // The probe carries the input as both names, so the ordering can compare it whichever name it
  // looks at.
  const CKyDimFunction probe(input, input, nullptr);
  // equal_range needs the table sorted by the very same ordering, and that ordering depends on the
  // input, so the table is sorted again for each lookup.
  std::sort(table.begin(), table.end(), order);
  auto range = std::equal_range(table.begin(), table.end(), probe, order);
  // A name shorter than the input cuts to less than the input: it is not in the range.
  std::vector<const CKyDimFunction*> rows;
  for (auto it = range.first; it != range.second; ++it)
    if ((global ? it->m_globalName : it->m_localName).getLength() >= input.getLength()) rows.push_back(&*it);
  size_t count = rows.size();
  // With untranslated names, "EX" finds both EXIT rows and they count as one.
  if (count == 2 && rows[0]->m_globalName.compare(rows[1]->m_globalName) == 0) count = 1;
  if (count == 0) return nullptr;
  if (count == 1) return rows.front();
  // "U" begins U, UNDO and UPDATE, and the exact name wins. "D" begins DIAMETER and DIMENSIONSTYLE
  // without being either, so it selects nothing and the caller goes on to the variables.
  for (const CKyDimFunction* row : rows)
    if ((global ? row->m_globalName : row->m_localName).equalNoCase(input)) return row;
  return nullptr;
}

// These two rows run without a record of their own: one opened for them would be the newest, and
// the undo would hit it instead of the last sub-command.
bool isUndoRow(const CKyDimFunction& row) {
  return row.m_globalName.equalNoCase(CKyString("_U")) || row.m_globalName.equalNoCase(CKyString("_UNDO"));
}

// Recording blocked for a scope: records started inside nest in the record open at its start, and
// once it ends the host's undo reverts that record with everything nested in it.
class UndoGroup {
public:
  explicit UndoGroup(OdDbDatabase* database) : m_database(database) {
    if (m_database) m_database->blockUndoRecording(true);
  }
  ~UndoGroup() {
    if (m_database) m_database->blockUndoRecording(false);
  }
  // A copy would lift the block a second time when it is destroyed.
  UndoGroup(const UndoGroup&) = delete;
  UndoGroup& operator=(const UndoGroup&) = delete;

private:
  OdDbDatabase* m_database;
};

OdDbDatabase* databaseOf(CKyCommandContext* context) {
  CKyDocument* document = context ? context->GetDocument() : nullptr;
  return document ? document->GetDatabase() : nullptr;
}

// One sub-command in a record of its own, counted for U; a cancelled one is taken back at once.
void dispatch(Handler handler, bool undoRecord, CKyCommandContext* context) {
  int rc = kResultNormal;
  if (undoRecord) {
    OdDbDatabase* database = databaseOf(context);
    // The record has to be open before the group below blocks recording, because later records
    // nest in the one already open.
    if (database) database->startUndoRecord();
    ++CKyCommandDim::_undoCounter;
    // Whatever records the sub-command starts or groups itself stay inside this one record.
    UndoGroup subCommand(database);
    rc = handler(context);
  } else {
    rc = handler(context);
  }
  // The group has gone out of scope by now, so recording is no longer blocked by it when the undo
  // runs. With two sub-commands counted, a cancelled third raises the counter to 3 and this call
  // brings it back to 2. The undo handlers return a normal result themselves, so they do not lead
  // here again.
  if (rc == kResultCancel) CKyCommandDim::doU(context);
}

// Runs a host command looked up by its global name; its errors are the host's own.
void runHostCommand(const wchar_t* globalName, CKyCommandContext* context, bool* ran = nullptr) {
  OdEdCommandStackPtr stack = odedRegCmds();
  if (stack.isNull()) return;
  try {
    OdEdCommandPtr command =
        stack->lookupCmd(OdString(globalName), OdEdCommandStack::kGlobalNames | OdEdCommandStack::kLocalNames, OdString());
    if (command.isNull()) return;
    command->execute(context);
    // Set only once execute has returned: a missing command stack, an unknown name or a thrown
    // OdError leaves the caller's flag as it was, which is how doU knows whether to count.
    if (ran) *ran = true;
  } catch (const OdError&) {
  }
}

template <class T>
int runOnce(CKyCommandContext* context, void (*setUp)(T&)) {
  // The command lives on the stack; OdStaticRxObject keeps reference counting from deleting it.
  // Since setUp is a plain function pointer, only lambdas without captures can be passed.
  OdStaticRxObject<T> command;
  setUp(command);
  return command.Execute(context);
}

// The preset arrives at run time, which a lambda without captures could not carry into runOnce.
int runStyle(CKyCommandContext* context, int preset) {
  OdStaticRxObject<CKyCommandDimStyle> command;
  command.m_presetOption = preset;
  return command.Execute(context);
}

}  // namespace

CKyCommandDim::CKyCommandDim() = default;
CKyCommandDim::~CKyCommandDim() = default;

const OdString CKyCommandDim::globalName() const { return OdString(kyDimMemberRowOf<CKyCommandDim>().globalName); }

const OdString CKyCommandDim::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "DIM", "Command Name: Needs to be unique and all uppercase."));
}

int CKyCommandDim::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDim>().helpTopic; }

int CKyCommandDim::Execute(CKyCommandContext* context) { return Execute(context, true); }

int CKyCommandDim::Execute(CKyCommandContext* context, bool repeat) {
  CKyUserIO* io = context ? GetKyUserIO(context) : nullptr;
  if (!io) return kResultError;
  // Holds a reference for the whole run. The undo group is declared later and so destroyed
  // earlier, which means the block is lifted while this reference is still held.
  OdSmartPtr<OdDbDatabase> database(databaseOf(context));
  io->SetKeywords(0, CKyKeywordArray());
  const CKyString prompt = io->BuildPromptText(CKyString(tr("Dim")));
  const CKyString hint(tr("Type EXIT to return to COMMAND prompt."));
  CKyString input;
  std::vector<CKyDimFunction> table = buildTable();
  // Starting from zero keeps U from reaching back into work done before this run.
  _undoCounter = 0;
  // The whole run is one step for the host's undo after the mode.
  UndoGroup run(database.get());

  // Enter repeats this sub-command. Variables and unknown words leave it unchanged, and it does
  // not survive the run.
  Handler remembered = nullptr;
  bool rememberedUndo = true;
  for (;;) {
    // Keywords stay in force until replaced: a sub-command's options must not answer this prompt.
    io->SetKeywords(0, CKyKeywordArray());
    io->PrepareInput(0);
    const int rc = io->GetString(0, prompt, CKyString(), input, nullptr, nullptr);
    // A cancel or any other ending of the input leaves the mode, and the run still reports a
    // normal result.
    if (rc != kResultNormal && rc != kResultKeyword) break;
    if (input.isEmpty()) {
      if (remembered) {
        dispatch(remembered, rememberedUndo, context);
      } else {
        io->ShowMessage(hint);
      }
    } else if (const CKyDimFunction* row = match(table, input)) {
      // Only the EXIT rows have no handler, so this test must come before dispatch, which calls
      // the handler without checking it.
      if (!row->m_handler) break;
      // Copied out of the row because the next match sorts the table again and the row pointer
      // would then show another entry.
      const Handler handler = row->m_handler;
      const bool undoRecord = !isUndoRow(*row);
      dispatch(handler, undoRecord, context);
      remembered = handler;
      rememberedUndo = undoRecord;
    } else if (!setDimVariable(input, context, io)) {
      io->ShowMessage(CKyString(tr("Unknown command: %1").arg(input.qstring())));
      if (repeat) io->ShowMessage(hint);
    }
    // Without repeat a single input is served, whether it ran a sub-command, set a variable or was
    // unknown.
    if (!repeat) break;
  }
  return kResultNormal;
}

bool CKyCommandDim::setDimVariable(CKyString& input, CKyCommandContext* context, CKyUserIO* io) {
  // This changes the caller's string as well, so an unknown "foo" is reported as "FOO".
  input.makeUpper();
  const CKyDimVariable* variable = FindDimVariable(input);
  // False means only that the name is no dimension variable. A known one gives true even when it
  // was not set, so the caller does not also report an unknown command.
  if (!variable) return false;
  const CKyString name = variable->promptName();
  // The host's prompt refuses a value the variable cannot take and asks again; what ends it without
  // a value, a cancel or Enter (a failure, nothing given) set nothing.
  const int rc = SetVariable(name, context, io);
  if (rc != kResultNormal && rc != kResultCancel && rc != kResultKeyword)
    io->ShowMessage(CKyString(tr("Cannot set %1 to that value.").arg(name.qstring())));
  return true;
}

// --- host-command and undo sub-commands ------------------------------------------------------

int CKyCommandDim::doRedraw(CKyCommandContext* context) {
  // The result is normal whether or not the host command ran, so dispatch does not take the
  // sub-command for a cancelled one; the same holds for zoom and the variable command below.
  runHostCommand(L"_REFRESH", context);
  return kResultNormal;
}

int CKyCommandDim::doZoom(CKyCommandContext* context) {
  runHostCommand(L"_ZOOM", context);
  return kResultNormal;
}

int CKyCommandDim::doSetVar(CKyCommandContext* context) {
  runHostCommand(L"_SETVARIABLE", context);
  return kResultNormal;
}

int CKyCommandDim::doDIMTXSTY(CKyCommandContext*) {
  // The host runs the command string to its end before it returns, so the next "Dim" prompt
  // follows the variable's own.
  GetKySystemServices()->RunCommandString(CKyString("DIMTXSTY"), false);
  return kResultNormal;
}

int CKyCommandDim::doU(CKyCommandContext* context) {
  // At zero the host's undo is not called, since it would go back beyond the first sub-command of
  // this run.
  if (_undoCounter == 0) {
    GetKyUserIO(context)->ShowMessage(CKyString(tr("Command has been completely undone.")));
    return kResultNormal;
  }
  bool ran = false;
  runHostCommand(L"_U", context, &ran);
  // Lowered only when the host's undo ran, so the count keeps matching the records that are left;
  // doUndo relies on this to notice a failure.
  if (ran) --_undoCounter;
  return kResultNormal;
}

int CKyCommandDim::doUndo(CKyCommandContext* context) {
  // With nothing left to undo, doU only shows its message.
  if (_undoCounter == 0) return doU(context);
  // Takes back the whole run one record at a time: after three sub-commands doU is called three
  // times and the counter ends at 0.
  for (int left = _undoCounter; left > 0 && _undoCounter > 0; --left) {
    const int before = _undoCounter;
    doU(context);
    // An unchanged counter means the host's undo did not run, and further tries are given up.
    if (_undoCounter == before) break;
  }
  return kResultNormal;
}

// --- dimension, edit and style sub-commands --------------------------------------------------

int CKyCommandDim::doDimAligned(CKyCommandContext* context) {
  return runOnce<CKyCommandDimAlign>(context, [](CKyCommandDimAlign& c) { c.setAskForText(true); });
}

int CKyCommandDim::doDimAngular(CKyCommandContext* context) {
  // Angular is the one sub-command here that also turns on the text position switch.
  return runOnce<CKyCommandDimAngular>(context, [](CKyCommandDimAngular& c) {
    c.setAskForText(true);
    c.setTextPosition(true);
  });
}

int CKyCommandDim::doDimArc(CKyCommandContext* context) {
  return runOnce<CKyCommandDimArc>(context, [](CKyCommandDimArc& c) { c.setAskForText(true); });
}

int CKyCommandDim::doDimBaseline(CKyCommandContext* context) {
  // Like the continue sub-command below, this sets the stop-after-one switch instead of the text
  // switch.
  return runOnce<CKyCommandDimBaseline>(context, [](CKyCommandDimBaseline& c) { c.setStopAfterOne(true); });
}

int CKyCommandDim::doDimContinue(CKyCommandContext* context) {
  return runOnce<CKyCommandDimContinue>(context, [](CKyCommandDimContinue& c) { c.setStopAfterOne(true); });
}

int CKyCommandDim::doDimCenter(CKyCommandContext* context) {
  // Nothing needs setting, but runOnce calls its set-up function unconditionally, so an empty one
  // is passed.
  return runOnce<CKyCommandDimCenter>(context, [](CKyCommandDimCenter&) {});
}

int CKyCommandDim::doDimDiameter(CKyCommandContext* context) {
  return runOnce<CKyCommandDimDiameter>(context, [](CKyCommandDimDiameter& c) { c.m_askForText = true; });
}

// HOMETEXT, NEWTEXT, OBLIQUE and TROTATE go straight to option functions of CKyCommandDimEdit,
// without a command object made here.
int CKyCommandDim::doDimHomeText(CKyCommandContext* context) { return CKyCommandDimEdit::executeOptionHOME(context); }

int CKyCommandDim::doDimHorizontal(CKyCommandContext* context) {
  return runOnce<CKyCommandDimHor>(context, [](CKyCommandDimHor& c) { c.setAskForText(true); });
}

int CKyCommandDim::doLeader(CKyCommandContext* context) {
  return runOnce<CKyCommandLeader>(context, [](CKyCommandLeader& c) { c.m_bDimMode = true; });
}

int CKyCommandDim::doDimLinear(CKyCommandContext* context) {
  return runOnce<CKyCommandDimLinear>(context, [](CKyCommandDimLinear& c) { c.setAskForText(true); });
}

int CKyCommandDim::doDimNewText(CKyCommandContext* context) { return CKyCommandDimEdit::executeOptionNEW(context); }

int CKyCommandDim::doDimOblique(CKyCommandContext* context) { return CKyCommandDimEdit::executeOptionOBLIQUE(context); }

int CKyCommandDim::doDimOrdinate(CKyCommandContext* context) {
  return runOnce<CKyCommandDimOrdinate>(context, [](CKyCommandDimOrdinate& c) { c.setAskForText(true); });
}

int CKyCommandDim::doDimOverride(CKyCommandContext* context) {
  return runOnce<CKyCommandDimOverride>(context, [](CKyCommandDimOverride&) {});
}

int CKyCommandDim::doDimRadius(CKyCommandContext* context) {
  return runOnce<CKyCommandDimRadius>(context, [](CKyCommandDimRadius& c) { c.m_askForText = true; });
}

int CKyCommandDim::doDimStyleRestore(CKyCommandContext* context) {
  return runStyle(context, CKyCommandDimStyle::kRestore);
}

int CKyCommandDim::doDimRotated(CKyCommandContext* context) {
  // ROTATED is the linear command with the rotation switch added to the text switch.
  return runOnce<CKyCommandDimLinear>(context, [](CKyCommandDimLinear& c) {
    c.setAskForText(true);
    c.setAskRotation(true);
  });
}

int CKyCommandDim::doDimStyleSave(CKyCommandContext* context) { return runStyle(context, CKyCommandDimStyle::kSave); }

int CKyCommandDim::doDimStyleStatus(CKyCommandContext* context) {
  return runStyle(context, CKyCommandDimStyle::kStatus);
}

int CKyCommandDim::doDimEdit(CKyCommandContext* context) {
  // This serves the TEDIT row and runs CKyCommandDimTEdit, not CKyCommandDimEdit, whose options
  // have handlers of their own.
  return runOnce<CKyCommandDimTEdit>(context, [](CKyCommandDimTEdit&) {});
}

int CKyCommandDim::doDimRotateText(CKyCommandContext* context) {
  return CKyCommandDimEdit::executeOptionROTATE(context);
}

// The UPDATE row maps to the apply preset of the style command.
int CKyCommandDim::doDimStyleUpdate(CKyCommandContext* context) { return runStyle(context, CKyCommandDimStyle::kApply); }

int CKyCommandDim::doDimStyleVars(CKyCommandContext* context) {
  return runStyle(context, CKyCommandDimStyle::kVariables);
}

int CKyCommandDim::doDimVertical(CKyCommandContext* context) {
  return runOnce<CKyCommandDimVer>(context, [](CKyCommandDimVer& c) { c.setAskForText(true); });
}

// Other style rows fix an option in advance; this one passes kAsk instead.
int CKyCommandDim::doDimStyle(CKyCommandContext* context) { return runStyle(context, CKyCommandDimStyle::kAsk); }

int CKyCommandDim::doDimJog(CKyCommandContext* context) {
  return runOnce<CKyCommandDimJogged>(context, [](CKyCommandDimJogged& c) { c.m_askForText = true; });
}
