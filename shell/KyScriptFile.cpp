#include "KyScriptFile.h"
#include "KyScript.h"
#include <QFile>

bool kyReadScript(std::FILE* stream, QStringList& lines) {
  QFile file;
  if (!stream || !file.open(stream, QIODevice::ReadOnly)) return false;
  lines = KyScript::splitScript(file.readAll());
  return true;
}

bool kyReadScript(const QString& name, QStringList& lines) {
  if (name.isEmpty() || name == QLatin1String("-")) return kyReadScript(stdin, lines);
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return false;
  lines = KyScript::splitScript(file.readAll());
  return true;
}
