#pragma once
// Arrowheads by name: the built-in arrow blocks ("_OBLIQUE" …, made on first use) and user blocks.
#include "DbDatabase.h"
#include "OdString.h"

namespace OdDmUtil {
// The arrow's name: its block's name without a leading underscore, upper case for a built-in
// arrow ("OBLIQUE"); empty for the null id (closed filled) and for an id that does not open.
ODA_EXPORT OdString arrowName(const OdDbObjectId& arrowId);
// The name (with or without the underscore, letter case aside) is a built-in arrow's; the empty
// name is closed filled, built in too.
ODA_EXPORT bool isBuiltInArrow(const OdString& name);
// The block of the arrow of that name in the drawing: a built-in arrow's block ("_OBLIQUE"), made
// when the drawing has none, or a block of that name; null for closed filled and for an unknown
// name that names no block.
ODA_EXPORT OdDbObjectId getArrowId(const OdString& name, OdDbDatabase* db);
}  // namespace OdDmUtil
