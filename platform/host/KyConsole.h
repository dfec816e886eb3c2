#pragma once
// The host's command line: where prompts and messages are printed and where the script's lines come
// from.
#include "KyHostExport.h"
#include "KyScript.h"
#include <QString>
#include <cstdio>
#include <functional>

class KYHOST_EXPORT CKyConsole {
public:
  CKyConsole();
  CKyScriptInput& Input() { return m_input; }
  // Where finished lines go; standard output by default.
  void SetSink(std::function<void(const QString&)> sink) { m_sink = std::move(sink); }
  // From here on the lines that the script does not hold are typed at a terminal: each is read
  // from `in` when a prompt needs it, after the prompt is shown on `out`, as a command line asks.
  void ReadFromTerminal(std::FILE* in, std::FILE* out);
  // The next input line, for the prompt that asks it.
  bool Read(const QString& prompt, QString& line);
  void PrintLine(const QString& line);
  // A message: each line of the text on its own line; line breaks at the start or the end (the
  // module's "\nInvalid point input.") add no empty lines.
  void PrintMessage(const QString& text);
  // A prompt with the answer it got: "prompt: answer" (no second colon when the prompt has one).
  void PrintPrompt(const QString& prompt, const QString& answer);
  // A line that repeats the answer just read: left out when that answer was typed at the
  // terminal, whose echo shows it already after its prompt.
  void PrintEcho(const QString& line);
  // The prompt as a prompt line shows it ("prompt:").
  static QString PromptText(const QString& prompt);

private:
  bool ReadTerminalLine(QString& line);

  CKyScriptInput m_input;
  std::function<void(const QString&)> m_sink;
  std::FILE* m_terminalIn = nullptr;
  std::FILE* m_terminalOut = nullptr;
  QString m_asking;           // the prompt of the running Read
  bool m_typed = false;  // the line Read last gave was typed at the terminal
  bool m_terminalEnded = false;
};

// The console of the host process.
KYHOST_EXPORT CKyConsole& KyConsole();
