#pragma once
// How typed text chooses a keyword, and how keywords appear in a prompt.
#include "KyKeywordArray.h"

namespace KyKeywords {

// The capital letters of a display form, in order ("No annotation" -> "N", "NOne" -> "NO").
KYHOST_EXPORT CKyString abbreviation(const CKyString& display);

// The keyword that typed text chooses, or -1. The text is compared without regard to case with the
// display form, its abbreviation, the global form and each comma-separated part of both forms; the
// first pair in list order that matches wins. A pair whose global form does not begin with an
// underscore is never chosen by typed text.
KYHOST_EXPORT int match(const CKyKeywordArray& keywords, const CKyString& typed);

// The global form as a prompt reports it: cut at the first blank or comma ("_No leader" -> "_No").
KYHOST_EXPORT CKyString reported(const CKyString& global);

// "[Angle/Text]" from the display forms, empty for no keywords.
KYHOST_EXPORT CKyString bracketList(const CKyKeywordArray& keywords);

}  // namespace KyKeywords
