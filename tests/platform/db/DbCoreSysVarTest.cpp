/*
 * Sets and reads a drawing database's named variables in three ways: by name through setSysVar and
 * getSysVar, through the typed getters and setters, and through the descriptions that judge, read,
 * write and convert values. Values travel as result buffers, and the type a setter takes can
 * differ from the type the getter answers with, so both are checked. Most tests are tables of
 * cases walked by one loop, with SCOPED_TRACE naming the variable of a failing row. Rows of one
 * table share one database, so what an earlier row set is still there for the later ones.
 */
#include "DbBlockTable.h"
#include "DbCoreTestObjects.h"
#include "DbDimStyleTable.h"
#include "DbDimStyleTableRecord.h"
#include "DbLayerTable.h"
#include "DbSysVarDesc.h"
#include "RxDictionary.h"

using namespace kydb;

namespace {

// GoogleTest builds a new fixture for each test, so db starts fresh and nothing set in one test
// reaches another.
class DbSysVars : public ::testing::Test {
protected:
  // The table is handled through its base class, so the compiler does not check that Rec suits it;
  // the caller must pair them. The record is named before it is added, and the returned id
  // outlives both local pointers.
  template <class Rec>
  OdDbObjectId addRecord(const OdDbObjectId& tableId, const OdString& name) {
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.safeOpenObject(OdDb::kForWrite).get());
    OdSmartPtr<Rec> rec = Rec::createObject();
    rec->setName(name);
    return table->add(rec);
  }
  OdDbDatabasePtr db = OdDbDatabase::createObject();
};

// A colour is an object and not a number, so it is put in with setColor after the buffer is made.
OdResBufPtr rbColor(OdInt16 index) {
  OdCmColor c;
  c.setColorIndex(index);
  OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtColor);
  rb->setColor(c);
  return rb;
}

// Two buffers hold the same value of their type's kind.
bool sameValue(const OdResBuf* a, const OdResBuf* b) {
  // The type of a alone picks the accessor, so b must be of the same kind. Doubles are compared
  // exactly, which suits values that were stored and read back without arithmetic.
  switch (OdDxfCode::_getType(a->restype())) {
    case OdDxfCode::Double:
    case OdDxfCode::Angle: return a->getDouble() == b->getDouble();
    case OdDxfCode::String: return a->getString() == b->getString();
    case OdDxfCode::Point: return a->getPoint3d().isEqualTo(b->getPoint3d());
    case OdDxfCode::Color: return a->getColor() == b->getColor();
    case OdDxfCode::ObjectId: return a->getObjectId() == b->getObjectId();
    // Whole numbers of the different widths and booleans land here and are compared widened to 64
    // bits.
    default: return a->getInt64() == b->getInt64();
  }
}

TEST_F(DbSysVars, SetAndGetByNameRoundTrip) {
  // The CLAYER and DIMBLK rows name these two records. They must exist before the loop runs,
  // because a name without a record is refused.
  addRecord<OdDbLayerTableRecord>(db->getLayerTableId(), L"Walls");
  addRecord<OdDbBlockTableRecord>(db->getBlockTableId(), L"_DOT");
  struct Case {
    const OdChar* name;
    OdResBufPtr value;
    int type;  // the type getSysVar answers with
  };
  const Case cases[] = {
      // First: making a style current loads its values into the dimension variables.
      {L"DIMSTYLE", OdResBuf::newRb(OdResBuf::kRtString, L"Standard"), OdResBuf::kRtString},
      {L"DIMASZ", OdResBuf::newRb(OdResBuf::kRtDouble, 0.25), OdResBuf::kRtDouble},
      {L"dimdec", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(2)), OdResBuf::kRtShort},
      {L"DIMTIH", OdResBuf::newRb(OdResBuf::kDxfBool, false), OdResBuf::kDxfBool},
      {L"DIMSAH", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(1)), OdResBuf::kDxfBool},
      {L"DIMZIN", OdResBuf::newRb(OdResBuf::kDxfInt8, OdInt16(8)), OdResBuf::kDxfInt8},
      {L"DIMALTD", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(3)), OdResBuf::kRtShort},
      {L"DIMCLRD", rbColor(1), OdResBuf::kRtColor},
      {L"DIMLWD", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(-1)), OdResBuf::kRtShort},
      {L"DIMPOST", OdResBuf::newRb(OdResBuf::kRtString, L"<> mm"), OdResBuf::kRtString},
      {L"DIMTXSTY", OdResBuf::newRb(OdResBuf::kRtString, L"Standard"), OdResBuf::kRtString},
      {L"DIMBLK", OdResBuf::newRb(OdResBuf::kRtString, L"_DOT"), OdResBuf::kRtString},
      {L"DIMLTYPE", OdResBuf::newRb(OdResBuf::kRtString, L"Continuous"), OdResBuf::kRtString},
      {L"DIMASSOC", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(1)), OdResBuf::kRtShort},
      {L"ORTHOMODE", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(1)), OdResBuf::kRtShort},
      {L"OSMODE", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(33)), OdResBuf::kRtShort},
      {L"INSUNITS", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(4)), OdResBuf::kRtShort},
      {L"MEASUREMENT", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(1)), OdResBuf::kRtShort},
      {L"LUNITS", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(4)), OdResBuf::kRtShort},
      {L"LUPREC", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(3)), OdResBuf::kRtShort},
      {L"AUNITS", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(1)), OdResBuf::kRtShort},
      {L"AUPREC", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(2)), OdResBuf::kRtShort},
      {L"ANGBASE", OdResBuf::newRb(OdResBuf::kRtAngle, 0.5), OdResBuf::kRtAngle},
      {L"ANGDIR", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(1)), OdResBuf::kRtShort},
      {L"TEXTSIZE", OdResBuf::newRb(OdResBuf::kRtDouble, 2.5), OdResBuf::kRtDouble},
      {L"TILEMODE", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(0)), OdResBuf::kRtShort},
      {L"LTSCALE", OdResBuf::newRb(OdResBuf::kRtDouble, 2.0), OdResBuf::kRtDouble},
      {L"CANNOSCALE", OdResBuf::newRb(OdResBuf::kRtDouble, 0.5), OdResBuf::kRtDouble},
      {L"PDMODE", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(35)), OdResBuf::kRtShort},
      {L"PDSIZE", OdResBuf::newRb(OdResBuf::kRtDouble, -5.0), OdResBuf::kRtDouble},
      {L"CLAYER", OdResBuf::newRb(OdResBuf::kRtString, L"walls"), OdResBuf::kRtString},
      {L"TEXTSTYLE", OdResBuf::newRb(OdResBuf::kRtString, L"Standard"), OdResBuf::kRtString},
      {L"CELTYPE", OdResBuf::newRb(OdResBuf::kRtString, L"Continuous"), OdResBuf::kRtString},
      {L"CECOLOR", rbColor(3), OdResBuf::kRtColor},
      {L"CELWEIGHT", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(25)), OdResBuf::kRtShort},
      {L"UCSORG", OdResBuf::newRb(OdResBuf::kRt3dpoint, OdGePoint3d(1, 2, 3)), OdResBuf::kRt3dpoint},
      {L"UCSXDIR", OdResBuf::newRb(OdResBuf::kRt3dpoint, OdGePoint3d(0, 1, 0)), OdResBuf::kRt3dpoint},
  };
  // The type of the answer is checked for each row, the value only where the next condition allows
  // it.
  for (const Case& c : cases) {
    SCOPED_TRACE(OdString(c.name).toUtf8());
    ASSERT_NO_THROW(db->setSysVar(c.name, c.value));
    OdResBufPtr got = db->getSysVar(c.name);
    ASSERT_FALSE(got.isNull());
    EXPECT_EQ(got->restype(), c.type);
    // DIMSAH goes in as a short and comes back as kDxfBool, so sameValue does not apply and the
    // typed getter checks it below. CLAYER is set as "walls" but answers "Walls", which an exact
    // string comparison would reject.
    if (c.value->restype() == c.type && OdString(c.name).iCompare(L"CLAYER") != 0) {
      EXPECT_TRUE(sameValue(got, c.value));
    }
  }
  // The typed getters saw the same changes.
  EXPECT_DOUBLE_EQ(db->getDIMASZ(), 0.25);
  // This row's value was skipped in the loop: the short 1 must have become true.
  EXPECT_TRUE(db->getDIMSAH());
  EXPECT_EQ(db->getDIMZIN(), 8);
  // DIMBLK was set by name, yet the typed getter gives the id of the block record.
  EXPECT_EQ(db->getDIMBLK(), OdDbBlockTablePtr(OdDbBlockTable::cast(db->getBlockTableId().openObject().get()))->getAt(L"_DOT"));
  EXPECT_EQ(db->getDIMLTYPE(), db->getLinetypeContinuousId());
  // The lookup ignores case, and the answer has the record's own spelling, not the one that was
  // typed.
  EXPECT_EQ(db->getSysVar(L"CLAYER")->getString(), OdString(L"Walls"));
  EXPECT_EQ(db->getINSUNITS(), OdDb::kUnitsMillimeters);
  EXPECT_EQ(db->getUCSXDIR(), OdGeVector3d(0, 1, 0));
  // With the normal (0, 0, 1) and x at (0, 1, 0), y is normal × x = (0·0 − 1·1, 1·0 − 0·0, 0) =
  // (-1, 0, 0).
  EXPECT_EQ(db->getUCSYDIR(), OdGeVector3d(-1, 0, 0));  // kept perpendicular to the new x
  // "." or nothing stands for no block.
  db->setSysVar(L"DIMBLK", OdResBuf::newRb(OdResBuf::kRtString, L"."));
  // DIMBLK still held _DOT from the table, so a null id shows that the dot cleared it.
  EXPECT_TRUE(db->getDIMBLK().isNull());
}

TEST_F(DbSysVars, ValuesOfTheWrongTypeOrOutOfRangeAreRefused) {
  struct Case {
    const OdChar* name;
    OdResBufPtr value;
  };
  // The rows fail for different reasons: text for a number, 70000 too wide for 16 bits, 2 for a
  // boolean, a layer's id where a text style belongs, a name without a record, or a vector without
  // a usable direction.
  const Case cases[] = {
      {L"DIMASZ", OdResBuf::newRb(OdResBuf::kRtString, L"big")},
      {L"DIMDEC", OdResBuf::newRb(OdResBuf::kRtDouble, 2.5)},
      {L"DIMDEC", OdResBuf::newRb(OdResBuf::kRtLong, OdInt32(70000))},
      {L"DIMTIH", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(2))},
      {L"DIMZIN", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(-1))},
      {L"DIMPOST", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(1))},
      {L"DIMBLK", OdResBuf::newRb(OdResBuf::kRtString, L"NoSuchBlock")},
      {L"DIMTXSTY", OdResBuf::newRb(OdResBuf::kDxfHardPointerId, db->getLayerZeroId())},
      {L"DIMCLRD", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(300))},
      {L"DIMASSOC", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(3))},
      {L"ORTHOMODE", OdResBuf::newRb(OdResBuf::kRtDouble, 1.0)},
      {L"LUNITS", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(0))},
      {L"TEXTSIZE", OdResBuf::newRb(OdResBuf::kRtDouble, 0.0)},
      {L"PDMODE", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(5))},
      {L"CLAYER", OdResBuf::newRb(OdResBuf::kRtString, L"NoSuchLayer")},
      {L"CLAYER", OdResBuf::newRb(OdResBuf::kRtString, L"")},
      {L"DIMSTYLE", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(1))},
      {L"UCSXDIR", OdResBuf::newRb(OdResBuf::kRt3dpoint, OdGePoint3d(0, 0, 0))},
      {L"UCSXDIR", OdResBuf::newRb(OdResBuf::kRt3dpoint, OdGePoint3d(0, 0, 5))},  // along the normal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(OdString(c.name).toUtf8());
    OdResBufPtr before = db->getSysVar(c.name);
    EXPECT_THROW(db->setSysVar(c.name, c.value), OdError_InvalidSysvarValue);
    // A refusal must leave the old value in place, so the check has to come before the first
    // write.
    EXPECT_TRUE(sameValue(db->getSysVar(c.name), before));
  }
  // A null buffer counts as a wrong value and gets the same exception as the rows above.
  EXPECT_THROW(db->setSysVar(L"DIMASZ", nullptr), OdError_InvalidSysvarValue);
  // An unknown name is treated differently in the two directions: reading answers null, setting
  // throws eKeyNotFound.
  EXPECT_TRUE(db->getSysVar(L"NOSUCHVAR").isNull());
  EXPECT_EQ(errorOf([&] { db->setSysVar(L"NOSUCHVAR", OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(1))); }), eKeyNotFound);
}

TEST_F(DbSysVars, EveryDimensionVariableHasItsTypeAndRoundTrips) {
  const OdStringArray names = OdDbDatabase::sysVarNames();
  // Walking the variables' own table covers a newly added one without a new row here. Places run
  // from 1 to kCount inclusive.
  for (int place = 1; place <= OdDbDimVars::kCount; ++place) {
    const OdDbDimVarInfo* info = OdDbDimVars::at(place);
    // The names in the table lack the prefix, and upper case brings them to the form that
    // sysVarNames lists.
    const OdString name = OdString(L"DIM") + odUpper(info->name);
    SCOPED_TRACE(name.toUtf8());
    EXPECT_TRUE(names.contains(name));
    OdResBufPtr value = db->getSysVar(name);
    ASSERT_FALSE(value.isNull());
    // Kinds that the switch does not name keep this value, so they must answer as a short.
    int expected = OdResBuf::kRtShort;
    switch (info->kind) {
      case OdDbDimVarKind::kBool: expected = OdResBuf::kDxfBool; break;
      case OdDbDimVarKind::kInt8: expected = OdResBuf::kDxfInt8; break;
      case OdDbDimVarKind::kDouble: expected = OdResBuf::kRtDouble; break;
      // An object id is shown as the name of its record, so it answers as a string just like a
      // plain text.
      case OdDbDimVarKind::kString:
      case OdDbDimVarKind::kObjectId: expected = OdResBuf::kRtString; break;
      case OdDbDimVarKind::kColor: expected = OdResBuf::kRtColor; break;
      default: break;
    }
    // The jog angle is held in radians and typed in degrees.
    if (name == L"DIMJOGANG") expected = OdResBuf::kRtAngle;
    EXPECT_EQ(value->restype(), expected);
    // What the getter gives, the setter takes back unchanged.
    ASSERT_NO_THROW(db->setSysVar(name, value));
    // The values come from a new database, so this also shows that the defaults pass the setter's
    // own checks.
    EXPECT_TRUE(sameValue(db->getSysVar(name), value));
  }
  // Pins the head of the list: a name placed before CLAYER fails here.
  EXPECT_EQ(names[0], OdString(L"CLAYER"));
}

TEST_F(DbSysVars, RegistryHoldsDescriptionsWithGetterAndHook) {
  // The descriptions live in the system registry and not in a database, which is why getValue,
  // setValue and hook are handed db.
  OdRxDictionaryPtr dict = OdRxDictionary::cast(odrxSysRegistry()->getAt(ODDB_SYSVARDICT).get());
  ASSERT_FALSE(dict.isNull());
  OdDbSysVarDescPtr asz = OdDbSysVarDesc::cast(dict->getAt(L"DIMASZ").get());
  OdDbSysVarDescPtr blk = OdDbSysVarDesc::cast(dict->getAt(L"DIMBLK").get());
  ASSERT_FALSE(asz.isNull());
  ASSERT_FALSE(blk.isNull());
  db->setDIMASZ(0.3);
  // Written through the typed setter and read through the description: both must reach the same
  // stored value.
  EXPECT_DOUBLE_EQ(asz->getValue(db)->getDouble(), 0.3);
  EXPECT_FALSE(asz->hasHook());
  EXPECT_TRUE(blk->hasHook());

  // The hook turns a record name into the record's id and back.
  addRecord<OdDbBlockTableRecord>(db->getBlockTableId(), L"_OPEN");
  // This one buffer makes the whole trip: a name goes in, the hook makes it an id, setValue stores
  // the id, and the hook makes it a name again.
  OdResBufPtr v = blk->getValue(db);
  EXPECT_EQ(v->restype(), OdResBuf::kRtString);
  v->setString(L"_open");
  // True converts inwards. The buffer is rewritten in place, so its type changes along with its
  // value, and the lower-case name must still find _OPEN.
  EXPECT_TRUE(blk->hook(db, v, true));
  EXPECT_EQ(v->restype(), OdResBuf::kDxfHardPointerId);
  blk->setValue(db, v);
  EXPECT_FALSE(db->getDIMBLK().isNull());
  // False converts outwards and gives the record's spelling, "_OPEN", not the "_open" that was
  // typed.
  EXPECT_TRUE(blk->hook(db, v, false));
  EXPECT_EQ(v->restype(), OdResBuf::kRtString);
  EXPECT_EQ(v->getString(), OdString(L"_OPEN"));
  // A description without a hook answers false.
  EXPECT_FALSE(asz->hook(db, v, true));
}

// What cannot draw is refused by the descriptions, and the values beside the edge are taken: a
// text height above 0, sizes not below 0 (DIMCEN, DIMGAP, DIMLFAC and the tolerances keep their
// signs), precisions 0 to 8 (DIMADEC -1: DIMDEC's), a lineweight, an arrow block that is no layout,
// a jog of 5 to 90 degrees, DIMLFAC not 0.
TEST_F(DbSysVars, DimensionValuesThatCannotDrawAreRefused) {
  // The DIMBLK1 row needs this block.
  addRecord<OdDbBlockTableRecord>(db->getBlockTableId(), L"_DOT");
  // Angle buffers hold radians. 45 degrees is about 0.785, so angle(45.0) means 45 radians, far
  // above the upper limit of 90 degrees, about 1.571.
  const double degree = 3.14159265358979323846 / 180.0;
  const auto real = [](double v) { return OdResBuf::newRb(OdResBuf::kRtDouble, v); };
  const auto angle = [](double v) { return OdResBuf::newRb(OdResBuf::kRtAngle, v); };
  // The number goes in through setInt64, so the caller need not cast it to OdInt16.
  const auto whole = [](int v) {
    OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtShort);
    rb->setInt64(v);
    return rb;
  };
  const auto text = [](const OdChar* v) { return OdResBuf::newRb(OdResBuf::kRtString, v); };
  struct Case {
    const OdChar* name;
    OdResBufPtr value;
    bool taken;
  };
  // Many rows come as neighbours on both sides of an edge: DIMDEC 8 and 9, DIMADEC -1 and -2,
  // DIMJOGANG 5 and 4 degrees. Lineweights are a set and not a range, so 13 is taken while the
  // smaller 7 is refused.
  const Case cases[] = {
      {L"DIMTXT", real(0.0), false},          {L"DIMTXT", real(-1.0), false},       {L"DIMTXT", real(0.01), true},
      {L"DIMASZ", real(-1.0), false},         {L"DIMASZ", real(0.0), true},         {L"DIMEXO", real(-0.1), false},
      {L"DIMDLI", real(-0.1), false},         {L"DIMTFAC", real(-1.0), false},      {L"DIMCEN", real(-0.09), true},
      {L"DIMGAP", real(-0.09), true},         {L"DIMTM", real(-1.0), true},         {L"DIMLFAC", real(0.0), false},
      {L"DIMLFAC", real(-1.0), true},         {L"DIMSCALE", real(-2.0), false},     {L"DIMSCALE", real(0.0), true},
      {L"DIMDEC", whole(32767), false},       {L"DIMDEC", whole(9), false},         {L"DIMDEC", whole(-1), false},
      {L"DIMDEC", whole(8), true},            {L"DIMADEC", whole(-1), true},        {L"DIMADEC", whole(-2), false},
      {L"DIMALTD", whole(9), false},          {L"DIMTDEC", whole(0), true},         {L"DIMLWD", whole(7), false},
      {L"DIMLWE", whole(13), true},           {L"DIMLWD", whole(-2), true},         {L"DIMBLK", text(L"*Model_Space"), false},
      {L"DIMLDRBLK", text(L"*Paper_Space"), false}, {L"DIMBLK1", text(L"_DOT"), true}, {L"DIMBLK", text(L"."), true},
      {L"DIMJOGANG", angle(45.0), false},     {L"DIMJOGANG", angle(0.0), false},    {L"DIMJOGANG", angle(4 * degree), false},
      {L"DIMJOGANG", angle(45 * degree), true}, {L"DIMJOGANG", angle(90 * degree), true},
      {L"DIMJOGANG", angle(5 * degree), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(OdString(c.name).toUtf8());
    const OdDbSysVarDesc* desc = odDbSysVarDesc(c.name);
    ASSERT_NE(desc, nullptr);
    // The verdict of accepts must match what setSysVar then does: true means no throw, false means
    // a throw and an unchanged value.
    EXPECT_EQ(desc->accepts(db, c.value), c.taken);
    OdResBufPtr before = db->getSysVar(c.name);
    if (c.taken) {
      EXPECT_NO_THROW(db->setSysVar(c.name, c.value));
    } else {
      EXPECT_THROW(db->setSysVar(c.name, c.value), OdError_InvalidSysvarValue);
      EXPECT_TRUE(sameValue(db->getSysVar(c.name), before));
    }
  }
  // A record's values are judged by the same rule.
  const OdDbDimVarInfo* txt = OdDbDimVars::find(L"DIMTXT");
  // Here the variable is found by its place and the value is not a buffer. The kind must match
  // exactly: the short 2 is refused although it is above 0.
  EXPECT_FALSE(OdDbDimVars::accepts(db, txt->place, OdDbDimVarValue(0.0)));
  EXPECT_TRUE(OdDbDimVars::accepts(db, txt->place, OdDbDimVarValue(0.2)));
  EXPECT_FALSE(OdDbDimVars::accepts(db, txt->place, OdDbDimVarValue(OdInt16(2))));  // a value of another kind
}

// An unsigned 16-bit value reads back at its full width; "." sets a text variable to no text.
TEST_F(DbSysVars, UnsignedValuesReadWholeAndADotIsNoText) {
  // 40000 is above 32767, so reading it as a signed 16-bit number would give 40000 − 65536 =
  // -25536.
  db->setDIMJUST(40000);
  OdResBufPtr just = db->getSysVar(L"DIMJUST");
  EXPECT_EQ(just->getInt64(), 40000);
  // The setter must take back what the getter gave, even above the signed range.
  ASSERT_NO_THROW(db->setSysVar(L"DIMJUST", just));
  EXPECT_EQ(db->getDIMJUST(), 40000);

  // A text is set first, so that an empty result can only come from the dot.
  db->setDIMPOST(L"mm");
  db->setSysVar(L"DIMPOST", OdResBuf::newRb(OdResBuf::kRtString, L"."));
  EXPECT_TRUE(db->getDIMPOST().isEmpty());
  const OdDbSysVarDesc* post = odDbSysVarDesc(L"DIMPOST");
  OdResBufPtr dot = OdResBuf::newRb(OdResBuf::kRtString, L".");
  // The hook empties the buffer in place, before anything is stored.
  EXPECT_TRUE(post->hook(db, dot, true));
  EXPECT_TRUE(dot->getString().isEmpty());
}

// DIMASO, the older switch: off makes DIMASSOC 0; on makes 0 into 2 and keeps 1 or 2.
TEST_F(DbSysVars, DimasoSwitchesDimassocOffAndOnKeepingItsKind) {
  const struct {
    OdUInt8 before;
    bool on;
    OdUInt8 after;
  } cases[] = {{2, false, 0}, {1, false, 0}, {0, true, 2}, {1, true, 1}, {2, true, 2}};
  for (const auto& c : cases) {
    // Switching off forgets the kind: 1 goes to 0, and switching on again gives 2, not 1.
    db->setDIMASSOC(c.before);
    db->setDIMASO(c.on);
    EXPECT_EQ(db->getDIMASSOC(), c.after) << int(c.before) << (c.on ? " on" : " off");
    // DIMASO reads as nothing more than "DIMASSOC is not 0", so the two cannot disagree.
    EXPECT_EQ(db->getDIMASO(), c.after != 0);
  }
}

TEST_F(DbSysVars, SettingTheDimensionStyleLoadsItsValues) {
  OdDbObjectId style;
  {
    // The inner scope lets go of the table and the record before the style is made current.
    OdDbDimStyleTablePtr table = OdDbDimStyleTable::cast(db->getDimStyleTableId().safeOpenObject(OdDb::kForWrite).get());
    OdDbDimStyleTableRecordPtr rec = OdDbDimStyleTableRecord::createObject();
    rec->setName(L"Metric");
    rec->setDimdec(1);
    style = table->add(rec);
  }
  // Variable and style are both named in another case than their own; the lookup must ignore it
  // for both.
  db->setSysVar(L"dimstyle", OdResBuf::newRb(OdResBuf::kRtString, L"METRIC"));
  EXPECT_EQ(db->getDIMSTYLE(), style);
  // Only the style was set, yet the database's own DIMDEC now shows the record's 1.
  EXPECT_EQ(db->getDIMDEC(), 1);
  EXPECT_EQ(db->getSysVar(L"DIMSTYLE")->getString(), OdString(L"Metric"));
}

}  // namespace
