/*
 * Checks the symbol tables of a drawing: what a new database contains, lookup and iteration with
 * erased records, adding and renaming, names that depend on a reference, undo, and the numbering
 * of anonymous blocks. Tests add records by name through addRecord, change or erase them by id,
 * then compare lookups or the list from namesOf. A table is often opened anew for each step, and
 * where a pointer is held on purpose, its open mode is part of what is tested. Each test has its
 * own database, so the expected lists begin with the standard records.
 */
#include "DbBlockTable.h"
#include "DbDictionary.h"
#include "DbDimStyleTable.h"
#include "DbLayerTable.h"
#include "DbLayout.h"
#include "DbLinetypeTable.h"
#include "DbRegAppTable.h"
#include "DbTablesTestUtil.h"
#include "DbTextStyleTable.h"
#include "DbViewportTable.h"

using namespace kytest;
using Names = std::vector<std::string>;

namespace {

class DbTables : public ::testing::Test {
protected:
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbObjectId layers() const { return db->getLayerTableId(); }
};

// ---------------------------------------------------------------------------------------------
// Standard contents

TEST_F(DbTables, StandardContents_RecordsAreTheDatabasesStandardIds) {
  struct Case {
    // Pointers to member functions let a case name its getters while the call is made on the
    // fixture's database.
    OdDbObjectId (OdDbDatabase::*table)() const;
    const wchar_t* name;
    OdDbObjectId (OdDbDatabase::*standard)() const;
  };
  // Some names are spelled in another case than the stored one, such as *PAPER_SPACE and bylayer,
  // so the lookup has to ignore case here too.
  const Case cases[] = {
      {&OdDbDatabase::getBlockTableId, L"*Model_Space", &OdDbDatabase::getModelSpaceId},
      {&OdDbDatabase::getBlockTableId, L"*PAPER_SPACE", &OdDbDatabase::getPaperSpaceId},
      {&OdDbDatabase::getLayerTableId, L"0", &OdDbDatabase::getLayerZeroId},
      {&OdDbDatabase::getLinetypeTableId, L"ByBlock", &OdDbDatabase::getLinetypeByBlockId},
      {&OdDbDatabase::getLinetypeTableId, L"bylayer", &OdDbDatabase::getLinetypeByLayerId},
      {&OdDbDatabase::getLinetypeTableId, L"Continuous", &OdDbDatabase::getLinetypeContinuousId},
      {&OdDbDatabase::getTextStyleTableId, L"Standard", &OdDbDatabase::getTextStyleStandardId},
      {&OdDbDatabase::getDimStyleTableId, L"STANDARD", &OdDbDatabase::getDimStyleStandardId},
      {&OdDbDatabase::getRegAppTableId, L"ACAD", &OdDbDatabase::getRegAppAcadId},
  };
  for (const Case& c : cases) {
    // The bare pointer is needed because ->* is an operator of its own, which a smart pointer's ->
    // does not provide.
    OdDbSymbolTablePtr table = openAs<OdDbSymbolTable>((db.get()->*c.table)());
    const OdDbObjectId id = table->getAt(c.name);
    EXPECT_FALSE(id.isNull()) << OdString(c.name).toUtf8();
    EXPECT_EQ(id, (db.get()->*c.standard)()) << OdString(c.name).toUtf8();
  }
}

TEST_F(DbTables, StandardContents_CurrentValuesAndStyles) {
  EXPECT_EQ(db->getCLAYER(), db->getLayerZeroId());
  EXPECT_EQ(db->getTEXTSTYLE(), db->getTextStyleStandardId());
  EXPECT_EQ(db->getCELTYPE(), db->getLinetypeByLayerId());
  EXPECT_EQ(db->getDIMSTYLE(), db->getDimStyleStandardId());
  EXPECT_EQ(OdDbObjectId(db->getDIMTXSTY()), db->getTextStyleStandardId());

  OdDbTextStyleTableRecordPtr text = openAs<OdDbTextStyleTableRecord>(db->getTextStyleStandardId());
  // A text size of zero means that the style fixes no height.
  EXPECT_EQ(text->textSize(), 0.0);
  EXPECT_EQ(text->fileName(), OdString(L"txt"));
  OdDbDimStyleTableRecordPtr dim = openAs<OdDbDimStyleTableRecord>(db->getDimStyleStandardId());
  EXPECT_EQ(OdDbObjectId(dim->dimtxsty()), db->getTextStyleStandardId());

  OdDbLayerTableRecordPtr zero = openAs<OdDbLayerTableRecord>(db->getLayerZeroId());
  EXPECT_EQ(zero->colorIndex(), 7);
  EXPECT_EQ(zero->linetypeObjectId(), db->getLinetypeContinuousId());

  OdDbViewportTablePtr vports = openAs<OdDbViewportTable>(db->getViewportTableId());
  EXPECT_FALSE(vports->getActiveViewportId().isNull());
  EXPECT_FALSE(db->getNamedObjectsDictionaryId().isNull());
  EXPECT_FALSE(db->getGroupDictionaryId().isNull());
}

TEST_F(DbTables, StandardContents_SpacesAndLayoutsPointAtEachOther) {
  struct Case {
    OdDbObjectId block;
    const wchar_t* layoutName;
    int tabOrder;
    bool model;
  };
  // The model layout has tab order 0 and the first paper layout 1.
  const Case cases[] = {{db->getModelSpaceId(), L"Model", 0, true}, {db->getPaperSpaceId(), L"Layout1", 1, false}};
  OdDbDictionaryPtr layouts = openAs<OdDbDictionary>(db->getLayoutDictionaryId());
  OdDbDictionaryPtr nod = openAs<OdDbDictionary>(db->getNamedObjectsDictionaryId());
  EXPECT_EQ(nod->getAt(L"ACAD_LAYOUT"), db->getLayoutDictionaryId());
  EXPECT_EQ(nod->getAt(L"ACAD_GROUP"), db->getGroupDictionaryId());
  for (const Case& c : cases) {
    OdDbBlockTableRecordPtr block = openAs<OdDbBlockTableRecord>(c.block);
    EXPECT_TRUE(block->isLayout());
    // The names of both spaces begin with an asterisk, yet they do not count as anonymous.
    EXPECT_FALSE(block->isAnonymous());
    // The loop goes round the whole circle: the dictionary entry and the block must give the same
    // layout id, and that layout must lead back to the block it was reached from. A link set on
    // one side only would fail.
    EXPECT_EQ(layouts->getAt(c.layoutName), block->getLayoutId());
    OdDbLayoutPtr layout = openAs<OdDbLayout>(block->getLayoutId());
    EXPECT_EQ(layout->getLayoutName(), OdString(c.layoutName));
    EXPECT_EQ(layout->getTabOrder(), c.tabOrder);
    EXPECT_EQ(layout->getBlockTableRecordId(), c.block);
    EXPECT_EQ(layout->modelType(), c.model);
  }
}

// ---------------------------------------------------------------------------------------------
// Order, lookup, erased records

TEST_F(DbTables, Iteration_TableOrderSkippingErasedRecords) {
  for (const wchar_t* name : {L"A", L"B", L"C", L"D"}) addRecord<OdDbLayerTableRecord>(layers(), name);
  // One erased record lies in the middle and one at the end, so the backward walk has to pass over
  // D before it reports its first name.
  eraseObject(openAs<OdDbSymbolTable>(layers())->getAt(L"B"));
  eraseObject(openAs<OdDbSymbolTable>(layers())->getAt(L"D"));

  EXPECT_EQ(namesOf(layers()), (Names{"0", "A", "C"}));
  EXPECT_EQ(namesOf(layers(), false), (Names{"C", "A", "0"}));
  EXPECT_EQ(namesOf(layers(), true, false), (Names{"0", "A", "B", "C", "D"}));

  // B is erased, so the lookup finds it only with the second argument true; the false for
  // eraseObject then takes the erasure back. B returns between A and C, while D stays erased.
  eraseObject(openAs<OdDbSymbolTable>(layers())->getAt(L"B", true), false);
  EXPECT_EQ(namesOf(layers()), (Names{"0", "A", "B", "C"}));
}

TEST_F(DbTables, GetAt_IgnoresCaseAndErasedRecordsUnlessAsked) {
  const OdDbObjectId id = addRecord<OdDbLayerTableRecord>(layers(), L"Walls-North");
  const OdDbObjectId gone = addRecord<OdDbLayerTableRecord>(layers(), L"Old");
  eraseObject(gone);
  OdDbSymbolTablePtr table = openAs<OdDbSymbolTable>(layers());

  struct Case {
    const wchar_t* name;
    bool erasedToo;
    OdDbObjectId expected;
  };
  // A name has to match as a whole, so Walls does not find Walls-North, and an empty name gives a
  // null id instead of an error.
  const Case cases[] = {
      {L"Walls-North", false, id}, {L"WALLS-NORTH", false, id}, {L"walls-north", false, id},
      {L"Walls", false, {}},       {L"", false, {}},            {L"Old", false, {}},
      {L"OLD", true, gone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(table->getAt(c.name, c.erasedToo), c.expected) << OdString(c.name).toUtf8();
    // Unlike getAt, has is given no way to ask for erased records. For OLD, getAt with true
    // returns an id while has must be false, hence the extra condition on erasedToo.
    EXPECT_EQ(table->has(c.name), !c.expected.isNull() && !c.erasedToo) << OdString(c.name).toUtf8();
  }
  OdDbSymbolTableRecordPtr opened = table->getAt(L"walls-NORTH", OdDb::kForRead);
  ASSERT_FALSE(opened.isNull());
  EXPECT_EQ(opened->objectId(), id);
  // The overload that opens the record returns a null pointer for an erased name and does not
  // throw.
  EXPECT_TRUE(table->getAt(L"old", OdDb::kForRead).isNull());
  EXPECT_TRUE(table->has(id));
  EXPECT_FALSE(table->has(gone));
  // The id belongs to a live record, but of another table.
  EXPECT_FALSE(table->has(db->getTextStyleStandardId()));
}

TEST_F(DbTables, Add_NameOfAnErasedRecordIsFreeAgain) {
  const OdDbObjectId first = addRecord<OdDbTextStyleTableRecord>(db->getTextStyleTableId(), L"Notes");
  eraseObject(first);
  const OdDbObjectId second = addRecord<OdDbTextStyleTableRecord>(db->getTextStyleTableId(), L"NOTES");
  EXPECT_NE(first, second);
  OdDbSymbolTablePtr table = openAs<OdDbSymbolTable>(db->getTextStyleTableId());
  EXPECT_EQ(table->getAt(L"notes"), second);
  // Two records now match, and the erased one was added first. The live one must win even when
  // erased records are asked for.
  EXPECT_EQ(table->getAt(L"notes", true), second);
  EXPECT_EQ(namesOf(db->getTextStyleTableId()), (Names{"Standard", "NOTES"}));
}

TEST_F(DbTables, Add_RefusesWhatCannotEnterTheTable) {
  addRecord<OdDbLayerTableRecord>(layers(), L"Taken");
  // Open for write throughout the loop, so each refusal comes from the record and not from the
  // open mode.
  OdDbSymbolTablePtr table = openAs<OdDbSymbolTable>(layers(), OdDb::kForWrite);
  // Names the record while it is in no table, where a name already in use is accepted; the
  // collision comes up only at add.
  auto named = [](OdSmartPtr<OdDbSymbolTableRecord> rec, const wchar_t* name) {
    rec->setName(name);
    return rec;
  };
  struct Case {
    const char* what;
    OdDbSymbolTableRecordPtr record;
    OdResult expected;
  };
  const Case cases[] = {
      {"live name in other case", named(OdDbLayerTableRecord::createObject(), L"TAKEN"), eDuplicateRecordName},
      {"record of another table", named(OdDbTextStyleTableRecord::createObject(), L"Text"), eWrongObjectType},
      {"no name", OdDbLayerTableRecord::createObject(), eInvalidSymbolTableName},
      {"already resident", openAs<OdDbSymbolTableRecord>(db->getLayerZeroId()), eAlreadyInDb},
      {"null", OdDbSymbolTableRecordPtr(), eNullObjectPointer},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(errorOf([&] { table->add(c.record); }), c.expected) << c.what;
    // A refused record must stay outside the database. The null case has no object to ask, and
    // layer 0 was resident from the start, so both are left out.
    if (!c.record.isNull() && c.expected != eAlreadyInDb) {
      EXPECT_FALSE(c.record->isDBRO()) << c.what;
    }
  }
  // Ends the write open before namesOf and the read-only pointer below open the same table.
  table.release();
  EXPECT_EQ(namesOf(layers()), (Names{"0", "Taken"}));

  OdDbSymbolTablePtr readOnly = openAs<OdDbSymbolTable>(layers());
  EXPECT_EQ(errorOf([&] { readOnly->add(named(OdDbLayerTableRecord::createObject(), L"New")); }), eNotOpenForWrite);
}

TEST_F(DbTables, SetName_CollisionsAreRefusedAndLookupFollowsTheName) {
  const OdDbObjectId a = addRecord<OdDbLayerTableRecord>(layers(), L"A");
  const OdDbObjectId b = addRecord<OdDbLayerTableRecord>(layers(), L"B");
  const OdDbObjectId c = addRecord<OdDbLayerTableRecord>(layers(), L"C");
  // Erased so that a later case can give its name to another record.
  eraseObject(c);

  struct Case {
    const wchar_t* newName;
    OdResult expected;
    const wchar_t* nameAfter;
  };
  // One record renamed step by step: each case starts from the name the one before left.
  const Case cases[] = {
      {L"b", eDuplicateRecordName, L"A"}, {L"", eInvalidSymbolTableName, L"A"}, {L"a", eOk, L"a"},
      {L"C", eOk, L"C"},                 {L"P", eOk, L"P"},
  };
  // Renaming to b collides with the live record B, but a is accepted because the only match is the
  // record itself, and C because its holder is erased. A refused name comes back as a result code
  // and leaves the old name in place. Inside the loop c is a case and hides the record id c, which
  // is used again further down.
  for (const Case& c : cases) {
    OdDbSymbolTableRecordPtr rec = openAs<OdDbSymbolTableRecord>(a, OdDb::kForWrite);
    EXPECT_EQ(rec->setName(c.newName), c.expected) << OdString(c.newName).toUtf8();
    EXPECT_EQ(rec->getName(), OdString(c.nameAfter));
  }
  // As a style manager does it: the table open for write while one of its records is renamed.
  OdDbSymbolTablePtr table = openAs<OdDbSymbolTable>(layers(), OdDb::kForWrite);
  // The table pointer was taken before this rename, and its lookups below must already follow the
  // new name.
  ASSERT_EQ(openAs<OdDbSymbolTableRecord>(a, OdDb::kForWrite)->setName(L"Q"), eOk);
  EXPECT_EQ(table->getAt(L"q"), a);
  EXPECT_TRUE(table->getAt(L"A").isNull());
  EXPECT_TRUE(table->getAt(L"C").isNull());
  // The renamed record gave up the name C when it became P, so a search that includes erased
  // records finds the old holder.
  EXPECT_EQ(table->getAt(L"C", true), c);
  EXPECT_EQ(table->getAt(L"B"), b);
}

}  // namespace

namespace {

TEST_F(DbTables, IsDependent_NamesOfTheFormRefBarName) {
  struct Case {
    const wchar_t* name;
    bool dependent;
  };
  // The bar needs at least one character on each side, and further bars do no harm: a|b|c is
  // dependent, while |Standard and xref| are not.
  const Case cases[] = {{L"xref|Standard", true}, {L"a|b|c", true}, {L"Standard", false},
                        {L"|Standard", false},    {L"xref|", false}, {L"|", false}};
  for (const Case& c : cases) {
    // The record stays in no table, so the answer has to come from its name alone.
    OdDbDimStyleTableRecordPtr rec = OdDbDimStyleTableRecord::createObject();
    rec->setName(c.name);
    EXPECT_EQ(rec->isDependent(), c.dependent) << OdString(c.name).toUtf8();
  }
}

TEST_F(DbTables, IsResolved_DependentRecordNeedsItsReferenceBlock) {
  // The part before the bar is the name of the block to look for. PLAN, added below, matches plan
  // because case is ignored.
  const OdDbObjectId dep = addRecord<OdDbDimStyleTableRecord>(db->getDimStyleTableId(), L"plan|Standard");
  EXPECT_FALSE(openAs<OdDbSymbolTableRecord>(dep)->isResolved());
  // A name without a bar depends on no reference and counts as resolved.
  EXPECT_TRUE(openAs<OdDbSymbolTableRecord>(db->getDimStyleStandardId())->isResolved());

  const OdDbObjectId ref = addRecord<OdDbBlockTableRecord>(db->getBlockTableId(), L"PLAN");
  EXPECT_FALSE(openAs<OdDbSymbolTableRecord>(dep)->isResolved());  // a block of this drawing
  // The path name turns the block into an external reference, and only then is the dependent
  // record resolved.
  openAs<OdDbBlockTableRecord>(ref, OdDb::kForWrite)->setPathName(L"plan.dwg");
  EXPECT_TRUE(openAs<OdDbSymbolTableRecord>(dep)->isResolved());
}

// ---------------------------------------------------------------------------------------------
// Undo

TEST_F(DbTables, Undo_RevertsAddAndRenameAndTheLookupFollows) {
  // The add and the rename go into separate records, so each undo takes back one of them.
  db->startUndoRecord();
  const OdDbObjectId id = addRecord<OdDbLinetypeTableRecord>(db->getLinetypeTableId(), L"Dashed");
  db->startUndoRecord();
  ASSERT_EQ(openAs<OdDbSymbolTableRecord>(id, OdDb::kForWrite)->setName(L"Hidden"), eOk);
  // This pointer is held across both undos, so its lookups have to follow names that change
  // beneath it, first from Hidden back to Dashed and then to nothing.
  OdDbSymbolTablePtr table = openAs<OdDbSymbolTable>(db->getLinetypeTableId());
  EXPECT_EQ(table->getAt(L"hidden"), id);

  db->undo();
  EXPECT_EQ(table->getAt(L"DASHED"), id);
  EXPECT_TRUE(table->getAt(L"Hidden").isNull());
  EXPECT_EQ(openAs<OdDbSymbolTableRecord>(id)->getName(), OdString(L"Dashed"));

  db->undo();
  EXPECT_TRUE(table->getAt(L"Dashed").isNull());
  EXPECT_EQ(namesOf(db->getLinetypeTableId()), (Names{"ByBlock", "ByLayer", "Continuous"}));
  // The id variable still exists, but the table no longer counts it as one of its records.
  EXPECT_FALSE(table->has(id));
  // The name is free again.
  EXPECT_NO_THROW(addRecord<OdDbLinetypeTableRecord>(db->getLinetypeTableId(), L"Dashed"));
}

TEST_F(DbTables, Undo_OfEraseBringsTheRecordBackInItsPlace) {
  for (const wchar_t* name : {L"A", L"B", L"C"}) addRecord<OdDbRegAppTableRecord>(db->getRegAppTableId(), name);
  db->startUndoRecord();
  // B lies between A and C, so a record brought back at the end of the table would be noticed.
  eraseObject(openAs<OdDbSymbolTable>(db->getRegAppTableId())->getAt(L"B"));
  EXPECT_EQ(namesOf(db->getRegAppTableId()), (Names{"ACAD", "A", "C"}));
  db->undo();
  EXPECT_EQ(namesOf(db->getRegAppTableId()), (Names{"ACAD", "A", "B", "C"}));
  EXPECT_TRUE(openAs<OdDbSymbolTable>(db->getRegAppTableId())->has(L"b"));
}

TEST_F(DbTables, Undo_RevertsRecordProperties) {
  const OdDbObjectId id = addRecord<OdDbLayerTableRecord>(layers(), L"Doors");
  db->startUndoRecord();
  {
    // The write open ends with this scope, before the undo.
    OdDbLayerTableRecordPtr layer = openAs<OdDbLayerTableRecord>(id, OdDb::kForWrite);
    layer->setColorIndex(1);
    layer->setIsFrozen(true);
    layer->setIsLocked(true);
    layer->setLineWeight(OdDb::kLnWt050);
  }
  db->undo();
  OdDbLayerTableRecordPtr layer = openAs<OdDbLayerTableRecord>(id);
  // The test never set these values: they are the ones a new layer starts with, so all four
  // changes have to be gone.
  EXPECT_EQ(layer->colorIndex(), 7);
  EXPECT_FALSE(layer->isFrozen());
  EXPECT_FALSE(layer->isLocked());
  EXPECT_EQ(layer->lineWeight(), OdDb::kLnWtByLwDefault);
}

TEST_F(DbTables, Setters_NeedTheRecordOpenForWrite) {
  OdDbLayerTableRecordPtr layer = openAs<OdDbLayerTableRecord>(db->getLayerZeroId());
  EXPECT_EQ(errorOf([&] { layer->setIsOff(true); }), eNotOpenForWrite);
  // Here setName throws, while a bad or duplicate name on a record open for write is reported
  // through its return value. Callers have to deal with both.
  EXPECT_EQ(errorOf([&] { layer->setName(L"Zero"); }), eNotOpenForWrite);
  EXPECT_FALSE(layer->isOff());
  EXPECT_EQ(layer->getName(), OdString(L"0"));
}

// ---------------------------------------------------------------------------------------------
// Anonymous blocks

TEST_F(DbTables, AnonymousBlocks_AreNumberedPerLetter) {
  const OdDbObjectId blocks = db->getBlockTableId();
  addRecord<OdDbBlockTableRecord>(blocks, L"*D2");  // a number in use is passed over
  struct Case {
    const wchar_t* requested;
    const char* given;
  };
  // With *D2 taken, *D gives 1, then skips to 3. *U has a count of its own and starts at 1. A
  // small d shares the count of D and comes out as a capital, giving *D4.
  const Case cases[] = {{L"*D", "*D1"}, {L"*D", "*D3"}, {L"*U", "*U1"}, {L"*d", "*D4"}, {L"*U", "*U2"}};
  for (const Case& c : cases) {
    const OdDbObjectId id = addRecord<OdDbBlockTableRecord>(blocks, c.requested);
    OdDbBlockTableRecordPtr block = openAs<OdDbBlockTableRecord>(id);
    EXPECT_EQ(block->getName().toUtf8(), c.given);
    EXPECT_TRUE(block->isAnonymous());
  }
  // Erased names are not given out again.
  eraseObject(openAs<OdDbSymbolTable>(blocks)->getAt(L"*D4"));
  // The highest live number is now 3, yet the next is 5, because the erased *D4 still counts.
  EXPECT_EQ(openAs<OdDbBlockTableRecord>(addRecord<OdDbBlockTableRecord>(blocks, L"*D"))->getName(), OdString(L"*D5"));

  struct Named {
    const wchar_t* name;
    bool anonymous;
  };
  // An asterisk alone does not make a name anonymous: *Paper_Space0 is not, while *DX is, even
  // with no number after the letter.
  for (const Named& n : {Named{L"Door", false}, Named{L"*Paper_Space0", false}, Named{L"*DX", true}}) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(n.name);
    EXPECT_EQ(block->isAnonymous(), n.anonymous) << OdString(n.name).toUtf8();
  }
}

}  // namespace
