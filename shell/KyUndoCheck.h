#pragma once
// The undo round trip of `kyshell --undo-check`: every command the script runs from the command
// prompt is also run in a forked copy of the session, followed by _U, and the drawing's dump after
// it must equal the dump before the command. The script itself runs on as usual.
#include "KyCommandLine.h"
#include <QString>

class CKyUndoCheck {
public:
  explicit CKyUndoCheck(CKyCommandLine* commandLine);
  // Installed as the command line's hook before each command typed at the command prompt.
  void BeforeCommand(const CKyString& typed);
  // "undo check: N commands, M skipped, K failed" and one line per failure, on standard error for
  // failures; true when none failed.
  bool Report() const;

private:
  // U and UNDO are what is checked with; commands that start no undo record (DUMP, REFRESH) and
  // names that are no command nor variable cannot be undone by design.
  bool Skipped(const CKyString& typed) const;

  CKyCommandLine* m_commandLine;
  int m_checked = 0;
  int m_skipped = 0;
  int m_failed = 0;
};
