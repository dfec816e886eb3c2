#pragma once
// The wild-card match of a name against a pattern, letter case aside, as selection filters use it.
#include "KyHostExport.h"
#include "OdString.h"

KYHOST_EXPORT bool odutWcMatchNoCase(const OdString& name, const OdString& pattern);
