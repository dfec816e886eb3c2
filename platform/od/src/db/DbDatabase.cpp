/*
 * Carries out the drawing database: it hands out handles and ids, takes objects in, keeps the
 * header variables, tells reactors of changes and clones objects into other drawings. Its state
 * sits in an OdDbDatabaseImpl, where each handle has one stub that ids point to, whether or not an
 * object is resident there. An object enters through addOdDbObject, which fills the stub, journals
 * the creation and then tells the reactors. Header setters check their value first and then go
 * through headerForWrite, so that the journal sees the old header before it changes. The
 * constructor relies on odDbInitStandardContents having registered the standard ids before it
 * fills in header defaults.
 */
#include "DbDatabase.h"
#include "DbBlockTableRecord.h"
#include "DbCloner.h"
#include "DbDatabaseImpl.h"
#include "DbDictionary.h"
#include "DbDimStyleTableRecord.h"
#include "DbLayerTableRecord.h"
#include "DbLinetypeTableRecord.h"
#include "DbRegAppTable.h"
#include "DbStandardContents.h"
#include "DbSysVarDesc.h"
#include "DbTextStyleTableRecord.h"
#include "ResBuf.h"
#include <algorithm>

ODRX_DEFINE_MEMBERS(OdDbDatabaseReactor, OdRxObject)
ODRX_DEFINE_MEMBERS(OdDbDatabase, OdRxObject)

namespace {
// Sets a header variable, journaling the header only when the value changes.
template <class T>
void setVar(OdDbDatabaseImpl* impl, T OdDbHeaderVars::*field, const T& value) {
  // Equality is the type's own operator, so a value whose operator leaves something out cannot be
  // set through here; setCECOLOR writes directly for that reason.
  if (impl->header().*field == value) return;
  impl->headerForWrite().*field = value;
}

// A record of this drawing of the given class, or null (which the header variables allow).
void checkRecord(const OdDbDatabase* db, const OdDbObjectId& id, OdRxClass* cls) {
  // The id setters in this file turn null away before they call, each with eNullObjectId. Past
  // this line the order matters: an id of another drawing is refused before anything is opened.
  if (id.isNull()) return;
  if (id.database() != db) throw OdError(eWrongDatabase);
  OdDbObjectPtr obj = id.openObject();
  if (obj.isNull()) throw OdError(eWasErased);
  if (!obj->isKindOf(cls)) throw OdError(eWrongObjectType);
}
}  // namespace

// The caller must know that a non-null handle is free. emplace leaves an existing entry alone, so
// a second stub for the same handle could not be found by it. The stub comes back without an
// object; addOdDbObject fills it.
OdDbStub* OdDbDatabaseImpl::newStub(OdDbHandle handle) {
  OdUInt64 h = static_cast<OdUInt64>(handle);
  if (h == 0) h = m_handseed;
  m_stubs.emplace_back();
  // The address is kept in m_byHandle and in ids. Appending to a deque does not move its elements,
  // which a vector could not promise.
  OdDbStub* stub = &m_stubs.back();
  stub->handle = OdDbHandle(h);
  stub->database = m_db;
  m_byHandle.emplace(h, stub);
  // The seed stays above each handle given out. With the seed at 1, asking for handle 16 moves it
  // to 17, and the next null request gets 17; asking for 5 after that leaves it at 18.
  if (h >= m_handseed) m_handseed = h + 1;
  return stub;
}

// Reactors hear of obj itself first. Only when its class is exactly the dimension style record
// does the walk over the stubs follow, to find the objects that draw by it.
void OdDbDatabaseImpl::modified(OdDbObject* obj) {
  fire([this, obj](OdDbDatabaseReactor* r) { r->objectModified(m_db, obj); });
  if (obj->isA() != OdDbDimStyleTableRecord::desc()) return;
  // Marked while walking, told after: a reactor may make objects, which grows the stubs. Most
  // objects (a dimension's pieces) are of classes no style draws, told apart by the stub's class
  // without touching the object.
  const OdDbObjectId style = obj->objectId();
  // Answers by class, asked of the first object met of each class. The classes in a drawing are
  // few, so a linear search does.
  std::vector<std::pair<const OdRxClass*, bool>> drawnByStyle;
  const auto isDrawnByStyle = [&drawnByStyle](const OdDbStub& stub) {
    // A stub that has an object but no class recorded cannot use the answers kept by class, so its
    // object is asked each time.
    if (!stub.cls) return stub.object->isDrawnByDimStyle();
    for (const auto& known : drawnByStyle)
      if (known.first == stub.cls) return known.second;
    drawnByStyle.emplace_back(stub.cls, stub.object->isDrawnByDimStyle());
    return drawnByStyle.back().second;
  };
  // An erased object is marked too, so that it draws the style as it is when it comes back.
  std::vector<OdDbObjectPtr> users;
  // The order of the tests matters. The resident test guards the calls on the object, and the
  // erased test comes last so that subDimStyleChanged still runs on erased objects while only the
  // others are reported.
  for (const OdDbStub& stub : m_stubs)
    if (stub.object && isDrawnByStyle(stub) && stub.object->subDimStyleChanged(style) && !stub.erased)
      users.emplace_back(stub.object);
  // users holds smart pointers, so an object stays alive even if a reactor called earlier in this
  // loop lets go of it.
  for (const OdDbObjectPtr& user : users)
    fire([this, &user](OdDbDatabaseReactor* r) { r->objectModified(m_db, user.get()); });
}

// Builds a drawing that can be used at once: standard tables and records first, then the header
// variables that refer to them.
OdDbDatabase::OdDbDatabase() : m_impl(new OdDbDatabaseImpl(this)) {
  odDbSysVarDesc(OdString());  // registers the descriptions once
  odDbInitStandardContents(this);
  // Made here only when the standard contents have not registered one.
  if (getNamedObjectsDictionaryId().isNull()) {
    OdDbDictionaryPtr nod = OdDbDictionary::createObject();
    m_impl->setStandardId(OdDbStandardId::kNamedObjectsDictionary, addOdDbObject(nod));
  }
  // Made before any undo record exists, so none of this is journaled.
  OdDbHeaderVars& h = m_impl->headerForWrite();
  // Each default is filled in only where the standard contents left the variable null, so a value
  // they chose stands.
  if (h.clayer.isNull()) h.clayer = getLayerZeroId();
  if (h.textstyle.isNull()) h.textstyle = getTextStyleStandardId();
  if (h.celtype.isNull()) h.celtype = getLinetypeByLayerId();
  if (h.dimstyle.isNull()) h.dimstyle = getDimStyleStandardId();
  if (h.dimtxsty.isNull()) h.dimtxsty = getTextStyleStandardId();
}

// The order is deliberate: reactors get goodbye while the objects are still resident, then the
// list is emptied so that nothing below is reported to them, and only then are the objects let go.
OdDbDatabase::~OdDbDatabase() {
  m_impl->fire([this](OdDbDatabaseReactor* r) { r->goodbye(this); });
  m_impl->reactors().clear();
  m_impl->journal().clear();
  // Objects still held outside live on, out of the drawing.
  for (const OdDbStub& cs : m_impl->stubs()) {
    // stubs() gives read access only, while the destructor has to empty each stub.
    OdDbStub& s = const_cast<OdDbStub&>(cs);
    OdDbObject* obj = s.object;
    if (!obj) continue;
    // The stub and the object are cut loose from each other before release, because release may
    // destroy the object. One that is still held elsewhere is left with a null id and counts as
    // not open.
    s.object = nullptr;
    s.cls = nullptr;
    obj->m_id = OdDbObjectId();
    obj->m_openMode = OdDb::kNotOpen;
    obj->release();
  }
}

// --- objects -------------------------------------------------------------------------------------

OdDbObjectId OdDbDatabase::addOdDbObject(OdDbObject* obj, const OdDbObjectId& ownerId, const OdDbHandle& handle) {
  // Checks come before any change, so a refused object leaves the drawing as it was. An object can
  // belong to one database only, hence the isDBRO test.
  if (!obj) throw OdError(eNullObjectPointer);
  if (obj->isDBRO()) throw OdError(eAlreadyInDb);
  // A handle may already have an empty stub, made by getOdDbObjectId for a reference met before
  // its object. That stub is filled rather than replaced, so ids given out earlier now lead to
  // obj.
  OdDbStub* stub = handle.isNull() ? nullptr : m_impl->findStub(handle);
  if (stub && stub->object) throw OdError(eHandleInUse);
  if (!stub) stub = m_impl->newStub(handle);
  stub->object = obj;
  stub->cls = obj->isA();
  stub->erased = false;
  obj->addRef();  // the database's own reference
  obj->m_id = OdDbObjectId(stub);
  obj->m_ownerId = ownerId;
  obj->m_erased = false;
  // The count includes the reference just added. A caller with one smart pointer makes it 2, so
  // the object stays open for write; a count of 1 means that only the database holds it, and the
  // open mode is left alone.
  if (obj->m_refs > 1) {  // held by the caller: open for write until the caller lets go
    obj->m_openMode = OdDb::kForWrite;
    obj->m_modified = true;
    obj->m_isNew = true;
  }
  // Journaled before the reactors hear of it, so whatever a reactor changes in response comes
  // after the creation.
  m_impl->journal().recordCreated(obj);
  m_impl->fire([this, obj](OdDbDatabaseReactor* r) { r->objectAppended(this, obj); });
  return obj->m_id;
}

// Null and a reactor already attached are ignored, so each is told once per event. The list holds
// a smart pointer, which keeps the reactor alive until it is removed or the database goes. One
// added during a notification hears from the next event on.
void OdDbDatabase::addReactor(OdDbDatabaseReactor* reactor) {
  if (!reactor) return;
  for (const OdDbDatabaseReactorPtr& r : m_impl->reactors())
    if (r.get() == reactor) return;
  m_impl->reactors().push_back(OdDbDatabaseReactorPtr(reactor));
}

// addReactor lets a reactor in once, so the first match is the only one. Removal during a
// notification is allowed: fire walks a copy and looks in this list before each call, so a removed
// reactor is not called again.
void OdDbDatabase::removeReactor(OdDbDatabaseReactor* reactor) {
  std::vector<OdDbDatabaseReactorPtr>& all = m_impl->reactors();
  for (auto it = all.begin(); it != all.end(); ++it)
    if (it->get() == reactor) {
      all.erase(it);
      return;
    }
}

OdDbObjectId OdDbDatabase::getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound) const {
  // A null handle must stop here, since newStub would take it as a request for the next free
  // handle.
  if (handle.isNull()) return OdDbObjectId();
  OdDbStub* stub = m_impl->findStub(handle);
  // The new stub has no object yet. Its id can be stored and compared, and addOdDbObject with the
  // same handle fills it later.
  if (!stub && createIfNotFound) stub = m_impl->newStub(handle);
  return OdDbObjectId(stub);
}

// The handle that the next object added without one will get.
OdDbHandle OdDbDatabase::handseed() const { return m_impl->handseed(); }

// --- standard objects ----------------------------------------------------------------------------

#define KY_STANDARD_ID(getter, which) \
  OdDbObjectId OdDbDatabase::getter() const { return m_impl->standardId(OdDbStandardId::which); }
// Each getter returns the id as registered and does not open the object; it is null for a standard
// object that was never registered.
KY_STANDARD_ID(getBlockTableId, kBlockTable)
KY_STANDARD_ID(getLayerTableId, kLayerTable)
KY_STANDARD_ID(getTextStyleTableId, kTextStyleTable)
KY_STANDARD_ID(getLinetypeTableId, kLinetypeTable)
KY_STANDARD_ID(getDimStyleTableId, kDimStyleTable)
KY_STANDARD_ID(getRegAppTableId, kRegAppTable)
KY_STANDARD_ID(getViewportTableId, kViewportTable)
KY_STANDARD_ID(getUCSTableId, kUCSTable)
KY_STANDARD_ID(getViewTableId, kViewTable)
KY_STANDARD_ID(getNamedObjectsDictionaryId, kNamedObjectsDictionary)
KY_STANDARD_ID(getLayoutDictionaryId, kLayoutDictionary)
KY_STANDARD_ID(getGroupDictionaryId, kGroupDictionary)
KY_STANDARD_ID(getModelSpaceId, kModelSpace)
KY_STANDARD_ID(getPaperSpaceId, kPaperSpace)
KY_STANDARD_ID(getLayerZeroId, kLayerZero)
KY_STANDARD_ID(getLinetypeByBlockId, kLinetypeByBlock)
KY_STANDARD_ID(getLinetypeByLayerId, kLinetypeByLayer)
KY_STANDARD_ID(getLinetypeContinuousId, kLinetypeContinuous)
KY_STANDARD_ID(getTextStyleStandardId, kTextStyleStandard)
KY_STANDARD_ID(getDimStyleStandardId, kDimStyleStandard)
KY_STANDARD_ID(getRegAppAcadId, kRegAppAcad)
#undef KY_STANDARD_ID

bool OdDbDatabase::newRegApp(const OdString& name) {
  if (name.isEmpty()) return false;
  OdDbRegAppTablePtr table = OdDbRegAppTable::cast(getRegAppTableId().openObject().get());
  // The name is looked up before the table is opened for write, so asking for an application
  // already registered returns false without touching the table.
  if (table.isNull() || table->has(name)) return false;
  table->upgradeOpen();
  OdDbRegAppTableRecordPtr rec = OdDbRegAppTableRecord::createObject();
  // The record is named before it is added, so a name that setName refuses never reaches the
  // table.
  if (rec->setName(name) != eOk) return false;
  table->add(rec);
  return true;
}

// --- header variables ----------------------------------------------------------------------------

OdDbObjectId OdDbDatabase::getCLAYER() const { return m_impl->header().clayer; }
// The setters of current records share this pattern: a null id, one of another drawing, an erased
// record and one of the wrong class each throw before setVar runs, which leaves the header and the
// journal untouched.
void OdDbDatabase::setCLAYER(const OdDbObjectId& layer) {
  if (layer.isNull()) throw OdError(eNullObjectId);
  checkRecord(this, layer, OdDbLayerTableRecord::desc());
  setVar(m_impl.get(), &OdDbHeaderVars::clayer, layer);
}
OdDbObjectId OdDbDatabase::getTEXTSTYLE() const { return m_impl->header().textstyle; }
void OdDbDatabase::setTEXTSTYLE(const OdDbObjectId& style) {
  if (style.isNull()) throw OdError(eNullObjectId);
  checkRecord(this, style, OdDbTextStyleTableRecord::desc());
  setVar(m_impl.get(), &OdDbHeaderVars::textstyle, style);
}
OdDbObjectId OdDbDatabase::getCELTYPE() const { return m_impl->header().celtype; }
void OdDbDatabase::setCELTYPE(const OdDbObjectId& lt) {
  if (lt.isNull()) throw OdError(eNullObjectId);
  checkRecord(this, lt, OdDbLinetypeTableRecord::desc());
  setVar(m_impl.get(), &OdDbHeaderVars::celtype, lt);
}
OdCmColor OdDbDatabase::getCECOLOR() const { return m_impl->header().cecolor; }
void OdDbDatabase::setCECOLOR(const OdCmColor& c) {
  // The colour's name is not part of the comparison, so set it whole.
  m_impl->headerForWrite().cecolor = c;
}
OdDb::LineWeight OdDbDatabase::getCELWEIGHT() const { return m_impl->header().celweight; }
void OdDbDatabase::setCELWEIGHT(OdDb::LineWeight w) { setVar(m_impl.get(), &OdDbHeaderVars::celweight, w); }

OdDbObjectId OdDbDatabase::getDIMSTYLE() const { return m_impl->header().dimstyle; }
void OdDbDatabase::setDIMSTYLE(const OdDbObjectId& style) {
  if (style.isNull()) throw OdError(eNullObjectId);
  checkRecord(this, style, OdDbDimStyleTableRecord::desc());
  setVar(m_impl.get(), &OdDbHeaderVars::dimstyle, style);
  // Runs even when style is already current, because the early return in setVar ends only setVar.
  setDimstyleData(style);
}

OdUInt8 OdDbDatabase::getDIMASSOC() const { return m_impl->header().dimassoc; }
void OdDbDatabase::setDIMASSOC(OdUInt8 v) {
  // The type is unsigned, so the upper bound is the only one to check: 0, 1 and 2 pass.
  if (v > 2) throw OdError(eOutOfRange);
  setVar(m_impl.get(), &OdDbHeaderVars::dimassoc, v);
}
// Not stored on its own but read from DIMASSOC, so the two cannot disagree.
bool OdDbDatabase::getDIMASO() const { return m_impl->header().dimassoc != 0; }
// With DIMASSOC at 1, switching on keeps 1. Switching off stores 0, and switching on again then
// gives 2, since the earlier 1 is not remembered.
void OdDbDatabase::setDIMASO(bool v) {
  // The older switch: off makes new dimensions exploded, on leaves DIMASSOC's kind when it had one.
  if (!v)
    setDIMASSOC(0);
  else if (getDIMASSOC() == 0)
    setDIMASSOC(2);
}

// Defines a getter and a setter that stores the value as given. A variable whose setter must
// refuse values or do more, as setDIMASSOC does, is written out by hand instead.
#define KY_HEADER_VAR(Type, UPPER, field)                                     \
  Type OdDbDatabase::get##UPPER() const { return m_impl->header().field; }   \
  void OdDbDatabase::set##UPPER(Type v) { setVar(m_impl.get(), &OdDbHeaderVars::field, v); }
KY_HEADER_VAR(bool, ORTHOMODE, orthomode)
KY_HEADER_VAR(OdInt16, OSMODE, osmode)
KY_HEADER_VAR(OdDb::UnitsValue, INSUNITS, insunits)
KY_HEADER_VAR(OdDb::MeasurementValue, MEASUREMENT, measurement)
KY_HEADER_VAR(OdInt16, LUNITS, lunits)
KY_HEADER_VAR(OdInt16, LUPREC, luprec)
KY_HEADER_VAR(OdInt16, AUNITS, aunits)
KY_HEADER_VAR(OdInt16, AUPREC, auprec)
KY_HEADER_VAR(double, ANGBASE, angbase)
KY_HEADER_VAR(bool, ANGDIR, angdir)
KY_HEADER_VAR(double, TEXTSIZE, textsize)
KY_HEADER_VAR(bool, TILEMODE, tilemode)
KY_HEADER_VAR(double, LTSCALE, ltscale)
KY_HEADER_VAR(double, CANNOSCALE, cannoscale)
KY_HEADER_VAR(OdInt16, PDMODE, pdmode)
KY_HEADER_VAR(double, PDSIZE, pdsize)
KY_HEADER_VAR(double, DIMBREAK, dimbreak)
KY_HEADER_VAR(double, MLEADERSCALE, mleaderscale)
#undef KY_HEADER_VAR

OdDbObjectId OdDbDatabase::getCMLEADERSTYLE() const { return m_impl->header().cmleaderstyle; }
void OdDbDatabase::setCMLEADERSTYLE(const OdDbObjectId& style) {
  if (style.isNull()) throw OdError(eNullObjectId);
  // The class is found by name at run time. When none is registered under it the result is null,
  // and then every style is refused with eWrongObjectType.
  const OdRxClass* cls = odrxFindClass(L"OdDbMLeaderStyle");
  OdDbObjectPtr record = style.openObject();
  if (record.isNull() || cls == nullptr || !record->isKindOf(cls)) throw OdError(eWrongObjectType);
  setVar(m_impl.get(), &OdDbHeaderVars::cmleaderstyle, style);
}

OdGePoint3d OdDbDatabase::getUCSORG() const { return m_impl->header().ucsorg; }
OdGeVector3d OdDbDatabase::getUCSXDIR() const { return m_impl->header().ucsxdir; }
OdGeVector3d OdDbDatabase::getUCSYDIR() const { return m_impl->header().ucsydir; }
void OdDbDatabase::setUCS(const OdGePoint3d& origin, const OdGeVector3d& xDir, const OdGeVector3d& yDir) {
  // Parallel directions span no plane, and taking the x part out of y would leave nothing to
  // normalize below.
  if (xDir.isZeroLength() || yDir.isZeroLength() || xDir.isParallelTo(yDir)) throw OdError(eInvalidInput);
  // Kept orthonormal: y is made perpendicular to x within the plane the two span.
  const OdGeVector3d x = xDir.normal();
  // Takes away the part of y that lies along x. For xDir (2,0,0) and yDir (1,1,0), x is (1,0,0),
  // the dot product is 1, and y becomes (0,1,0).
  OdGeVector3d y = yDir - x * yDir.dotProduct(x);
  y.normalize();
  // One call covers the three fields, after all checks have passed. There is no comparison with
  // the old values, so setting the same system again also goes to the journal.
  OdDbHeaderVars& h = m_impl->headerForWrite();
  h.ucsorg = origin;
  h.ucsxdir = x;
  h.ucsydir = y;
}

// DimVarDefs.h is a list of rows expanded with whatever ODDB_DIMVAR means at the time.
// OdDbHeaderVars turns each row into a field with its default, and here the same row gives that
// field's getter and setter, so the two stay in step.
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf)                   \
  Type OdDbDatabase::getDIM##UPPER() const { return m_impl->header().dim##lower; } \
  void OdDbDatabase::setDIM##UPPER(Type v) { setVar<Type>(m_impl.get(), &OdDbHeaderVars::dim##lower, v); }
#include "DimVarDefs.h"
#undef ODDB_DIMVAR

// --- variables by name ---------------------------------------------------------------------------

OdResBufPtr OdDbDatabase::getSysVar(const OdString& name) const {
  // An unknown name gives a null result here, whereas setSysVar throws eKeyNotFound for it.
  const OdDbSysVarDesc* desc = odDbSysVarDesc(name);
  return desc ? desc->getValue(const_cast<OdDbDatabase*>(this)) : OdResBufPtr();
}

void OdDbDatabase::setSysVar(const OdString& name, const OdResBuf* value) {
  const OdDbSysVarDesc* desc = odDbSysVarDesc(name);
  if (!desc) throw OdError(eKeyNotFound, OdString(L"Unknown variable ") + name);
  desc->setValue(this, value);
}

// --- undo ----------------------------------------------------------------------------------------

void OdDbDatabase::startUndoRecord() { m_impl->journal().startRecord(); }
bool OdDbDatabase::hasUndo() const { return m_impl->journal().hasUndo(); }
void OdDbDatabase::undo() { m_impl->journal().undo(); }
// Blocking and disabling are separate switches of the journal, each with its own query.
void OdDbDatabase::blockUndoRecording(bool block) { m_impl->journal().block(block); }
bool OdDbDatabase::isUndoBlockStarted() const { return m_impl->journal().isBlocked(); }
void OdDbDatabase::disableUndoRecording(bool disable) { m_impl->journal().disable(disable); }
bool OdDbDatabase::undoRecordingDisabled() const { return m_impl->journal().isDisabled(); }
void OdDbDatabase::addUndoAction(std::function<void()> revert) { m_impl->journal().addAction(std::move(revert)); }

void OdDbDatabase::setTransformationSet(const OdDbObjectIdArray& ids, const OdGeMatrix3d& xform) {
  // Replaces the previous set rather than adding to it. An empty array ends the set and puts the
  // matrix back to identity.
  OdDbTransformationSet& set = m_impl->transformationSet();
  set.ids = std::unordered_set<OdDbObjectId>(ids.begin(), ids.end());
  set.xform = ids.isEmpty() ? OdGeMatrix3d::kIdentity : xform;
  // Counted for an empty set too, so work remembered by serial is not mistaken for work on the
  // next set even if both hold the same objects.
  ++set.serial;
}

bool OdDbDatabase::isInTransformationSet(const OdDbObjectId& id) const {
  const std::unordered_set<OdDbObjectId>& set = m_impl->transformationSet().ids;
  // The empty test spares hashing the id while no set is declared.
  return !set.empty() && set.count(id) > 0;
}

// Refers to the live matrix, so the next setTransformationSet changes what a kept reference reads.
const OdGeMatrix3d& OdDbDatabase::transformationSetMatrix() const { return m_impl->transformationSet().xform; }

// --- cloning and purge ---------------------------------------------------------------------------

void OdDbDatabase::deepCloneObjects(const OdDbObjectIdArray& ids, const OdDbObjectId& owner, OdDbIdMapping& idMap,
                                    bool /*deferXlation*/) {
  // The false is what sets this apart from wblockCloneObjects, which passes true and also lets the
  // caller choose how duplicate records are treated.
  OdDbCloner(idMap, false).cloneObjects(this, ids, owner, OdDb::kDrcNotApplicable);
}

void OdDbDatabase::wblockCloneObjects(const OdDbObjectIdArray& ids, const OdDbObjectId& owner, OdDbIdMapping& idMap,
                                      OdDb::DuplicateRecordCloning drc, bool /*deferXlation*/) {
  OdDbCloner(idMap, true).cloneObjects(this, ids, owner, drc);
}

void OdDbDatabase::purge(OdDbObjectIdArray& ids) const { OdDbCloner::purge(this, ids); }

// --- wblock and the current layout ---------------------------------------------------------------

namespace {
// The table of dest that holds records of the source table's kind, or null when owner is no table
// of the source drawing.
OdDbObjectId matchingTable(const OdDbDatabase* source, const OdDbObjectId& owner, const OdDbDatabase* dest) {
  // Pairs each symbol table of the source with its counterpart. Dictionaries are not among them,
  // so wblock refuses an object owned by one.
  const std::pair<OdDbObjectId, OdDbObjectId> tables[] = {
      {source->getBlockTableId(), dest->getBlockTableId()},
      {source->getLayerTableId(), dest->getLayerTableId()},
      {source->getTextStyleTableId(), dest->getTextStyleTableId()},
      {source->getLinetypeTableId(), dest->getLinetypeTableId()},
      {source->getDimStyleTableId(), dest->getDimStyleTableId()},
      {source->getRegAppTableId(), dest->getRegAppTableId()},
      {source->getViewportTableId(), dest->getViewportTableId()},
      {source->getUCSTableId(), dest->getUCSTableId()},
      {source->getViewTableId(), dest->getViewTableId()},
  };
  for (const auto& t : tables)
    if (t.first == owner) return t.second;
  return OdDbObjectId();
}
}  // namespace

// Sorts the ids by where they will live in a new drawing, then clones group by group. Every id is
// checked during the sorting, so a bad one throws before anything is cloned. With no ids the
// result is a drawing with just its standard contents.
OdDbDatabasePtr OdDbDatabase::wblock(const OdDbObjectIdArray& ids, const OdGePoint3d& base) const {
  if (!base.isEqualTo(OdGePoint3d::kOrigin)) throw OdError(eNotImplementedYet);
  OdDbDatabase* self = const_cast<OdDbDatabase*>(this);
  OdDbDatabasePtr dest = OdDbDatabase::createObject();
  // One clone per destination owner, in the order the owners first appear.
  std::vector<std::pair<OdDbObjectId, OdDbObjectIdArray>> groups;
  for (const OdDbObjectId& id : ids) {
    if (id.database() != this) throw OdError(eWrongDatabase);
    OdDbObjectPtr obj = id.safeOpenObject();
    OdDbObjectPtr owner = obj->ownerId().openObject();
    OdDbObjectId destOwner;
    // Entities of any block, paper space included, go to the new model space. Table records go to
    // the table of the same kind.
    if (!owner.isNull() && owner->isKindOf(OdDbBlockTableRecord::desc()))
      destOwner = dest->getModelSpaceId();
    else
      destOwner = matchingTable(this, obj->ownerId(), dest.get());
    if (destOwner.isNull()) throw OdError(eInvalidInput);
    // For a line A, a layer L and a line B this gives two groups: model space with A and B, then
    // the layer table with L.
    auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == destOwner; });
    if (group == groups.end()) group = groups.insert(groups.end(), {destOwner, OdDbObjectIdArray()});
    group->second.append(id);
  }
  // One map serves all the groups, so clones made for an earlier group are known while a later one
  // is cloned.
  OdDbIdMappingPtr idMap = OdDbIdMapping::createObject();
  for (const auto& g : groups) self->wblockCloneObjects(g.second, g.first, *idMap, OdDb::kDrcReplace);
  return dest;
}

// The current layout is expressed through TILEMODE alone: true when layoutId is the layout of
// model space, false for another layout or when model space cannot be opened.
void OdDbDatabase::setCurrentLayout(const OdDbObjectId& layoutId) {
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(getModelSpaceId().openObject().get());
  setTILEMODE(!model.isNull() && model->getLayoutId() == layoutId);
}
