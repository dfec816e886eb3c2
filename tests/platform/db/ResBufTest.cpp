/*
 * Checks result buffers: single values tagged with a type code that link into chains through
 * next(). The tests go from the code, which decides the kind of value, through setting and reading
 * one value, to linking, copying and resolving ids and handles against a database. Buffers are
 * built with newRb or the chain helper, and texts() flattens a chain so that its whole order can
 * be compared at once.
 */
#include "DbCoreTestObjects.h"
#include <cmath>

using namespace kydb;

namespace {

// Follows next() until it is null, so a null head gives an empty list and a closed loop would
// never end. The walk uses raw pointers, so the caller must keep the head alive meanwhile.
std::vector<std::string> texts(const OdResBuf* rb) {
  std::vector<std::string> out;
  for (; rb; rb = rb->next().get()) out.push_back(rb->getString().toUtf8());
  return out;
}

TEST(ResBuf, TypeCodesDecideTheKindOfValue) {
  struct Case {
    int code;
    OdDxfCode::Type type;
  };
  // Many entries sit on the edges of a range, where a wrong bound shows first: 39 is still a point
  // and 40 already a double, 79 is a 16-bit integer and 80 is unknown. None and Unknown are
  // different answers: 5000 gives None, -1 gives Unknown.
  const Case cases[] = {
      {0, OdDxfCode::String},         {1, OdDxfCode::String},        {9, OdDxfCode::String},
      {10, OdDxfCode::Point},         {39, OdDxfCode::Point},        {40, OdDxfCode::Double},
      {59, OdDxfCode::Double},        {62, OdDxfCode::Integer16},    {79, OdDxfCode::Integer16},
      {80, OdDxfCode::Unknown},       {90, OdDxfCode::Integer32},    {100, OdDxfCode::String},
      {101, OdDxfCode::Unknown},      {102, OdDxfCode::String},      {105, OdDxfCode::Handle},
      {110, OdDxfCode::Point},        {140, OdDxfCode::Double},      {160, OdDxfCode::Integer64},
      {170, OdDxfCode::Integer16},    {210, OdDxfCode::Point},       {220, OdDxfCode::Double},
      {270, OdDxfCode::Integer16},    {280, OdDxfCode::Integer8},    {290, OdDxfCode::Bool},
      {300, OdDxfCode::String},       {310, OdDxfCode::BinaryChunk}, {320, OdDxfCode::ObjectId},
      {340, OdDxfCode::ObjectId},     {369, OdDxfCode::ObjectId},    {370, OdDxfCode::Integer16},
      {390, OdDxfCode::ObjectId},     {400, OdDxfCode::Integer16},   {410, OdDxfCode::String},
      {420, OdDxfCode::Integer32},    {430, OdDxfCode::String},      {440, OdDxfCode::Integer32},
      {460, OdDxfCode::Double},       {470, OdDxfCode::String},      {999, OdDxfCode::String},
      {1000, OdDxfCode::String},      {1001, OdDxfCode::String},     {1004, OdDxfCode::BinaryChunk},
      {1005, OdDxfCode::Handle},      {1010, OdDxfCode::Point},      {1040, OdDxfCode::Double},
      {1070, OdDxfCode::Integer16},   {1071, OdDxfCode::Integer32},  {1072, OdDxfCode::Unknown},
      {5000, OdDxfCode::None},        {5001, OdDxfCode::Double},     {5002, OdDxfCode::Point},
      {5003, OdDxfCode::Integer16},   {5004, OdDxfCode::Angle},      {5005, OdDxfCode::String},
      {5006, OdDxfCode::ObjectId},    {5008, OdDxfCode::Angle},      {5009, OdDxfCode::Point},
      {5010, OdDxfCode::Integer32},   {5011, OdDxfCode::Color},      {5016, OdDxfCode::None},
      {5019, OdDxfCode::None},        {-1, OdDxfCode::Unknown},
  };
  // One loop covers the whole table, so the code is printed to tell which entry failed.
  for (const Case& c : cases) EXPECT_EQ(OdDxfCode::_getType(c.code), c.type) << c.code;
}

TEST(ResBuf, EachKindOfValueRoundTrips) {
  OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRt3dpoint);
  rb->setPoint3d(OdGePoint3d(1, 2, 3));
  EXPECT_EQ(rb->getPoint3d(), OdGePoint3d(1, 2, 3));
  // The same three coordinates can be read as a point or as a vector, with no conversion by the
  // caller.
  EXPECT_EQ(rb->getVector3d(), OdGeVector3d(1, 2, 3));
  // Reuses the buffer that held (1, 2, 3), so a height of 3 left over from before would show in
  // the next check.
  rb->setPoint2d(OdGePoint2d(4, 5));
  EXPECT_EQ(rb->getPoint3d(), OdGePoint3d(4, 5, 0));  // a 2D point has no height
  EXPECT_EQ(rb->getPoint2d(), OdGePoint2d(4, 5));

  OdResBufPtr text = OdResBuf::newRb(OdResBuf::kDxfText, L"note");
  EXPECT_EQ(text->restype(), 1);
  EXPECT_EQ(text->getString(), OdString(L"note"));

  OdCmColor red;
  red.setColorIndex(1);
  OdResBufPtr color = OdResBuf::newRb(OdResBuf::kRtColor);
  color->setColor(red);
  EXPECT_EQ(color->getColor(), red);

  OdBinaryData bytes{1, 2, 255};
  OdResBufPtr bin = OdResBuf::newRb(OdResBuf::kDxfBinaryChunk);
  bin->setBinaryChunk(bytes);
  EXPECT_EQ(bin->getBinaryChunk(), bytes);

  OdResBufPtr big = OdResBuf::newRb(OdResBuf::kDxfInt64);
  // The value needs more than 32 bits, so a narrower store would lose it. The cast comes before
  // the shift because shifting a 32-bit int by 40 is undefined.
  big->setInt64(OdInt64(1) << 40);
  EXPECT_EQ(big->getInt64(), OdInt64(1) << 40);
}

TEST(ResBuf, NumbersAreOneValueReadInAnyWidth) {
  struct Case {
    const char* what;
    std::function<void(OdResBuf*)> set;
    double asDouble;
    // Expected from both the 16-bit and the 32-bit read, so values in the table must fit 16 bits.
    // Doubles are cut toward zero: -2.7 gives -2, where rounding down would give -3.
    OdInt16 asInt16;
    // Anything but zero reads as true, negative values and fractions included; NaN reads as false.
    bool asBool;
  };
  const Case cases[] = {
      {"double truncates", [](OdResBuf* r) { r->setDouble(2.7); }, 2.7, 2, true},
      {"negative double", [](OdResBuf* r) { r->setDouble(-2.7); }, -2.7, -2, true},
      {"int16", [](OdResBuf* r) { r->setInt16(-3); }, -3.0, -3, true},
      {"int8", [](OdResBuf* r) { r->setInt8(7); }, 7.0, 7, true},
      {"bool", [](OdResBuf* r) { r->setBool(true); }, 1.0, 1, true},
      {"zero", [](OdResBuf* r) { r->setInt32(0); }, 0.0, 0, false},
      {"not a number reads as 0", [](OdResBuf* r) { r->setDouble(std::nan("")); }, std::nan(""), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the same short type code, yet 2.7 must come back whole from getDouble:
    // the setter decides what is stored, and the code does not narrow it.
    OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtShort);
    c.set(rb);
    // NaN compares unequal even to itself, so that case needs its own check.
    if (std::isnan(c.asDouble))
      EXPECT_TRUE(std::isnan(rb->getDouble()));
    else
      EXPECT_DOUBLE_EQ(rb->getDouble(), c.asDouble);
    EXPECT_EQ(rb->getInt16(), c.asInt16);
    EXPECT_EQ(rb->getInt32(), c.asInt16);
    EXPECT_EQ(rb->getBool(), c.asBool);
  }
  // The type code may change while the value stays.
  OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtShort, OdInt16(1));
  rb->setRestype(OdResBuf::kDxfBool);
  EXPECT_TRUE(rb->getBool());
}

TEST(ResBuf, ChainSetNextInsertAndLast) {
  OdResBufPtr head = chain({{1, L"a"}, {1, L"b"}, {1, L"c"}});
  EXPECT_EQ(head->last()->getString(), OdString(L"c"));

  // A chain inserted after the first item, before what followed.
  OdResBufPtr inserted = chain({{1, L"x"}, {1, L"y"}});
  // insert returns the head of the inserted chain, and the tail of that chain takes over the old
  // link: a, then x and y, then b and c.
  EXPECT_EQ(head->insert(inserted).get(), inserted.get());
  EXPECT_EQ(texts(head), (std::vector<std::string>{"a", "x", "y", "b", "c"}));
  // Nothing follows the last item, so inserting there appends.
  head->last()->insert(OdResBuf::newRb(1, L"z"));
  EXPECT_EQ(texts(head), (std::vector<std::string>{"a", "x", "y", "b", "c", "z"}));

  // setNext drops the rest; a link back into the chain is refused.
  OdResBufPtr second = head->next();
  // The last item, z, also ends the chain that starts at head, so this link would close a loop.
  // The next line tries the shortest loop, an item linked to itself.
  EXPECT_EQ(errorOf([&] { second->last()->setNext(head); }), eSelfReference);
  EXPECT_EQ(errorOf([&] { head->setNext(head); }), eSelfReference);
  head->setNext(OdResBuf::newRb(1, L"only"));
  EXPECT_EQ(texts(head), (std::vector<std::string>{"a", "only"}));
  // The cut part is still whole and still ends at z, so the refused link left nothing behind.
  EXPECT_EQ(texts(second), (std::vector<std::string>{"x", "y", "b", "c", "z"}));
}

TEST(ResBuf, CopiesAreIndependent) {
  OdResBufPtr head = chain({{1000, L"a"}, {1000, L"b"}});
  OdResBufPtr single = OdResBuf::newRb(OdResBuf::kRtNone);
  single->copyFrom(head);
  // The type code is copied with the value, replacing kRtNone.
  EXPECT_EQ(single->restype(), 1000);
  EXPECT_EQ(single->getString(), OdString(L"a"));
  EXPECT_TRUE(single->next().isNull());  // the value, not the chain

  OdResBufPtr copy = OdResBuf::copyChain(head);
  // Changes the second item, not the first, to show that copyChain duplicates the items behind the
  // head too.
  copy->next()->setString(L"changed");
  EXPECT_EQ(texts(head), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(texts(copy), (std::vector<std::string>{"a", "changed"}));
  EXPECT_TRUE(OdResBuf::copyChain(nullptr).isNull());
  // A source that is not a result buffer is refused with an exception.
  EXPECT_THROW(single->copyFrom(OdDbDictionary::createObject()), OdError);
}

TEST(ResBuf, IdsAndHandlesResolveInADatabase) {
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbDatabasePtr other = OdDbDatabase::createObject();
  const OdDbObjectId id = addObject(db, 1);
  OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kDxfHardPointerId, id);
  EXPECT_EQ(rb->getObjectId(), id);
  EXPECT_EQ(rb->getObjectId(db), id);
  EXPECT_EQ(rb->getHandle(), id.getHandle());
  // In another database the id is translated through its handle, so the result must equal what
  // that database itself returns for the handle.
  EXPECT_EQ(rb->getObjectId(other), other->getOdDbObjectId(id.getHandle()));

  // This buffer stores only a handle, which becomes an id once a database is passed in.
  OdResBufPtr h = OdResBuf::newRb(OdResBuf::kDxfXdHandle);
  h->setHandle(id.getHandle());
  EXPECT_EQ(h->getObjectId(db), id);
  EXPECT_TRUE(h->getObjectId().isNull());  // a bare handle needs its drawing
}

}  // namespace
