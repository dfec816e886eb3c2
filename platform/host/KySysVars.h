#pragma once
// Variables by name, as SETVAR and the command prompt see them: the host settings, the host's
// DIMLAYER, and every header and dimension variable of the drawing.
#include "CKyString.h"
#include "KyHostExport.h"

class CKyDocument;
class CKyUserIO;

namespace KySysVars {

KYHOST_EXPORT bool Exists(CKyDocument* document, const CKyString& name);
// The current value as text (angles in degrees, records by name, points "x,y,z").
KYHOST_EXPORT CKyString ValueText(CKyDocument* document, const CKyString& name);
// Sets the variable from typed text; false with the reason in error.
KYHOST_EXPORT bool SetFromText(CKyDocument* document, const CKyString& name, const CKyString& text, CKyString& error);
// "Enter new value for NAME <current>": asks and sets, through io (the document's own by default);
// a value the variable refuses is reported and asked again. The prompt's result code
// (kResultKeyword for Enter, which keeps the value).
KYHOST_EXPORT int Prompt(CKyDocument* document, const CKyString& name, CKyUserIO* io = nullptr);

}  // namespace KySysVars
