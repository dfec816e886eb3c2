/*
 * Implements a typed value node that holds its successor by smart pointer, so keeping the head
 * keeps the chain alive. A fixed range table turns a type code into a kind of value, and the
 * factories set the code first and then store the value through the matching setter. Doubles and
 * 64-bit integers are stored in both numeric forms, and an id is stored together with its handle,
 * so either form can be read later. Copying a node takes its value but not its link; copyChain
 * builds new links between the copies.
 */
#include "ResBuf.h"
#include "DbDatabase.h"
#include <cmath>
#include <limits>

ODRX_DEFINE_MEMBERS(OdResBuf, OdRxObject)

namespace {
// Both ends belong to the range, so a single code is written twice, as in {100, 100}.
struct CodeRange {
  int first, last;
  OdDxfCode::Type type;
};

// DXF group codes by range, then the result-buffer types of the host protocol.
const CodeRange kRanges[] = {
    {0, 9, OdDxfCode::String},          {10, 39, OdDxfCode::Point},        {40, 59, OdDxfCode::Double},
    {60, 79, OdDxfCode::Integer16},     {90, 99, OdDxfCode::Integer32},    {100, 100, OdDxfCode::String},
    {102, 102, OdDxfCode::String},      {105, 105, OdDxfCode::Handle},     {110, 139, OdDxfCode::Point},
    {140, 149, OdDxfCode::Double},      {160, 169, OdDxfCode::Integer64},  {170, 179, OdDxfCode::Integer16},
    {210, 219, OdDxfCode::Point},       {220, 239, OdDxfCode::Double},     {270, 279, OdDxfCode::Integer16},
    {280, 289, OdDxfCode::Integer8},    {290, 299, OdDxfCode::Bool},       {300, 309, OdDxfCode::String},
    {310, 319, OdDxfCode::BinaryChunk}, {320, 369, OdDxfCode::ObjectId},   {370, 389, OdDxfCode::Integer16},
    {390, 399, OdDxfCode::ObjectId},    {400, 409, OdDxfCode::Integer16},  {410, 419, OdDxfCode::String},
    {420, 429, OdDxfCode::Integer32},   {430, 439, OdDxfCode::String},     {440, 459, OdDxfCode::Integer32},
    {460, 469, OdDxfCode::Double},      {470, 479, OdDxfCode::String},     {999, 1003, OdDxfCode::String},
    {1004, 1004, OdDxfCode::BinaryChunk}, {1005, 1005, OdDxfCode::Handle}, {1006, 1009, OdDxfCode::String},
    {1010, 1039, OdDxfCode::Point},     {1040, 1042, OdDxfCode::Double},   {1070, 1070, OdDxfCode::Integer16},
    {1071, 1071, OdDxfCode::Integer32},
    {OdResBuf::kRtNone, OdResBuf::kRtNone, OdDxfCode::None},
    {OdResBuf::kRtDouble, OdResBuf::kRtDouble, OdDxfCode::Double},
    {OdResBuf::kRtPoint, OdResBuf::kRtPoint, OdDxfCode::Point},
    {OdResBuf::kRtShort, OdResBuf::kRtShort, OdDxfCode::Integer16},
    {OdResBuf::kRtAngle, OdResBuf::kRtAngle, OdDxfCode::Angle},
    {OdResBuf::kRtString, OdResBuf::kRtString, OdDxfCode::String},
    {OdResBuf::kRtEntName, OdResBuf::kRtEntName, OdDxfCode::ObjectId},
    {OdResBuf::kRtPickSet, OdResBuf::kRtPickSet, OdDxfCode::None},
    {OdResBuf::kRtOrient, OdResBuf::kRtOrient, OdDxfCode::Angle},
    {OdResBuf::kRt3dpoint, OdResBuf::kRt3dpoint, OdDxfCode::Point},
    {OdResBuf::kRtLong, OdResBuf::kRtLong, OdDxfCode::Integer32},
    {OdResBuf::kRtColor, OdResBuf::kRtColor, OdDxfCode::Color},
    {OdResBuf::kRtVoid, OdResBuf::kRtResBuf, OdDxfCode::None},
};
}  // namespace

OdDxfCode::Type OdDxfCode::_getType(int code) {
  // The first row that holds the code decides: 330 falls in 320 to 369 and gives ObjectId, 1005
  // gives Handle. A code in a gap between rows comes out as Unknown.
  for (const CodeRange& r : kRanges)
    if (code >= r.first && code <= r.last) return r.type;
  return Unknown;
}

// --- making --------------------------------------------------------------------------------------

OdResBufPtr OdResBuf::newRb(int type) {
  // The overloads that take a value start from this node, so m_type is already set when their
  // setter runs.
  OdResBufPtr rb = createObject();
  rb->m_type = type;
  return rb;
}

OdResBufPtr OdResBuf::newRb(int type, bool value) {
  OdResBufPtr rb = newRb(type);
  rb->setBool(value);
  return rb;
}

OdResBufPtr OdResBuf::newRb(int type, OdInt16 value) {
  OdResBufPtr rb = newRb(type);
  rb->setInt16(value);
  return rb;
}

OdResBufPtr OdResBuf::newRb(int type, OdInt32 value) {
  OdResBufPtr rb = newRb(type);
  rb->setInt32(value);
  return rb;
}

OdResBufPtr OdResBuf::newRb(int type, double value) {
  OdResBufPtr rb = newRb(type);
  rb->setDouble(value);
  return rb;
}

// Without this overload a raw character pointer would pick the bool one, because the built-in
// pointer to bool conversion ranks ahead of the class conversion to OdString.
OdResBufPtr OdResBuf::newRb(int type, const OdChar* value) { return newRb(type, OdString(value)); }

OdResBufPtr OdResBuf::newRb(int type, const OdString& value) {
  OdResBufPtr rb = newRb(type);
  rb->setString(value);
  return rb;
}

OdResBufPtr OdResBuf::newRb(int type, const OdGePoint3d& value) {
  OdResBufPtr rb = newRb(type);
  rb->setPoint3d(value);
  return rb;
}

OdResBufPtr OdResBuf::newRb(int type, const OdDbObjectId& value) {
  OdResBufPtr rb = newRb(type);
  rb->setObjectId(value);
  return rb;
}

// --- chain ---------------------------------------------------------------------------------------

OdResBufPtr OdResBuf::setNext(OdResBuf* next) {
  // A chain that would lead back here would never end.
  for (const OdResBuf* p = next; p; p = p->m_next.get())
    if (p == this) throw OdError(eSelfReference);
  // The walk above comes before this assignment, so a refused chain leaves the old link in place.
  // A null next skips the walk and ends the chain at this node.
  m_next = next;
  return m_next;
}

// Splices the whole chain that starts at rb in after this node: with this chain A, C and rb
// leading X, Y, the result is A, X, Y, C. A null rb changes nothing.
OdResBufPtr OdResBuf::insert(OdResBuf* rb) {
  if (!rb) return OdResBufPtr();
  // This reference must be taken before setNext replaces m_next; otherwise the rest of the chain
  // could be released while the new part is linked in.
  OdResBufPtr after = m_next;
  OdResBufPtr tail = rb->last();
  setNext(rb);
  tail->m_next = after;
  return OdResBufPtr(rb);
}

// A node without a successor returns itself, so the result is not null.
OdResBufPtr OdResBuf::last() const {
  const OdResBuf* p = this;
  while (!p->m_next.isNull()) p = p->m_next.get();
  return OdResBufPtr(p);
}

// --- values --------------------------------------------------------------------------------------

void OdResBuf::setDouble(double v) {
  m_double = v;
  // Integer reads of a double truncate; out of range or not a number reads as 0.
  const double lim = static_cast<double>(std::numeric_limits<OdInt64>::max());
  // The largest 64-bit integer rounds up to 2^63 as a double, so the test must be strictly less to
  // keep the cast in range. For example 3.9 stores 3, -3.9 stores -3, and 1e300 stores 0.
  m_int = std::isfinite(v) && std::fabs(v) < lim ? static_cast<OdInt64>(v) : 0;
}

void OdResBuf::setInt64(OdInt64 v) {
  m_int = v;
  // Beyond 2^53 the double may be rounded, while m_int stays exact.
  m_double = static_cast<double>(v);
}

// A stored id is returned as it is when no database is given or when it already belongs to db. An
// id from another database is looked up again in db by its handle, so the result belongs to the
// database asked for.
OdDbObjectId OdResBuf::getObjectId(OdDbDatabase* db) const {
  if (!m_id.isNull()) {
    if (!db || m_id.database() == db) return m_id;
    return db->getOdDbObjectId(m_id.getHandle());
  }
  // Covers a node that has only a handle, as after setHandle. The lookup result is not stored, and
  // without a database the answer is a null id.
  if (db && !m_handle.isNull()) return db->getOdDbObjectId(m_handle);
  return OdDbObjectId();
}

void OdResBuf::setObjectId(const OdDbObjectId& id) {
  m_id = id;
  // Keeps the handle in step, so getHandle also answers for a node that was given an id.
  m_handle = id.getHandle();
}

OdDbHandle OdResBuf::getHandle() const { return m_handle; }

void OdResBuf::setHandle(const OdDbHandle& h) {
  m_handle = h;
  // getObjectId prefers a stored id over the handle, so an old id left here would hide the new
  // handle.
  m_id = OdDbObjectId();
}

// Throws on null or a foreign class before any field changes. m_next is left out on purpose of the
// copy: the target keeps its own successor, and copyChain relies on linking the items itself.
void OdResBuf::copyFrom(const OdRxObject* other) {
  if (!other || !other->isKindOf(OdResBuf::desc())) throw OdError(eNotThatKindOfClass);
  const OdResBuf* src = static_cast<const OdResBuf*>(other);
  if (src == this) return;
  m_type = src->m_type;
  m_double = src->m_double;
  m_int = src->m_int;
  m_string = src->m_string;
  m_point = src->m_point;
  m_id = src->m_id;
  m_handle = src->m_handle;
  m_color = src->m_color;
  m_binary = src->m_binary;
}

// Copies from rb to the end of its chain, in order, and returns the new head; a null rb returns
// null. Nodes before rb are not reached.
OdResBufPtr OdResBuf::copyChain(const OdResBuf* rb) {
  OdResBufPtr head, tail;
  for (; rb; rb = rb->m_next.get()) {
    OdResBufPtr item = createObject();
    item->copyFrom(rb);
    // The first item becomes the head. From the second on, tail is set and takes the link
    // directly, which spares the loop check that setNext would run on each item.
    if (head.isNull())
      head = item;
    else
      tail->m_next = item;
    tail = item;
  }
  return head;
}
