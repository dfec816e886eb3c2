/*
 * Feeds prompts with input lines and prints what the host has to say. Read takes the next line
 * from the script input, which turns to ReadTerminalLine once ReadFromTerminal has set it as the
 * reader. During a Read, m_asking carries the prompt down to that reader; m_typed carries back
 * that the line came from the keyboard, so that PrintEcho leaves out what the terminal already
 * shows.
 */
#include "KyConsole.h"
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

// Ctrl+C at the terminal cancels as Escape does; it does not end the program.
void onInterrupt(int) { g_interrupted = 1; }

const QString kInterrupt = QStringLiteral("^C");

}  // namespace

CKyConsole::CKyConsole() {
  m_sink = [](const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  };
}

void CKyConsole::ReadFromTerminal(std::FILE* in, std::FILE* out) {
  m_terminalIn = in;
  m_terminalOut = out;
  m_terminalEnded = false;
  // No SA_RESTART: the interrupt ends the read that waits for the line.
  struct sigaction action = {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  m_input.SetReader([this](QString& line) { return ReadTerminalLine(line); });
}

bool CKyConsole::Read(const QString& prompt, QString& line) {
  m_asking = prompt;
  // Cleared before each read: a mark left by a typed answer that was not echoed would swallow the
  // echo of a later script line.
  m_typed = false;
  const bool read = m_input.Next(line);
  m_asking.clear();
  return read;
}

// The terminal echoes what is typed and ends the line with its Enter; where no Enter comes (the
// input ends, or Ctrl+C) the line is ended here.
bool CKyConsole::ReadTerminalLine(QString& line) {
  while (!m_terminalEnded) {
    std::fputs((PromptText(m_asking) + QLatin1Char(' ')).toUtf8().constData(), m_terminalOut);
    std::fflush(m_terminalOut);
    std::string bytes;
    bool ended = false;
    for (int c; (c = std::fgetc(m_terminalIn)) != '\n';) {
      if (c != EOF) {
        bytes += static_cast<char>(c);
        continue;
      }
      // The interrupted read gives EOF just as the end of the input does; only the error flag with
      // EINTR and the handler's mark tell them apart. What was typed before Ctrl+C is dropped.
      if (std::ferror(m_terminalIn) && errno == EINTR && g_interrupted) {
        // The error flag stays set until it is cleared, and later reads would still look failed.
        std::clearerr(m_terminalIn);
        g_interrupted = 0;
        std::fputc('\n', m_terminalOut);
        line = kInterrupt;
        m_typed = true;
        return true;
      }
      ended = true;
      break;
    }
    if (ended) {
      std::fputc('\n', m_terminalOut);
      std::fflush(m_terminalOut);
      m_terminalEnded = true;
      // Text that the input's end cuts off before its Enter still counts as a line; the next call
      // then returns false.
      if (bytes.empty()) return false;
    }
    if (bytes.find('\0') != std::string::npos) {
      std::fputs("kyshell: a line that holds a NUL byte is no text; it was not read.\n", stderr);
      continue;
    }
    const QStringList lines = KyScript::splitScript(QByteArray(bytes.data(), static_cast<int>(bytes.size())));
    line = lines.isEmpty() ? QString() : lines.first();
    m_typed = true;
    return true;
  }
  return false;
}

void CKyConsole::PrintLine(const QString& line) {
  if (m_sink) m_sink(line);
}

void CKyConsole::PrintMessage(const QString& text) {
  QString t = text;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  while (t.startsWith(QLatin1Char('\n'))) t.remove(0, 1);
  while (t.endsWith(QLatin1Char('\n'))) t.chop(1);
  if (t.isEmpty()) return;
  for (const QString& line : t.split(QLatin1Char('\n'))) PrintLine(line);
}

QString CKyConsole::PromptText(const QString& prompt) {
  QString p = prompt;
  while (p.startsWith(QLatin1Char('\n'))) p.remove(0, 1);
  while (p.endsWith(QLatin1Char(' '))) p.chop(1);
  // For example, "\nSpecify point: " becomes "Specify point:" and "Radius" becomes "Radius:".
  if (!p.endsWith(QLatin1Char(':'))) p += QLatin1Char(':');
  return p;
}

void CKyConsole::PrintPrompt(const QString& prompt, const QString& answer) {
  const QString p = PromptText(prompt);
  PrintEcho(answer.isEmpty() ? p : p + QLatin1Char(' ') + answer);
}

void CKyConsole::PrintEcho(const QString& line) {
  if (m_typed) {
    // The mark is used up here, so one typed answer hides one echo at most.
    m_typed = false;
    return;
  }
  PrintLine(line);
}

CKyConsole& KyConsole() {
  static CKyConsole console;
  return console;
}
