#pragma once
// The host's command line: where prompts and messages are printed and where the script's lines come
// from.
#include "KyHostExport.h"
#include "KyScript.h"
#include <QString>
#include <functional>

class KYHOST_EXPORT CKyConsole {
public:
  CKyConsole();
  CKyScriptInput& Input() { return m_input; }
  // Where finished lines go; standard output by default.
  void SetSink(std::function<void(const QString&)> sink) { m_sink = std::move(sink); }
  void PrintLine(const QString& line);
  // A message: each line of the text on its own line; line breaks at the start or the end (the
  // module's "\nInvalid point input.") add no empty lines.
  void PrintMessage(const QString& text);
  // A prompt with the answer it got: "prompt: answer" (no second colon when the prompt has one).
  void PrintPrompt(const QString& prompt, const QString& answer);

private:
  CKyScriptInput m_input;
  std::function<void(const QString&)> m_sink;
};

// The console of the host process.
KYHOST_EXPORT CKyConsole& KyConsole();
