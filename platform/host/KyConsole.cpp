#include "KyConsole.h"
#include <QStringList>
#include <cstdio>

CKyConsole::CKyConsole() {
  m_sink = [](const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  };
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

void CKyConsole::PrintPrompt(const QString& prompt, const QString& answer) {
  QString p = prompt;
  while (p.startsWith(QLatin1Char('\n'))) p.remove(0, 1);
  while (p.endsWith(QLatin1Char(' '))) p.chop(1);
  if (!p.endsWith(QLatin1Char(':'))) p += QLatin1Char(':');
  PrintLine(answer.isEmpty() ? p : p + QLatin1Char(' ') + answer);
}

CKyConsole& KyConsole() {
  static CKyConsole console;
  return console;
}
