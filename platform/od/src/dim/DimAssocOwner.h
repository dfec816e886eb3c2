#pragma once
// The side of the association records that the objects they belong to call.
#include "DbEntity.h"
#include "Ge/GeMatrix3d.h"

// Tells the association records of owner (a dimension, leader or multileader of the drawing, open
// for write, just transformed by xform) which of their points went with it: those whose geometry is
// in the drawing's transformation set keep their references, the others lose them.
void odDbDimAssocOwnerTransformed(OdDbEntity* owner, const OdGeMatrix3d& xform);
