#pragma once
// Reading a command script: from a named file or standard input, as bytes decoded as UTF-8, so
// that neither a byte-order mark nor the kind of stream changes what the script says.
#include <QString>
#include <QStringList>
#include <cstdio>

// name empty or "-": standard input. False, with why it is refused, when the file cannot be opened
// or holds a NUL byte: a script is text, and nothing is run of one that is not.
bool kyReadScript(const QString& name, QStringList& lines, QString& why);
bool kyReadScript(std::FILE* stream, QStringList& lines, QString& why);
