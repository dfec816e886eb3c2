// BLOCK, INSERT, XREF, LAYER, UCS, ERASE, MOVE and SELECT.
#include "KyMLeaderServices.h"
#include "KyShellCommand.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbDimStyleTable.h"
#include "DbDimStyleTableRecord.h"
#include "DbIdMapping.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "KyNoteEditor.h"
#include "KySelectionSet.h"
#include "KyUserIO.h"
#include <cmath>
#include <memory>

namespace {

// A name typed at a string prompt; kResultKeyword (Enter) and cancel are passed on.
int askName(KyCommandEnv& e, const char* message, CKyString& name) {
  // Clears the keywords of an earlier prompt, so that a name spelled like one of them is taken as
  // a name.
  kySetKeywords(e.io, {});
  int rc = e.io->GetString(1, kyPrompt(e.io, message), CKyString(), name);
  name.trim();
  return rc;
}

// Asks for everything before it makes anything, so a cancel at any prompt leaves the drawing
// unchanged. The selected objects end up in the definition alone: no reference is put in their
// place, which takes an INSERT.
int cmdBlock(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  CKyString name;
  int rc = askName(e, "Enter block name", name);
  if (rc != kResultNormal) return rc;
  OdSmartPtr<OdDbBlockTable> blocks = odOpen<OdDbBlockTable>(e.db->getBlockTableId(), OdDb::kForWrite);
  // An existing block is refused and not redefined, since references to it would change with it.
  if (!CKyUtils::IsValidBlockName(name) || blocks->has(name.toOdString())) {
    e.io->ShowMessage(CKyString(kyTr("Invalid or existing block name \"%1\".").arg(name.qstring())));
    return kResultError;
  }
  OdGePoint3d base;
  rc = e.io->GetPoint(kyPrompt(e.io, "Specify insertion base point"), nullptr, nullptr, base);
  if (rc != kResultNormal) return rc;
  OdDbObjectIdArray ids;
  rc = kySelectObjects(e, ctx, ids);
  if (rc != kResultNormal) return rc;
  OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::createObject();
  block->setName(name.toOdString());
  // The origin is the point of the block that lands on the insertion point. With base (2,3), an
  // object at (5,3) inserted at (10,10) unscaled and unrotated comes out at (13,10).
  block->setOrigin(base);
  // The record must be in the table before the cloning, because its id is the owner the copies are
  // given.
  OdDbObjectId blockId = blocks->add(block.get());
  OdSmartPtr<OdDbIdMapping> map(new OdDbIdMapping());
  e.db->deepCloneObjects(ids, blockId, *map);
  // The originals go after the copies are made; erasing them first would leave nothing to clone.
  // An id that does not open is skipped.
  for (const OdDbObjectId& id : ids)
    if (OdDbObjectPtr obj = id.openObject(OdDb::kForWrite)) obj->erase();
  e.io->ShowMessage(CKyString(kyTr("Block \"%1\" defined with %2 objects.").arg(name.qstring()).arg(ids.size())));
  return kResultNormal;
}

// A scale factor (Enter keeps the one shown): any non-zero number, negative to mirror.
int askScale(KyCommandEnv& e, const char* message, double& factor) {
  // Repeats until the number is usable. Zero is refused and asked for again, while -1 passes. Any
  // result but kResultNormal goes back at once with factor untouched, which is how Enter keeps the
  // value shown.
  for (;;) {
    double value = factor;
    int rc = e.io->GetReal(e.io->BuildPromptReal(CKyString(kyTr(message)), &factor), &factor, value);
    if (rc != kResultNormal) return rc;
    if (std::fabs(value) >= 1e-9 && std::fabs(value) <= 1e9) {
      factor = value;
      return rc;
    }
    e.io->ShowMessage(CKyString(kyTr("The scale factor must be between 1e-9 and 1e9 in size.")));
  }
}

// Asks for name, point, scale and rotation first, then builds the reference and fills in its
// attributes. Enter is accepted at the scale and rotation prompts, so there only a cancel ends the
// command.
int cmdInsert(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  CKyString name;
  int rc = askName(e, "Enter block name", name);
  if (rc != kResultNormal) return rc;
  OdSmartPtr<OdDbBlockTable> blocks = odOpen<OdDbBlockTable>(e.db->getBlockTableId());
  OdDbObjectId blockId = blocks->getAt(name.toOdString());
  if (blockId.isNull()) {
    e.io->ShowMessage(CKyString(kyTr("Block \"%1\" not found.").arg(name.qstring())));
    return kResultError;
  }
  OdGePoint3d at;
  rc = e.io->GetPoint(kyPrompt(e.io, "Specify insertion point"), nullptr, nullptr, at);
  if (rc != kResultNormal) return rc;
  // These are the values that Enter leaves in place: full size and no rotation.
  double sx = 1.0, sy = 1.0, sz = 1.0, rotation = 0.0, zero = 0.0;
  kySetKeywords(e.io, {"_XY", "XY"});
  rc = askScale(e, "Specify scale factor", sx);
  kySetKeywords(e.io, {});
  // kResultKeyword comes back for Enter as well as for a typed keyword, so the keyword itself has
  // to be checked. Enter falls to the else branch and scales uniformly by 1.
  if (rc == kResultKeyword && kyIsKeyword(e.io, "_XY")) {
    sx = 1.0;
    rc = askScale(e, "Specify X scale factor", sx);
    if (rc == kResultCancel) return rc;
    // X is offered as the default for Y: answering 2 and then Enter gives factors (2, 2, 1),
    // whereas a uniform 2 gives (2, 2, 2).
    sy = sx;
    rc = askScale(e, "Specify Y scale factor", sy);
  } else {
    sy = sz = sx;
  }
  // Catches a cancel from the uniform prompt and from the Y prompt alike; nothing has been made
  // yet.
  if (rc == kResultCancel) return rc;
  rc = e.io->GetOrientation(e.io->BuildPromptAngle(CKyString(kyTr("Specify rotation angle")), &zero), nullptr, &at,
                            rotation);
  if (rc == kResultCancel) return rc;
  OdSmartPtr<OdDbBlockReference> ref = kyNew<OdDbBlockReference>(e.db);
  ref->setBlockTableRecord(blockId);
  const KyUcsPlane plane(e.db);
  // The reference lies in the plane of the current UCS, and the typed rotation is converted by the
  // same plane so that the two agree.
  ref->setNormal(plane.normal);
  ref->setPosition(at);
  // One factor scales uniformly; separate X and Y factors leave Z at 1 (a negative one mirrors).
  ref->setScaleFactors(OdGeScale3d(sx, sy, sz));
  ref->setRotation(plane.angle(rotation));
  // The reference joins the drawing before its attribute values are asked for, which is why a
  // cancel there has to erase it.
  kyAppend(e.db, ref.get());
  // The values of the block's attributes; a cancel takes the reference out again.
  AppendAttributesToBlockRef(ref.get(), blockId);
  rc = AttDefHandling(ref, e.io, false, true, ctx);
  if (rc == kResultCancel) {
    ref->erase();
    return rc;
  }
  return kResultNormal;
}

// XREF name: attaches the drawing "name.dwg" as an external reference at a point. The referenced
// drawing is not read: its block is empty, and its dimension styles are the standard one, brought in
// as "name|Standard" like the records of a resolved external reference.
int cmdXref(CKyCommandContext* ctx) {
  // For the name "plan" this makes the block "plan" with path "plan.dwg", the dimension style
  // "plan|Standard" and one reference to the block.
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  CKyString name;
  int rc = askName(e, "Enter name of the external reference", name);
  if (rc != kResultNormal) return rc;
  OdSmartPtr<OdDbBlockTable> blocks = odOpen<OdDbBlockTable>(e.db->getBlockTableId(), OdDb::kForWrite);
  // The bar separates a reference's name from the names of its records, as in "name|Standard", so
  // it cannot be part of the name itself.
  if (!CKyUtils::IsValidBlockName(name) || name.qstring().contains(QLatin1Char('|')) || blocks->has(name.toOdString())) {
    e.io->ShowMessage(CKyString(kyTr("Invalid or existing block name \"%1\".").arg(name.qstring())));
    return kResultError;
  }
  OdGePoint3d at;
  rc = e.io->GetPoint(e.io->BuildPromptPoint(CKyString(kyTr("Specify insertion point")), &at), &at, nullptr, at);
  // Enter arrives as kResultKeyword and accepts the point shown in the prompt, so it must not end
  // the command like the other results.
  if (rc == kResultCancel || (rc != kResultNormal && rc != kResultKeyword)) return rc;
  OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::createObject();
  block->setName(name.toOdString());
  block->setPathName(name.toOdString() + L".dwg");
  const OdDbObjectId blockId = blocks->add(block.get());
  // Lets go of the block table that was open for writing, now that the record is in it.
  blocks.release();
  OdSmartPtr<OdDbDimStyleTable> styles = odOpen<OdDbDimStyleTable>(e.db->getDimStyleTableId(), OdDb::kForWrite);
  OdSmartPtr<OdDbDimStyleTableRecord> standard = odOpen<OdDbDimStyleTableRecord>(e.db->getDimStyleStandardId());
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
  // The copy comes before setName, so that the standard style's own name does not end up on the
  // new one. Without a standard style the new record keeps its initial values.
  if (!standard.isNull()) style->copyFrom(standard.get());
  style->setName(name.toOdString() + L"|Standard");
  styles->add(style.get());
  OdSmartPtr<OdDbBlockReference> ref = kyNew<OdDbBlockReference>(e.db);
  ref->setBlockTableRecord(blockId);
  const KyUcsPlane plane(e.db);
  ref->setNormal(plane.normal);
  ref->setPosition(at);
  kyAppend(e.db, ref.get());
  e.io->ShowMessage(CKyString(kyTr("External reference \"%1\" attached.").arg(name.qstring())));
  return kResultNormal;
}

// Goes on asking for options until Enter at either prompt, which counts as a normal end; a cancel
// is passed on as it is. Layers made in earlier rounds stay.
int cmdLayer(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  for (;;) {
    kySetKeywords(e.io, {"_Make", "Make", "_New", "New", "_Set", "Set"});
    CKyString option;
    int rc = e.io->GetKeyword(kyPrompt(e.io, "Enter an option"), CKyString(), option);
    if (rc != kResultNormal) return rc == kResultKeyword ? kResultNormal : rc;
    CKyString name;
    rc = askName(e, "Enter layer name", name);
    if (rc != kResultNormal) return rc == kResultKeyword ? kResultNormal : rc;
    OdSmartPtr<OdDbLayerTable> layers = odOpen<OdDbLayerTable>(e.db->getLayerTableId(), OdDb::kForWrite);
    OdDbObjectId id = layers->getAt(name.toOdString());
    // Make creates a missing layer and makes it current, New creates it without making it current,
    // and Set takes an existing one. New with a name already in use changes nothing.
    bool set = option.equalNoCase(CKyString("_Set")) || option.equalNoCase(CKyString("_Make"));
    if (id.isNull() && !option.equalNoCase(CKyString("_Set"))) {
      OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::createObject();
      layer->setName(name.toOdString());
      id = layers->add(layer.get());
    }
    // Set found no layer of that name; the command reports it and asks for an option again.
    if (id.isNull()) {
      e.io->ShowMessage(CKyString(kyTr("Layer \"%1\" not found.").arg(name.qstring())));
      continue;
    }
    if (set) e.db->setCLAYER(id);
  }
}

// Saves the current UCS before replacing it, so that the Previous option can return to it. Lengths
// are evened out here, but callers must pass x and y at right angles and neither of them zero.
void setUcs(CKyDatabase* db, const OdGePoint3d& origin, const OdGeVector3d& x, const OdGeVector3d& y) {
  db->PushPreviousUcs();
  db->setUCS(origin, x.normal(), y.normal());
}

// The current UCS turned about one of its own axes.
int ucsAboutAxis(KyCommandEnv& e, int axis) {
  static const char* const kPrompts[3] = {"Specify rotation angle about X axis", "Specify rotation angle about Y axis",
                                          "Specify rotation angle about Z axis"};
  // The default is a quarter turn in radians, which Enter accepts.
  double angle = 3.14159265358979323846 / 2.0;
  int rc = e.io->GetAngle(e.io->BuildPromptAngle(CKyString(kyTr(kPrompts[axis])), &angle), nullptr, nullptr, angle);
  if (rc == kResultCancel || (rc != kResultNormal && rc != kResultKeyword)) return rc;
  // Z is not stored with the UCS but follows from X and Y by the right-hand rule.
  const OdGeVector3d x = e.db->getUCSXDIR(), y = e.db->getUCSYDIR(), z = x.crossProduct(y);
  const OdGeVector3d about = axis == 0 ? x : axis == 1 ? y : z;
  // rotateBy changes the vector it is called on, so copies are turned. From the world UCS, 90
  // degrees about Z takes X to (0,1,0) and Y to (-1,0,0); the origin stays.
  setUcs(e.db, e.db->getUCSORG(), OdGeVector3d(x).rotateBy(angle, about), OdGeVector3d(y).rotateBy(angle, about));
  return kResultNormal;
}

// Origin, a point on the positive X axis and a point on the positive-Y side of the XY plane.
int ucsThreePoint(KyCommandEnv& e) {
  // The present origin is the default of the first prompt, so Enter there keeps it; the other two
  // points have no default.
  const OdGePoint3d now = e.db->getUCSORG();
  OdGePoint3d origin = now, onX, onXY;
  int rc = e.io->GetPoint(e.io->BuildPromptPoint(CKyString(kyTr("Specify new origin point")), &now), &now, nullptr,
                          origin);
  if (rc == kResultCancel || (rc != kResultNormal && rc != kResultKeyword)) return rc;
  rc = e.io->GetPoint(kyPrompt(e.io, "Specify point on positive portion of X-axis"), nullptr, &origin, onX);
  if (rc != kResultNormal) return rc;
  rc = e.io->GetPoint(kyPrompt(e.io, "Specify point on positive-Y portion of the UCS XY plane"), nullptr, &origin, onXY);
  if (rc != kResultNormal) return rc;
  const OdGeVector3d x = onX - origin;
  // The cross product has no length when the points coincide or lie on one line, and then no plane
  // can be found from them.
  const OdGeVector3d z = x.crossProduct(onXY - origin);
  if (x.isZeroLength() || z.isZeroLength()) {
    e.io->ShowMessage(CKyString(kyTr("The three points do not define a plane.")));
    return kResultError;
  }
  // The third point need not lie on the Y axis, so Y is worked out at right angles to X. With
  // origin (0,0,0) and points (2,0,0) and (1,3,0), z is (0,0,6) and y is (0,12,0), which setUcs
  // shortens to (0,1,0).
  setUcs(e.db, origin, x, z.crossProduct(x));
  return kResultNormal;
}

// A point given at the first prompt moves the origin and keeps the axes, the same as the Origin
// option. The options that set a UCS go through setUcs, so each can be undone with Previous.
int cmdUcs(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  kySetKeywords(e.io, {"_3point", "3point", "_Origin", "Origin", "_World", "World", "_X", "X", "_Y", "Y", "_Z", "Z",
                       "_Previous", "Previous"});
  OdGePoint3d origin;
  int rc = e.io->GetPoint(kyPrompt(e.io, "Specify origin of UCS"), nullptr, nullptr, origin);
  kySetKeywords(e.io, {});
  if (rc == kResultNormal) {
    setUcs(e.db, origin, e.db->getUCSXDIR(), e.db->getUCSYDIR());
  } else if (rc == kResultKeyword && kyIsKeyword(e.io, "_Origin")) {
    rc = e.io->GetPoint(kyPrompt(e.io, "Specify new origin point"), nullptr, nullptr, origin);
    if (rc != kResultNormal) return rc;
    setUcs(e.db, origin, e.db->getUCSXDIR(), e.db->getUCSYDIR());
  } else if (rc == kResultKeyword && kyIsKeyword(e.io, "_World")) {
    setUcs(e.db, OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
  } else if (rc == kResultKeyword && (kyIsKeyword(e.io, "_X") || kyIsKeyword(e.io, "_Y") || kyIsKeyword(e.io, "_Z"))) {
    return ucsAboutAxis(e, kyIsKeyword(e.io, "_X") ? 0 : kyIsKeyword(e.io, "_Y") ? 1 : 2);
  } else if (rc == kResultKeyword && kyIsKeyword(e.io, "_3point")) {
    return ucsThreePoint(e);
  } else if (rc == kResultKeyword && kyIsKeyword(e.io, "_Previous")) {
    // Does not go through setUcs, which would save the UCS being left and make a second Previous
    // return to it.
    if (!e.db->PopPreviousUcs()) {
      e.io->ShowMessage(CKyString(kyTr("No previous UCS.")));
      return kResultNone;
    }
  } else {
    // Enter without an option leaves the UCS as it is and counts as success.
    return rc == kResultKeyword ? kResultNormal : rc;
  }
  return kResultNormal;
}

int cmdErase(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  OdDbObjectIdArray ids;
  int rc = kySelectObjects(e, ctx, ids);
  if (rc != kResultNormal) return rc;
  for (const OdDbObjectId& id : ids)
    if (OdDbObjectPtr obj = id.openObject(OdDb::kForWrite)) obj->erase();
  return kResultNormal;
}

// Moves by the difference of the two points, so where they lie does not matter: from (1,1) to
// (4,5) shifts each object by (3,4).
int cmdMove(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  OdDbObjectIdArray ids;
  int rc = kySelectObjects(e, ctx, ids);
  if (rc != kResultNormal) return rc;
  OdGePoint3d from, to;
  rc = e.io->GetPoint(kyPrompt(e.io, "Specify base point"), nullptr, nullptr, from);
  if (rc != kResultNormal) return rc;
  rc = e.io->GetPoint(kyPrompt(e.io, "Specify second point"), nullptr, &from, to);
  if (rc != kResultNormal) return rc;
  return kyTransformObjects(e, ids, OdGeMatrix3d::translation(to - from));
}

int cmdSelect(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  CKySelectionSet* pickfirst = e.document->GetSelectionSet();
  // The old selection goes before the new one is asked for, so after a cancel nothing is selected.
  pickfirst->Clear();
  kySetKeywords(e.io, {});
  // Picks are gathered in a set of their own and copied over once the prompt has succeeded.
  std::unique_ptr<CKySelectionSet> set(new CKySelectionSetImpl());
  int rc = e.io->SSGet(0, set.get(), 0, CKyString());
  if (rc != kResultNormal) return rc;
  for (const OdDbObjectId& id : set->GetObjectIds()) pickfirst->Add(id);
  // The set is marked as pickfirst when it holds something; an empty one is not.
  pickfirst->SetPickfirst(pickfirst->GetCount() > 0);
  return kResultNormal;
}

}  // namespace

// Ties each command name to its function; a new command in this group needs an entry here to be
// included in the list.
std::vector<OdSmartPtr<CKyShellCommand>> kyEditCommands() {
  return {
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("BLOCK", cmdBlock)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("INSERT", cmdInsert)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("XREF", cmdXref)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("LAYER", cmdLayer)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("UCS", cmdUcs)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("ERASE", cmdErase)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("MOVE", cmdMove)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("SELECT", cmdSelect)),
  };
}
