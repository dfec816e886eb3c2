#pragma once
// The drawing kept under a name by "!keep NAME" and compared by "!same NAME", at any prompt: what a
// script uses to show that an undo brought a drawing back exactly. The text compared is what the
// shell's dumper makes of the drawing (kyshell: its JSON dump without the list of commands run).
#include "KyHostExport.h"
#include <QString>
#include <functional>

class CKyDatabase;

namespace KySnapshots {

using Dumper = std::function<QString(CKyDatabase*)>;
// Without a dumper both instruments are refused.
KYHOST_EXPORT void SetDumper(Dumper dumper);
// The line to print for "!keep name" / "!same name" on the drawing.
KYHOST_EXPORT QString Keep(CKyDatabase* db, const QString& name);
KYHOST_EXPORT QString Same(CKyDatabase* db, const QString& name);
// Forgets every kept drawing.
KYHOST_EXPORT void Clear();

}  // namespace KySnapshots
