/*
 * Reads a whole script into memory and splits it into lines, from a named file or a C stream. Both
 * ways in end in the same check, which refuses the entire input before splitting it.
 */
#include "KyScriptFile.h"
#include "KyScript.h"
#include <QFile>

namespace {

bool readBytes(const QByteArray& bytes, const QString& name, QStringList& lines, QString& why) {
  const int nul = bytes.indexOf('\0');
  if (nul >= 0) {
    why = QStringLiteral("%1: line %2 holds a NUL byte; a script is text, so none of it was run.")
              .arg(name)
              .arg(bytes.left(nul).count('\n') + 1);
    return false;
  }
  lines = KyScript::splitScript(bytes);
  return true;
}

const QString kStandardInput = QStringLiteral("standard input");

}  // namespace

bool kyReadScript(std::FILE* stream, QStringList& lines, QString& why) {
  QFile file;
  if (!stream || !file.open(stream, QIODevice::ReadOnly)) {
    why = QStringLiteral("cannot read %1").arg(kStandardInput);
    return false;
  }
  return readBytes(file.readAll(), kStandardInput, lines, why);
}

bool kyReadScript(const QString& name, QStringList& lines, QString& why) {
  // Standard input takes the stream overload, so "-" can't name a file here.
  if (name.isEmpty() || name == QLatin1String("-")) return kyReadScript(stdin, lines, why);
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) {
    why = QStringLiteral("cannot read %1").arg(name);
    return false;
  }
  return readBytes(file.readAll(), name, lines, why);
}
