#pragma once
// The drawing database: objects by id and handle, symbol tables, header variables, undo journal.
#include "CmColor.h"
#include "DbObject.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePoint3d.h"
#include "Ge/GeVector3d.h"
#include <functional>
#include <memory>

class OdDbJournal;
class OdDbIdMapping;
class OdDbDatabaseImpl;
class OdDbDimStyleTableRecord;

namespace OdDb {
enum MeasurementValue { kEnglish = 0, kMetric = 1 };
enum UnitsValue { kUnitsUndefined = 0, kUnitsInches = 1, kUnitsFeet = 2, kUnitsMiles = 3, kUnitsMillimeters = 4,
                  kUnitsCentimeters = 5, kUnitsMeters = 6 };
enum DuplicateRecordCloning { kDrcNotApplicable = 0, kDrcIgnore = 1, kDrcReplace = 2, kDrcXrefMangleName = 3,
                              kDrcMangleName = 4, kDrcUnmangleName = 5 };
}  // namespace OdDb

// Told of what happens to the objects of a drawing, undo included; attached to the database, not
// stored in it.
class ODA_EXPORT OdDbDatabaseReactor : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbDatabaseReactor);
  // The object became resident (its owner lists it once the call that appends it returns).
  virtual void objectAppended(const OdDbDatabase*, const OdDbObject*) {}
  // Undo took the object out of the drawing; it still has its id and owner during the call.
  virtual void objectUnAppended(const OdDbDatabase*, const OdDbObject*) {}
  // The first change of a write-open.
  virtual void objectOpenedForModify(const OdDbDatabase*, const OdDbObject*) {}
  // A write-open that changed the object ended (erased objects too), undo restored the object, or
  // the object took over another's id.
  virtual void objectModified(const OdDbDatabase*, const OdDbObject*) {}
  virtual void objectErased(const OdDbDatabase*, const OdDbObject*, bool /*erased*/ = true) {}
  // The database is going away.
  virtual void goodbye(const OdDbDatabase*) {}
};
typedef OdSmartPtr<OdDbDatabaseReactor> OdDbDatabaseReactorPtr;

class ODA_EXPORT OdDbDatabase : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbDatabase);

  // A new drawing with its standard contents: model and paper space, layer "0", linetypes
  // "ByBlock", "ByLayer" and "Continuous", text style and dimension style "Standard", regapp "ACAD",
  // the named-objects dictionary with its layout and group dictionaries.
  OdDbDatabase();
  ~OdDbDatabase() override;

  // Makes obj database-resident, owned by ownerId; a null handle takes the next free one.
  OdDbObjectId addOdDbObject(OdDbObject* obj, const OdDbObjectId& ownerId = OdDbObjectId::kNull,
                             const OdDbHandle& handle = OdDbHandle());
  // The id of a handle, or null.
  OdDbObjectId getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound = false) const;
  OdDbHandle handseed() const;

  // Tables and standard objects.
  OdDbObjectId getBlockTableId() const;
  OdDbObjectId getLayerTableId() const;
  OdDbObjectId getTextStyleTableId() const;
  OdDbObjectId getLinetypeTableId() const;
  OdDbObjectId getDimStyleTableId() const;
  OdDbObjectId getRegAppTableId() const;
  OdDbObjectId getViewportTableId() const;
  OdDbObjectId getUCSTableId() const;
  OdDbObjectId getViewTableId() const;
  OdDbObjectId getNamedObjectsDictionaryId() const;
  OdDbObjectId getLayoutDictionaryId() const;
  OdDbObjectId getGroupDictionaryId() const;
  OdDbObjectId getModelSpaceId() const;
  OdDbObjectId getPaperSpaceId() const;
  OdDbObjectId getLayerZeroId() const;
  OdDbObjectId getLinetypeByBlockId() const;
  OdDbObjectId getLinetypeByLayerId() const;
  OdDbObjectId getLinetypeContinuousId() const;
  OdDbObjectId getTextStyleStandardId() const;
  OdDbObjectId getDimStyleStandardId() const;
  OdDbObjectId getRegAppAcadId() const;
  // Registers an application name for xdata; false when it was registered already.
  bool newRegApp(const OdString& name);

  // Header variables (current values).
  OdDbObjectId getCLAYER() const;
  void setCLAYER(const OdDbObjectId& layer);
  OdDbObjectId getTEXTSTYLE() const;
  void setTEXTSTYLE(const OdDbObjectId& style);
  OdDbObjectId getCELTYPE() const;
  void setCELTYPE(const OdDbObjectId& lt);
  OdCmColor getCECOLOR() const;
  void setCECOLOR(const OdCmColor& c);
  OdDb::LineWeight getCELWEIGHT() const;
  void setCELWEIGHT(OdDb::LineWeight w);
  OdDbObjectId getDIMSTYLE() const;
  // Makes the style current: its values become the current dimension variables.
  void setDIMSTYLE(const OdDbObjectId& style);
  OdDbObjectId dimstyle() const { return getDIMSTYLE(); }
  void setDimstyle(const OdDbObjectId& style) { setDIMSTYLE(style); }
  // Dimension associativity: 0 exploded, 1 non-associative, 2 associative.
  OdUInt8 getDIMASSOC() const;
  void setDIMASSOC(OdUInt8 v);
  bool getDIMASO() const;
  void setDIMASO(bool v);
  bool getORTHOMODE() const;
  void setORTHOMODE(bool v);
  OdInt16 getOSMODE() const;
  void setOSMODE(OdInt16 v);
  OdDb::UnitsValue getINSUNITS() const;
  void setINSUNITS(OdDb::UnitsValue v);
  OdDb::MeasurementValue getMEASUREMENT() const;
  void setMEASUREMENT(OdDb::MeasurementValue v);
  OdInt16 getLUNITS() const;
  void setLUNITS(OdInt16 v);
  OdInt16 getLUPREC() const;
  void setLUPREC(OdInt16 v);
  OdInt16 getAUNITS() const;
  void setAUNITS(OdInt16 v);
  OdInt16 getAUPREC() const;
  void setAUPREC(OdInt16 v);
  double getANGBASE() const;
  void setANGBASE(double v);
  bool getANGDIR() const;
  void setANGDIR(bool v);
  double getTEXTSIZE() const;
  void setTEXTSIZE(double v);
  bool getTILEMODE() const;
  void setTILEMODE(bool v);
  // The model layout makes model space current (TILEMODE on); any other layout paper space.
  void setCurrentLayout(const OdDbObjectId& layoutId);
  double getLTSCALE() const;
  void setLTSCALE(double v);
  double getCANNOSCALE() const;  // current annotation scale factor (paper units per drawing unit)
  void setCANNOSCALE(double v);
  OdInt16 getPDMODE() const;
  void setPDMODE(OdInt16 v);
  double getPDSIZE() const;
  void setPDSIZE(double v);
  // The gap a break leaves in the lines of a dimension or multileader (times DIMSCALE), 0 or more.
  double getDIMBREAK() const;
  void setDIMBREAK(double v);
  // The scale new multileaders take (0 or more; 0 leaves them at their own scale).
  double getMLEADERSCALE() const;
  void setMLEADERSCALE(double v);
  // The current multileader style as set; null until one is set, which stands for "Standard".
  // Throws OdError for an id that is no multileader style.
  OdDbObjectId getCMLEADERSTYLE() const;
  void setCMLEADERSTYLE(const OdDbObjectId& style);
  // --- Multileader styles (DbMLeaderStyle.cpp) ---
  // The dictionary "ACAD_MLEADERSTYLE" of the named-objects dictionary, made with its "Standard"
  // style on first use (so drawings that never use a multileader hold neither); null when it does not
  // exist and createIfNotFound is false.
  OdDbObjectId getMLeaderStyleDictionaryId(bool createIfNotFound = true);
  OdDbObjectId getMLeaderStyleDictionaryId(bool createIfNotFound = false) const;
  // The current multileader style: CMLEADERSTYLE, or "Standard".
  OdDbObjectId mleaderstyle();
  OdDbObjectId mleaderstyle() const;
  void setMLeaderstyle(const OdDbObjectId& style) { setCMLEADERSTYLE(style); }
  // --- end of multileader styles ---
  OdGePoint3d getUCSORG() const;
  OdGeVector3d getUCSXDIR() const;
  OdGeVector3d getUCSYDIR() const;
  void setUCS(const OdGePoint3d& origin, const OdGeVector3d& xDir, const OdGeVector3d& yDir);

  // The current dimension variables, one getter and setter each: getDIMASZ() / setDIMASZ(v)…
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) \
  Type getDIM##UPPER() const;                                  \
  void setDIM##UPPER(Type v);
#include "DimVarDefs.h"
#undef ODDB_DIMVAR

  // --- Dimension style data (symbol tables, DbDimStyleTableRecord.cpp) ---
  // Fills the record with the drawing's current value of every dimension variable.
  void getDimstyleData(OdDbDimStyleTableRecord* record) const;
  // The record's 78 values become the drawing's current dimension variables (which drops the
  // drawing's own overrides); the current style stays as it is.
  void setDimstyleData(const OdDbDimStyleTableRecord* record);
  // The same with the values of the style of that id; throws OdError when it is no dimension style.
  void setDimstyleData(const OdDbObjectId& styleId);
  // --- end of dimension style data ---

  // Any header or dimension variable by name (without regard to case), as a result buffer;
  // null for an unknown name. setSysVar throws OdError_InvalidSysvarValue for a value of the wrong type.
  OdResBufPtr getSysVar(const OdString& name) const;
  void setSysVar(const OdString& name, const OdResBuf* value);
  // Names of every variable getSysVar knows, header variables first.
  static OdStringArray sysVarNames();

  // Undo journal. The host starts a record before each command; undo() reverts the newest one.
  void startUndoRecord();
  bool hasUndo() const;
  void undo();
  // While blocked, records started are nested in the current one: undo() reverts the newest nested
  // record; once unblocked, the enclosing record is undone with all that it holds.
  void blockUndoRecording(bool block);
  bool isUndoBlockStarted() const;
  // While disabled nothing is recorded.
  void disableUndoRecording(bool disable);
  bool undoRecordingDisabled() const;
  // Adds an action to the current record, run when the record is undone (for state the host keeps
  // beside the drawing, such as its history entries).
  void addUndoAction(std::function<void()> revert);

  // The transformation set: the objects an edit command is transforming together, and the matrix it
  // transforms them by. An association record whose dimension is in the set still follows its
  // references but leaves the dimension to the command, so a dimension transformed with its geometry
  // moves once, whatever the order; a dimension whose geometry is all in the set, without it, is
  // transformed by the matrix as if it were. An empty array clears the set;
  // OdDbTransformationScope declares one for a block of code.
  void setTransformationSet(const OdDbObjectIdArray& ids, const OdGeMatrix3d& xform);
  bool isInTransformationSet(const OdDbObjectId& id) const;
  // The matrix of the set; the identity while there is none.
  const OdGeMatrix3d& transformationSetMatrix() const;

  // Cloning. deepCloneObjects copies objects (and what they own) into owner within this drawing;
  // wblockCloneObjects copies them into another drawing, following their references.
  void deepCloneObjects(const OdDbObjectIdArray& ids, const OdDbObjectId& owner, OdDbIdMapping& idMap,
                        bool deferXlation = false);
  void wblockCloneObjects(const OdDbObjectIdArray& ids, const OdDbObjectId& owner, OdDbIdMapping& idMap,
                          OdDb::DuplicateRecordCloning drc, bool deferXlation = false);
  // A new drawing holding copies of the objects (with what they own and reference): entities go
  // into its model space, symbol table records into its table of their kind, replacing a standard
  // record of the same name. Throws OdError: eWrongDatabase for an id of another drawing,
  // eInvalidInput for an object that is neither, eNotImplementedYet for a base other than the origin.
  OdSmartPtr<OdDbDatabase> wblock(const OdDbObjectIdArray& ids, const OdGePoint3d& base) const;
  // Leaves in ids only the objects that nothing references and that may be erased.
  void purge(OdDbObjectIdArray& ids) const;

  // Reactors, each held once and told in the order they were added.
  void addReactor(OdDbDatabaseReactor* reactor);
  void removeReactor(OdDbDatabaseReactor* reactor);

  // Internal: used by the objects, ids and journal of the database.
  OdDbDatabaseImpl* impl() const { return m_impl.get(); }

private:
  std::unique_ptr<OdDbDatabaseImpl> m_impl;
};
typedef OdSmartPtr<OdDbDatabase> OdDbDatabasePtr;

// Declares ids, transformed by xform, as the drawing's transformation set while it lives (a throw on
// the way clears it too).
class OdDbTransformationScope {
public:
  OdDbTransformationScope(OdDbDatabase* db, const OdDbObjectIdArray& ids, const OdGeMatrix3d& xform) : m_db(db) {
    if (m_db) m_db->setTransformationSet(ids, xform);
  }
  ~OdDbTransformationScope() {
    if (m_db) m_db->setTransformationSet(OdDbObjectIdArray(), OdGeMatrix3d::kIdentity);
  }
  OdDbTransformationScope(const OdDbTransformationScope&) = delete;
  OdDbTransformationScope& operator=(const OdDbTransformationScope&) = delete;

private:
  OdDbDatabase* m_db;
};
