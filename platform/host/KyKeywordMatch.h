#pragma once
// How typed text chooses a keyword, and how keywords appear in a prompt.
#include "KyKeywordArray.h"

namespace KyKeywords {

// The capital letters of a display form, in order ("No annotation" -> "N", "NOne" -> "NO").
KYHOST_EXPORT CKyString abbreviation(const CKyString& display);

// The keyword that typed text chooses, or -1, as CAD command lines choose them, without regard to
// case: first by a whole form (the display form, its capitals, the global form, each comma-separated
// part of both forms, a global form's capitals after its underscore), then by the first word of
// either form or a beginning of it at least as long as the capitals, with or without a leading
// underscore. Within each, the first pair in list order wins. A pair whose global form does not
// begin with an underscore is never chosen by typed text.
KYHOST_EXPORT int match(const CKyKeywordArray& keywords, const CKyString& typed);

// The global form as a prompt reports it: cut at the first blank or comma ("_No leader" -> "_No").
KYHOST_EXPORT CKyString reported(const CKyString& global);

// "[Angle/Text]" from the display forms, empty for no keywords.
KYHOST_EXPORT CKyString bracketList(const CKyKeywordArray& keywords);

}  // namespace KyKeywords
