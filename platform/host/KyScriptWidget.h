#pragma once
// "!widget accept", "!widget refuse" and "!widget none", at any prompt: the host's smart-dimension
// widget for the rest of the script, one that accepts the preview as it stands, one that refuses
// it, or none at all (the host's default). A script reaches so the paths a widget opens, such as
// Enter placing a smart dimension's preview.
#include "KyHostExport.h"
#include <QString>

namespace KyScriptWidget {

// Installs the widget the answer names; the line to print, a refusal for any other answer.
KYHOST_EXPORT QString Set(const QString& answer);

}  // namespace KyScriptWidget
