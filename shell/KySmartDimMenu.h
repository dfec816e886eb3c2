#pragma once
// kyshell as the owner of the smart dimension's context menu: it registers the context the module
// makes and, before each right click, sets what the menu shows from the waiting prompt's keywords.
class CKyUIContext;
class CKyKeywordArray;

// Registers the context under "_SMARTDIMENSION"; the registry owns it from then on.
void kyRegisterSmartDimMenu(CKyUIContext* context);
// The menu for a prompt offering these keywords: the display kinds when any kind keyword is
// offered (three for a circle, five for an arc, the kind not offered marked), else Lock or
// Unlock when offered, else no menu.
void kyPrepareSmartDimMenu(CKyUIContext* context, const CKyKeywordArray& keywords);
