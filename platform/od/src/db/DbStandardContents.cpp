#include "DbStandardContents.h"

void odDbInitStandardContents(OdDbDatabase* /*db*/) {}
