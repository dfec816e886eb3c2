#pragma once
// The command prompt of a document: reads command names from the script and runs them from the
// command stack, starting an undo record before each one and clearing the pick-first selection after.
#include "CKyString.h"
#include "KyConsole.h"
#include "KyHostExport.h"
#include "Ed/EdCommand.h"
#include <functional>
#include <vector>

class CKyCommandContext;
class CKyDocument;

class KYHOST_EXPORT CKyCommandLine {
public:
  // A command run from the command prompt and the result code it returned.
  struct CommandRun {
    CKyString name;  // the command's global name
    int result;
  };
  // Where a name that is on no command stack is looked up next: the commands a module builds but
  // does not put on the stack. Null answers "no such command".
  using OffStackLookup = std::function<OdEdCommandPtr(const CKyString& globalName)>;

  CKyCommandLine(CKyDocument* document, CKyConsole* console);
  ~CKyCommandLine();
  CKyCommandLine(const CKyCommandLine&) = delete;
  CKyCommandLine& operator=(const CKyCommandLine&) = delete;

  // Runs the script's lines at the command prompt until the script ends; returns the result of the
  // last command run (0 when none ran).
  int Run();
  // One command line as typed at the command prompt; words after the command's name answer its
  // first prompts.
  int RunFromCommandLine(const CKyString& name);
  // RunCommandString: the first word names the command, the other words answer its prompts.
  int RunNested(const CKyString& text);
  int LastResult() const { return m_lastResult; }
  // The last command run ended as a command ends normally: with its value (5100), with nothing to
  // do (5000), or by Enter at its last prompt (-5005 with an empty keyword: the smart, baseline
  // and other repeating commands end so). True while none has run.
  bool LastEndedNormally() const { return m_lastNormal; }
  // The commands run from the command prompt so far, in order (not the nested ones they ran).
  const std::vector<CommandRun>& CommandRuns() const { return m_runs; }
  CKyCommandContext* GetContext() const { return m_context.get(); }
  CKyDocument* GetDocument() const { return m_document; }

  // The command of a name typed with or without its leading underscore; null when there is none.
  static OdEdCommandPtr Lookup(const CKyString& name);
  static void SetOffStackLookup(OffStackLookup lookup);
  // False for U and UNDO and for commands flagged kNoUndoMarker: they start no undo record.
  static bool StartsUndoRecord(OdEdCommand* command);
  // Called with each command line typed at the command prompt, before it runs (kyshell's undo check).
  using BeforeCommand = std::function<void(const CKyString& typed)>;
  void SetBeforeCommand(BeforeCommand hook) { m_beforeCommand = std::move(hook); }

private:
  int Execute(OdEdCommand* command);
  // A "!" line at the command prompt.
  void Instrument(const QString& typed);

  CKyDocument* m_document;
  CKyConsole* m_console;
  OdSmartPtr<CKyCommandContext> m_context;
  int m_lastResult = 0;
  bool m_lastNormal = true;
  std::vector<CommandRun> m_runs;
  BeforeCommand m_beforeCommand;
};
