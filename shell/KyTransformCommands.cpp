// ROTATE, SCALE and MIRROR: the selected objects transformed about a base point, or copies of them.
#include "KyShellCommand.h"
#include "DbBlockTableRecord.h"
#include "Ge/GePlane.h"
#include "DbIdMapping.h"
#include "KySelectionSet.h"
#include <memory>

namespace {

// Copies of the objects, made together so that a copied dimension is tied to the copied geometry;
// the copies are what gets transformed.
OdDbObjectIdArray copiesOf(CKyDatabase* db, const OdDbObjectIdArray& ids) {
  OdSmartPtr<OdDbIdMapping> map(new OdDbIdMapping());
  // The clones are added to the active block, so a copy lands in the current space whatever block
  // its source is in.
  db->deepCloneObjects(ids, db->GetActiveBlockId(), *map);
  OdDbObjectIdArray copies;
  // Only the copies of the selected objects are returned, in selection order. The map can also
  // hold pairs for objects they own, and those must not be transformed a second time on their own.
  for (const OdDbObjectId& id : ids) {
    OdDbIdPair pair(id);
    if (map->compute(pair) && !pair.value().isNull()) copies.append(pair.value());
  }
  return copies;
}

// How many of the entities cannot take the matrix, each tried on a copy of its own.
int refusing(const OdDbObjectIdArray& ids, const OdGeMatrix3d& xform) {
  int count = 0;
  for (const OdDbObjectId& id : ids) {
    // The source is opened for reading only. The matrix goes to a clone that is never added to a
    // database and is dropped at the end of each pass, so the trial leaves the drawing untouched.
    OdDbEntityPtr entity = odOpen<OdDbEntity>(id);
    // An id that does not open as an entity is not counted as a refusal; kyTransformObjects passes
    // over it in the same way.
    if (entity.isNull()) continue;
    OdDbEntityPtr trial = OdDbEntity::cast(entity->clone().get());
    if (trial.isNull() || trial->transformBy(xform) != eOk) ++count;
  }
  return count;
}

// Base point, then the command's value; "Copy" at the value prompt keeps the source.
struct EditStart {
  OdDbObjectIdArray ids;
  OdGePoint3d base;
  bool copy = false;
};

// Fills s.ids and then s.base. Both can be relied on only when the result is kResultNormal; the
// callers return any other result as it is.
int start(KyCommandEnv& e, CKyCommandContext* ctx, EditStart& s) {
  int rc = kySelectObjects(e, ctx, s.ids);
  if (rc != kResultNormal) return rc;
  return e.io->GetPoint(kyPrompt(e.io, "Specify base point"), nullptr, nullptr, s.base);
}

// The unit normal of the UCS plane: X axis (1,0,0) and Y axis (0,1,0) give (0,0,1).
OdGeVector3d ucsZ(CKyDatabase* db) { return db->getUCSXDIR().crossProduct(db->getUCSYDIR()).normal(); }

int cmdRotate(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  EditStart s;
  int rc = start(e, ctx, s);
  if (rc != kResultNormal) return rc;
  double angle = 0.0;
  // The Copy keyword only sets the flag and asks again, so the loop ends with an angle or with a
  // result that ends the command.
  for (;;) {
    kySetKeywords(e.io, {"_Copy", "Copy"});
    rc = e.io->GetAngle(kyPrompt(e.io, "Specify rotation angle"), nullptr, &s.base, angle);
    // Cleared before the result is looked at, so that no way out of the loop leaves Copy active
    // for a later prompt.
    kySetKeywords(e.io, {});
    if (rc == kResultKeyword && kyIsKeyword(e.io, "_Copy")) {
      s.copy = true;
      e.io->ShowMessage(CKyString(kyTr("Rotating a copy of the selected objects.")));
      continue;
    }
    if (rc != kResultNormal) return rc;
    break;
  }
  return kyTransformObjects(e, s.ids, OdGeMatrix3d::rotation(angle, ucsZ(e.db), s.base), s.copy);
}

int cmdScale(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  EditStart s;
  int rc = start(e, ctx, s);
  if (rc != kResultNormal) return rc;
  double factor = 1.0;
  for (;;) {
    kySetKeywords(e.io, {"_Copy", "Copy"});
    rc = e.io->GetDistance(kyPrompt(e.io, "Specify scale factor"), nullptr, &s.base, factor);
    kySetKeywords(e.io, {});
    if (rc == kResultKeyword && kyIsKeyword(e.io, "_Copy")) {
      s.copy = true;
      e.io->ShowMessage(CKyString(kyTr("Scaling a copy of the selected objects.")));
      continue;
    }
    if (rc != kResultNormal) return rc;
    // Zero would collapse the objects into the base point, so only a positive factor leaves the
    // loop. A Copy chosen earlier stays in force when the prompt is repeated.
    if (factor > 0.0) break;
    e.io->ShowMessage(CKyString(kyTr("The scale factor must be positive.")));
  }
  return kyTransformObjects(e, s.ids, OdGeMatrix3d::scaling(factor, s.base), s.copy);
}

int cmdMirror(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  OdDbObjectIdArray ids;
  int rc = kySelectObjects(e, ctx, ids);
  if (rc != kResultNormal) return rc;
  OdGePoint3d a, b;
  rc = e.io->GetPoint(kyPrompt(e.io, "Specify first point of mirror line"), nullptr, nullptr, a);
  if (rc != kResultNormal) return rc;
  for (;;) {
    rc = e.io->GetPoint(kyPrompt(e.io, "Specify second point of mirror line"), nullptr, &a, b);
    if (rc != kResultNormal) return rc;
    // Two equal points give no direction for the line, so only the second one is asked again.
    if (!a.isEqualTo(b)) break;
    e.io->ShowMessage(CKyString(kyTr("The mirror line needs two different points.")));
  }
  kySetKeywords(e.io, {"_Yes", "Yes", "_No", "No"});
  CKyString erase;
  rc = e.io->GetKeyword(e.io->BuildPromptKeyword(CKyString(kyTr("Erase source objects")), CKyString(kyTr("No"))),
                        CKyString("_No"), erase);
  kySetKeywords(e.io, {});
  if (rc != kResultNormal) return rc;
  // The mirror plane holds the line and the UCS Z axis.
  const OdGeVector3d normal = (b - a).crossProduct(ucsZ(e.db));
  // Different points can still lie along the UCS Z axis, where the cross product is zero and has
  // no direction to normalise. A line from (0,0,0) to (0,10,0) with Z (0,0,1) gives (10,0,0), the
  // plane that flips X.
  if (normal.isZeroLength()) {
    e.io->ShowMessage(CKyString(kyTr("The mirror line must not run along the Z axis.")));
    return kResultError;
  }
  // The last argument is the copy flag, so every answer but _Yes keeps the source objects and
  // mirrors copies.
  return kyTransformObjects(e, ids, OdGeMatrix3d::mirroring(OdGePlane(a, normal.normal())),
                            !erase.equalNoCase(CKyString("_Yes")));
}

}  // namespace

// Tries the matrix on all objects first, then makes the copies if asked, then transforms. The
// trial has to come before copiesOf: a refusal then returns with no copies left in the drawing and
// no object moved while others stayed.
int kyTransformObjects(KyCommandEnv& e, const OdDbObjectIdArray& ids, const OdGeMatrix3d& xform, bool copy) {
  if (const int refused = refusing(ids, xform)) {
    e.io->ShowMessage(
        CKyString(kyTr("%1 of the selected objects cannot take this transformation; nothing was changed.").arg(refused)));
    return kResultError;
  }
  const OdDbObjectIdArray targets = copy ? copiesOf(e.db, ids) : ids;
  // The scope below takes its database from the first target, so an empty list has to end here;
  // that counts as a normal end.
  if (targets.isEmpty()) return kResultNormal;
  // The scope must be open before the first transformBy and stay open past the last one. It is a
  // local of the function, so it closes on return, after the loop has released each entity.
  OdDbTransformationScope scope(targets.first().database(), targets, xform);
  for (const OdDbObjectId& id : targets) {
    OdDbEntityPtr entity = odOpen<OdDbEntity>(id, OdDb::kForWrite);
    if (!entity.isNull()) entity->transformBy(xform);
  }
  return kResultNormal;
}

std::vector<OdSmartPtr<CKyShellCommand>> kyTransformCommands() {
  return {
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("ROTATE", cmdRotate)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("SCALE", cmdScale)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("MIRROR", cmdMirror)),
  };
}
