#pragma once
// The grammar the script fuzzer builds its inputs from: one row per command registered (the host's
// commands of kyshell and the module's), each with the answers its prompts take, and the inputs
// any prompt may get. A new command adds its row here; test_fuzz_grammar fails while a command
// registered on the command stack has none.
#include <string>
#include <vector>

struct KyFuzzRow {
  const char* command;              // the global name as registered, "_LINE"
  std::vector<const char*> inputs;  // keywords (whole and abbreviated), points, snaps, numbers, texts
};

// Every command's row, in no particular order.
const std::vector<KyFuzzRow>& kyFuzzGrammar();
// Answers for any prompt: Enter, cancel, the host's instruments, numbers out of range, snaps with
// nothing under them, relative and polar points that overflow, cursor moves.
const std::vector<const char*>& kyFuzzCommonInputs();
// What may come between two commands: undo in its forms, a cancel at the command prompt, variables.
const std::vector<const char*>& kyFuzzBetweenCommands();
// The row of a command by global name; null when it has none.
const KyFuzzRow* kyFuzzRow(const std::string& globalName);
