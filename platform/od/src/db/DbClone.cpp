/*
 * Copies objects with what they own into another owner, in the same drawing or in another one, and
 * finds which objects of a drawing are unused. cloneObjects drives the work: it copies the
 * requested objects, for wblock also copies what the copies reference, and translates ids last,
 * when the id map is complete. The map is the shared state: it stops an object from being copied
 * twice, its growing list of pairs serves as the work queue, and its cloned flag tells real copies
 * from objects that were merely matched.
 */
#include "DbBlockTableRecord.h"
#include "DbCloner.h"
#include "DbDatabaseImpl.h"
#include "DbDictionary.h"
#include "DbSymbolTable.h"
#include "RxEvent.h"
#include <type_traits>
#include <unordered_set>

namespace {
// "$0$name", "$1$name"…: the first of these forms no live record of the table has.
OdString mangledRecordName(const OdDbSymbolTable* table, const OdString& name) {
  // "Walls" becomes "$0$Walls", or "$1$Walls" if the table already has the first.
  for (int n = 0;; ++n) {
    const OdString candidate = OdString::formatted(L"$%d$", n) + name;
    if (!table->has(candidate)) return candidate;
  }
}

// The name an object had in its source dictionary ("*A" for none), made free in dict.
OdString entryNameFor(const OdDbDictionary* dict, const OdDbObject* src) {
  OdString name;
  OdDbDictionaryPtr srcDict = OdDbDictionary::cast(src->ownerId().openObject(OdDb::kForRead, true).get());
  if (!srcDict.isNull()) name = srcDict->nameAt(src->objectId());
  if (name.isEmpty()) name = L"*A";
  // A free name is kept as it is; a taken "Plan" becomes "Plan$1", then "Plan$2" and so on.
  if (!dict->has(name)) return name;
  for (int n = 1;; ++n) {
    const OdString candidate = name + OdString::formatted(L"$%d", n);
    if (!dict->has(candidate)) return candidate;
  }
}

// Overload resolution sorts the dimension variables for purge: a field of type OdDbHardPointerId
// takes the overload below, and other types land in this empty template.
template <class T>
void insertIfId(std::unordered_set<OdDbObjectId>&, const T&) {}
void insertIfId(std::unordered_set<OdDbObjectId>& ids, const OdDbHardPointerId& id) { ids.insert(id); }

// The objects obj owns among the ids it references, its extension dictionary aside.
OdDbObjectIdArray ownedIds(const OdDbObject* obj) {
  OdDbObjectIdArray refs, owned;
  obj->getReferencedIds(refs);
  for (const OdDbObjectId& id : refs) {
    // The extension dictionary is left out because cloneObject builds it separately; listing it
    // here would have it copied a second way.
    if (id.isNull() || id == obj->extensionDictionary()) continue;
    OdDbObjectPtr child = id.openObject();
    if (!child.isNull() && child->ownerId() == obj->objectId()) owned.append(id);
  }
  return owned;
}
}  // namespace

// --- one object ----------------------------------------------------------------------------------

void OdDbCloner::clearEntries(OdDbDictionary* dict) {
  dict->m_entries.clear();
  dict->m_byName.clear();
  dict->m_byId.clear();
  dict->m_removed = 0;
}

OdDbObjectPtr OdDbCloner::mapped(const OdDbObjectId& src) const {
  OdDbIdPair pair(src);
  if (!m_map.compute(pair) || pair.value().isNull()) return OdDbObjectPtr();
  return pair.value().openObject(OdDb::kForRead, true);
}

// Returns the earlier copy if src is already mapped, or the record resolveDuplicate settled on;
// otherwise makes a new copy, gives it to owner and goes on to its extension dictionary and
// children.
OdDbObjectPtr OdDbCloner::cloneObject(const OdDbObject* src, OdDbObject* owner, bool primary) {
  if (!src || !owner) throw OdError(eNullObjectPointer);
  if (OdDbObjectPtr done = mapped(src->objectId())) return done;
  OdString newName;
  if (OdDbObjectPtr existing = resolveDuplicate(src, owner, primary, newName)) return existing;

  OdDbObjectPtr copy = OdDbObject::cast(src->clone().get());
  // The name must change before adopt adds the record to the table, where the old name is taken.
  // newName is filled only for symbol table records, so the cast holds.
  if (!newName.isEmpty()) static_cast<OdDbSymbolTableRecord*>(copy.get())->setName(newName);
  // A dictionary's entries come back one by one as they are copied.
  if (auto dict = dynamic_cast<OdDbDictionary*>(copy.get())) clearEntries(dict);
  // adopt gives the copy its id, which the pair needs. The pair is recorded before the children
  // are copied, so that a path leading back to src finds this copy instead of starting another.
  adopt(owner, copy, src);
  m_map.assign(OdDbIdPair(src->objectId(), copy->objectId(), true, primary, true));

  OdDbObjectPtr srcExt = src->extensionDictionary().openObject();
  if (!srcExt.isNull()) {
    // The extension dictionary starts empty and is owned by the copy; cloneOwned then fills it
    // entry by entry through adopt.
    OdDbDictionaryPtr extCopy = OdDbDictionary::createObject();
    copy->m_extDict = copy->database()->addOdDbObject(extCopy, copy->objectId());
    m_map.assign(OdDbIdPair(srcExt->objectId(), extCopy->objectId(), true, false, true));
    cloneOwned(srcExt, extCopy);
  }
  cloneOwned(src, copy);
  return copy;
}

// A non-null result is the destination's own record, already mapped, and no copy is made. A null
// result tells cloneObject to copy, under newName if that was filled in.
OdDbObjectPtr OdDbCloner::resolveDuplicate(const OdDbObject* src, OdDbObject* owner, bool primary, OdString& newName) {
  const auto* rec = dynamic_cast<const OdDbSymbolTableRecord*>(src);
  auto* table = dynamic_cast<OdDbSymbolTable*>(owner);
  if (!rec || !table) return OdDbObjectPtr();
  const OdString name = rec->getName();
  const OdDbObjectId existingId = table->getAt(name);
  if (existingId.isNull()) return OdDbObjectPtr();
  // A copy within one drawing can never take the name of its original.
  const OdDb::DuplicateRecordCloning drc = m_wblock ? m_map.duplicateRecordCloning() : OdDb::kDrcMangleName;
  switch (drc) {
    case OdDb::kDrcReplace: {
      OdDbObjectPtr existing = existingId.safeOpenObject(OdDb::kForWrite);
      // The destination record keeps its id, so references to it stay good while its contents are
      // exchanged. The old contents must go first: after cloneOwned, ownedIds would list the new
      // ones as well.
      for (const OdDbObjectId& id : ownedIds(existing)) {
        OdDbObjectPtr old = id.openObject(OdDb::kForWrite);
        if (!old.isNull()) old->erase();
      }
      existing->copyFrom(src);
      m_map.assign(OdDbIdPair(src->objectId(), existingId, true, primary, true));
      cloneOwned(src, existing);
      return existing;
    }
    case OdDb::kDrcMangleName:
    case OdDb::kDrcXrefMangleName:
      newName = mangledRecordName(table, name);
      return OdDbObjectPtr();
    default:
      // The pair is marked as not cloned, so ids pointing at src are led to the existing record
      // while cloneReferences and translateAll leave that record alone.
      m_map.assign(OdDbIdPair(src->objectId(), existingId, false, primary, true));
      return existingId.openObject();
  }
}

// The kind of owner decides how the copy is entered: under a free name in a dictionary, as a
// record in a table, in a block's entity list, or else by ownership alone.
OdDbObjectId OdDbCloner::adopt(OdDbObject* owner, OdDbObject* copy, const OdDbObject* src) {
  OdDbDatabase* db = owner->database();
  if (!db) throw OdError(eNoDatabase);
  if (auto dict = dynamic_cast<OdDbDictionary*>(owner)) return dict->setAt(entryNameFor(dict, src), copy);
  if (auto table = dynamic_cast<OdDbSymbolTable*>(owner))
    if (auto rec = dynamic_cast<OdDbSymbolTableRecord*>(copy)) return table->add(rec);
  if (auto block = dynamic_cast<OdDbBlockTableRecord*>(owner)) return odDbBlockAppend(block, copy);
  return db->addOdDbObject(copy, owner->objectId());
}

void OdDbCloner::cloneOwned(const OdDbObject* src, OdDbObject* copy) {
  for (const OdDbObjectId& id : ownedIds(src)) {
    OdDbObjectPtr child = id.openObject();
    if (child.isNull()) continue;
    if (m_wblock)
      child->wblockClone(m_map, copy, false);
    else
      child->deepClone(m_map, copy, false);
  }
}

// --- references (wblock) -------------------------------------------------------------------------

OdDbObjectPtr OdDbCloner::destinationOwner(const OdDbObject* src) {
  const OdDbObjectId srcOwner = src->ownerId();
  if (srcOwner.isNull()) return OdDbObjectPtr();
  OdDbIdPair pair(srcOwner);
  if (m_map.compute(pair) && !pair.value().isNull()) return pair.value().openObject(OdDb::kForWrite);
  OdDbObjectPtr ownerSrc = srcOwner.openObject();
  if (ownerSrc.isNull()) return OdDbObjectPtr();
  // The parent comes first, because the same name is looked up in it and a new owner is adopted by
  // it.
  OdDbObjectPtr parent = destinationOwner(ownerSrc);
  if (parent.isNull()) return OdDbObjectPtr();
  // An owner of the same name in the destination takes the object in (dictionaries merge).
  OdDbObjectId same;
  if (auto dict = dynamic_cast<OdDbDictionary*>(parent.get())) {
    OdDbDictionaryPtr srcParent = OdDbDictionary::cast(ownerSrc->ownerId().openObject().get());
    if (!srcParent.isNull()) same = dict->getAt(srcParent->nameAt(srcOwner));
  } else if (auto table = dynamic_cast<OdDbSymbolTable*>(parent.get())) {
    if (auto rec = dynamic_cast<const OdDbSymbolTableRecord*>(ownerSrc.get())) same = table->getAt(rec->getName());
  }
  if (!same.isNull()) {
    m_map.assign(OdDbIdPair(srcOwner, same, false));
    return same.openObject(OdDb::kForWrite);
  }
  // Otherwise a copy of the owner alone: what else it owns is not wanted.
  OdDbObjectPtr copy = OdDbObject::cast(ownerSrc->clone().get());
  if (auto dict = dynamic_cast<OdDbDictionary*>(copy.get())) clearEntries(dict);
  adopt(parent, copy, ownerSrc);
  m_map.assign(OdDbIdPair(srcOwner, copy->objectId(), true));
  return copy;
}

void OdDbCloner::cloneReferences(size_t first) {
  // The list of pairs grows while references are copied; each copy is looked at once.
  for (size_t i = first; i < m_map.m_pairs.size(); ++i) {
    // The pair is held by value because the wblockClone call below can add to m_pairs and move its
    // elements. If a copied object references a second one and that one a third, the second's pair
    // joins the end and the loop reaches the third from there.
    const OdDbIdPair pair = m_map.m_pairs[i];
    if (!pair.isCloned()) continue;
    OdDbObjectPtr src = pair.key().openObject(OdDb::kForRead, true);
    if (src.isNull()) continue;
    OdDbObjectIdArray refs;
    src->getReferencedIds(refs);
    for (const OdDbObjectId& ref : refs) {
      OdDbIdPair known(ref);
      if (ref.isNull() || ref.database() != m_map.origDb() || m_map.compute(known)) continue;
      OdDbObjectPtr obj = ref.openObject();
      // What a copy owns came along with it, or (an owner copied alone) is not wanted.
      if (obj.isNull() || obj->ownerId() == src->objectId()) continue;
      OdDbObjectPtr owner = destinationOwner(obj);
      if (!owner.isNull()) obj->wblockClone(m_map, owner, false);
    }
  }
}

void OdDbCloner::mapStandardObjects(OdDbDatabase* source, OdDbDatabase* dest, const OdDbObjectIdArray& ids) {
  // Tables, spaces and standard records are never copied: they are the destination's own. A
  // standard record asked for while replacing is the exception: it replaces the destination's.
  const bool replacing = m_map.duplicateRecordCloning() == OdDb::kDrcReplace;
  for (size_t i = 0; i < static_cast<size_t>(OdDbStandardId::kCount); ++i) {
    const auto which = static_cast<OdDbStandardId>(i);
    const OdDbObjectId from = source->impl()->standardId(which);
    const OdDbObjectId to = dest->impl()->standardId(which);
    // The record is left unmapped on purpose: with a pair in place, cloneObject would return the
    // destination's record at once and resolveDuplicate would never replace its contents.
    if (replacing && ids.contains(from)) {
      OdDbObjectPtr record = from.openObject();
      if (!record.isNull() && dynamic_cast<const OdDbSymbolTableRecord*>(record.get())) continue;
    }
    OdDbIdPair known(from);
    if (!from.isNull() && !to.isNull() && !m_map.compute(known)) m_map.assign(OdDbIdPair(from, to, false));
  }
}

// --- the whole operation -------------------------------------------------------------------------

void OdDbCloner::translateAll(size_t first) {
  // Runs once the copying is over, since an id can be redirected only when its target is in the
  // map. Matched objects are passed over, as their ids already belong to the destination.
  for (size_t i = first; i < m_map.m_pairs.size(); ++i) {
    const OdDbIdPair pair = m_map.m_pairs[i];
    if (!pair.isCloned()) continue;
    OdDbObjectPtr copy = pair.value().openObject(OdDb::kForWrite, true);
    OdDbObjectPtr src = pair.key().openObject(OdDb::kForRead, true);
    if (copy.isNull() || src.isNull()) continue;
    copy->translateIds(m_map);
    // Reactors that were copied too watch the copy; the others stay with the original.
    for (const OdDbObjectId& r : src->m_persistentReactors) {
      OdDbIdPair reactor(r);
      if (m_map.compute(reactor) && reactor.isCloned()) copy->addPersistentReactor(reactor.value());
    }
  }
}

void OdDbCloner::cloneObjects(OdDbDatabase* source, const OdDbObjectIdArray& ids, const OdDbObjectId& owner,
                              OdDb::DuplicateRecordCloning drc) {
  OdDbDatabase* dest = owner.database();
  if (!source || !dest) throw OdError(eNoDatabase);
  if (!m_wblock && dest != source) throw OdError(eWrongDatabase);
  // All ids are checked before the map is touched or an event fires, so a foreign id fails without
  // side effects here.
  for (const OdDbObjectId& id : ids)
    if (id.database() != source) throw OdError(eWrongDatabase);
  m_map.setOrigDb(source);
  m_map.setDestDb(dest);
  m_map.setDuplicateRecordCloning(drc);
  m_map.setDeepCloneContext(m_wblock ? OdDb::kDcWblkObjects : OdDb::kDcObjects);
  odrxEvent()->fireBeginDeepClone(dest, m_map);
  // Pairs already in the map, from earlier use or from handlers of the event above, lie below
  // first and are neither searched for references nor translated.
  const size_t first = m_map.m_pairs.size();
  OdDbObjectPtr ownerObj = owner.safeOpenObject(OdDb::kForWrite);
  if (m_wblock) mapStandardObjects(source, dest, ids);
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr src = id.openObject();
    if (src.isNull()) continue;
    if (m_wblock)
      src->wblockClone(m_map, ownerObj, true);
    else
      src->deepClone(m_map, ownerObj, true);
  }
  // Copying references adds pairs, so it has to come before translateAll.
  if (m_wblock) cloneReferences(first);
  translateAll(first);
  odrxEvent()->fireEndDeepClone(m_map);
}

// --- purge ---------------------------------------------------------------------------------------

void OdDbCloner::purge(const OdDbDatabase* db, OdDbObjectIdArray& ids) {
  // Narrows ids in place to the valid ones of db that are not in use. Only one level is found at a
  // time: if unused B references A, the first call leaves B alone, and A follows once B is erased.
  if (ids.isEmpty()) return;
  std::unordered_set<OdDbObjectId> used;
  // What the header names, and the standard objects, are always in use.
  const OdDbHeaderVars& h = db->impl()->header();
  for (const OdDbObjectId& id : {h.clayer, h.textstyle, h.celtype, h.dimstyle}) used.insert(id);
// Each entry of DimVarDefs.h expands to one insertIfId call on the matching header field, so the
// ids among the dimension variables count as used.
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) insertIfId(used, h.dim##lower);
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
  for (size_t i = 0; i < static_cast<size_t>(OdDbStandardId::kCount); ++i)
    used.insert(db->impl()->standardId(static_cast<OdDbStandardId>(i)));
  // One walk over the drawing: an owner listing what it owns does not keep it in use.
  OdDbObjectIdArray refs;
  for (const OdDbStub& stub : db->impl()->stubs()) {
    const OdDbObject* obj = stub.object;
    if (!obj || stub.erased) continue;
    refs.clear();
    obj->getReferencedIds(refs);
    for (const OdDbObjectId& r : refs) {
      const OdDbStub* target = r.stub();
      // A listing by the owner does not count, or every record would be kept by its own table.
      // Erased objects were passed over above, so what they reference can be purged.
      if (!target || !target->object || target->object->ownerId() == obj->objectId()) continue;
      used.insert(r);
    }
  }
  OdDbObjectIdArray left;
  for (const OdDbObjectId& id : ids)
    if (id.isValid() && id.database() == db && !used.count(id)) left.append(id);
  ids = left;
}
