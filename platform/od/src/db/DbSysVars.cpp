// The system variables by name: header variables and the 78 dimension variables, each with a
// description (type, getter, setter, optional hook) registered under ODDB_SYSVARDICT.
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbDimStyleTableRecord.h"
#include "Ge/GeGbl.h"
#include "DbDatabase.h"
#include "DbDimStyleTable.h"
#include "DbLayerTable.h"
#include "DbLinetypeTable.h"
#include "DbSysVarDesc.h"
#include "DbTextStyleTable.h"
#include "RxDictionary.h"
#include <cmath>
#include <unordered_map>
#include <vector>

ODRX_DEFINE_MEMBERS(OdDbSysVarDesc, OdRxObject)

OdResBufPtr OdDbSysVarDesc::getValue(OdDbDatabase* db) const { return db && m_get ? m_get(db) : OdResBufPtr(); }

// Fails in a fixed order: no database, then a variable without a setter, then a missing value.
// Type and range are left to the registered setter, which throws for a value it refuses.
void OdDbSysVarDesc::setValue(OdDbDatabase* db, const OdResBuf* value) const {
  if (!db) throw OdError(eNoDatabase);
  if (!m_set) throw OdError(eNotApplicable, m_name + L" is read-only");
  if (!value) throw OdError_InvalidSysvarValue(m_name);
  m_set(db, value);
}

// The result tells whether the variable has a hook, not whether it ran: with a null database or
// value a hooked variable still returns true and leaves the value alone.
bool OdDbSysVarDesc::hook(OdDbDatabase* db, OdResBuf* value, bool toDatabase) const {
  if (!m_hook) return false;
  if (db && value) m_hook(db, value, toDatabase);
  return true;
}

bool OdDbSysVarDesc::accepts(const OdDbDatabase* db, const OdResBuf* value) const {
  if (!db || !value) return false;
  // Without a checker any value passes. The header variables register none, so their limits are
  // tested in their setters.
  if (!m_check) return true;
  // Checkers report a refusal by throwing, which is turned into false here. Exceptions other than
  // OdError go through to the caller.
  try {
    m_check(db, value);
    return true;
  } catch (const OdError&) {
    return false;
  }
}

namespace {
// --- reading a value to set ----------------------------------------------------------------------

[[noreturn]] void invalid(const OdChar* name) { throw OdError_InvalidSysvarValue(OdString(name)); }

// Bool counts as an integer, so a bool buffer can set a variable that takes 0 or 1, and the
// reverse.
bool isInteger(OdDxfCode::Type t) {
  return t == OdDxfCode::Bool || t == OdDxfCode::Integer8 || t == OdDxfCode::Integer16 ||
         t == OdDxfCode::Integer32 || t == OdDxfCode::Integer64;
}

// Reads at 64 bits and tests the range before the caller narrows the result. For a 16-bit variable
// 70000 is therefore refused, where a bare cast would turn it into 4464. Both limits are included.
OdInt64 intIn(const OdResBuf* rb, const OdChar* name, OdInt64 lo, OdInt64 hi) {
  if (!isInteger(OdDxfCode::_getType(rb->restype()))) invalid(name);
  const OdInt64 v = rb->getInt64();
  if (v < lo || v > hi) invalid(name);
  return v;
}

// Takes whole numbers as well, so 2 can set a real variable. Infinity and NaN are refused here for
// all the readers built on this one.
double realOf(const OdResBuf* rb, const OdChar* name) {
  const OdDxfCode::Type t = OdDxfCode::_getType(rb->restype());
  if (t != OdDxfCode::Double && t != OdDxfCode::Angle && !isInteger(t)) invalid(name);
  const double v = rb->getDouble();
  if (!std::isfinite(v)) invalid(name);
  return v;
}

double nonNegativeRealOf(const OdResBuf* rb, const OdChar* name) {
  const double v = realOf(rb, name);
  if (v < 0.0) invalid(name);
  return v;
}

double positiveRealOf(const OdResBuf* rb, const OdChar* name) {
  const double v = realOf(rb, name);
  // Relies on realOf having refused NaN, for which this comparison would be false.
  if (v <= 0.0) invalid(name);
  return v;
}

// Numbers are not turned into text: a value of any type but String or Name is refused.
OdString stringOf(const OdResBuf* rb, const OdChar* name) {
  const OdDxfCode::Type t = OdDxfCode::_getType(rb->restype());
  if (t != OdDxfCode::String && t != OdDxfCode::Name) invalid(name);
  return rb->getString();
}

OdGePoint3d pointOf(const OdResBuf* rb, const OdChar* name) {
  if (OdDxfCode::_getType(rb->restype()) != OdDxfCode::Point) invalid(name);
  return rb->getPoint3d();
}

// A colour: a whole colour, or an index colour as a number (0 by block, 256 by layer).
OdCmColor colorOf(const OdResBuf* rb, const OdChar* name) {
  if (OdDxfCode::_getType(rb->restype()) == OdDxfCode::Color) return rb->getColor();
  OdCmColor c;
  // intIn has limited the number to 0 to 256 by now, so the cast to 16 bits loses nothing.
  c.setColorIndex(static_cast<OdInt16>(intIn(rb, name, 0, 256)));
  return c;
}

// --- records by name -----------------------------------------------------------------------------

enum class Table { kBlock, kLayer, kTextStyle, kLinetype, kDimStyle };

OdDbObjectId tableId(const OdDbDatabase* db, Table t) {
  switch (t) {
    case Table::kBlock: return db->getBlockTableId();
    case Table::kLayer: return db->getLayerTableId();
    case Table::kTextStyle: return db->getTextStyleTableId();
    case Table::kLinetype: return db->getLinetypeTableId();
    case Table::kDimStyle: return db->getDimStyleTableId();
  }
  // Reached for a value outside the enum; the callers then find no table to open.
  return OdDbObjectId();
}

// Gives an empty string when the id opens no symbol table record, so a null id reads as no name.
OdString recordName(const OdDbObjectId& id) {
  OdDbSymbolTableRecordPtr rec = OdDbSymbolTableRecord::cast(id.openObject().get());
  return rec.isNull() ? OdString() : rec->getName();
}

// A null id means the table could not be opened or has no live record of that name; the caller
// decides whether that is an error.
OdDbObjectId recordByName(const OdDbDatabase* db, Table t, const OdString& name) {
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId(db, t).openObject().get());
  return table.isNull() ? OdDbObjectId() : table->getAt(name);
}

// A record of the table named by the value (its name, or its id); allowNone lets "" and "." stand
// for no record.
OdDbObjectId recordOf(const OdDbDatabase* db, Table t, const OdResBuf* rb, const OdChar* name, bool allowNone) {
  OdDbObjectId id;
  if (OdDxfCode::_getType(rb->restype()) == OdDxfCode::ObjectId) {
    // The cast serves the signature of getObjectId; the database is otherwise treated as const
    // here.
    id = rb->getObjectId(const_cast<OdDbDatabase*>(db));
    if (id.isNull() && allowNone) return id;
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId(db, t).openObject().get());
    // has demands a live record owned by this very table, so a layer's id given for a text style
    // is refused. It also refuses a null id where none is not allowed.
    if (table.isNull() || !table->has(id)) invalid(name);
    return id;
  }
  const OdString s = stringOf(rb, name);
  if (allowNone && (s.isEmpty() || s == L".")) return OdDbObjectId();
  // Where none is not allowed, an empty string gets this far and is refused, because a record
  // cannot be added with an empty name.
  id = recordByName(db, t, s);
  if (id.isNull()) invalid(name);
  return id;
}

// --- values as result buffers --------------------------------------------------------------------

OdResBufPtr rbOf(bool v) { return OdResBuf::newRb(OdResBuf::kDxfBool, v); }
// Widened to 16 bits so the value is passed as a number and not as a character.
OdResBufPtr rbOf(OdUInt8 v) { return OdResBuf::newRb(OdResBuf::kDxfInt8, static_cast<OdInt16>(v)); }
OdResBufPtr rbOf(OdInt16 v) { return OdResBuf::newRb(OdResBuf::kRtShort, v); }
// An unsigned 16-bit value is kept at its full width (40000 stays 40000, not -25536).
OdResBufPtr rbOf(OdUInt16 v) {
  OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtShort);
  rb->setInt64(v);
  return rb;
}
OdResBufPtr rbOf(double v) { return OdResBuf::newRb(OdResBuf::kRtDouble, v); }
OdResBufPtr rbOf(const OdString& v) { return OdResBuf::newRb(OdResBuf::kRtString, v); }
OdResBufPtr rbOf(const OdCmColor& v) {
  OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtColor);
  rb->setColor(v);
  return rb;
}
OdResBufPtr rbOf(OdDb::LineWeight v) { return OdResBuf::newRb(OdResBuf::kRtShort, static_cast<OdInt16>(v)); }
// Serves the header variables, whose setter limits fit 16 bits; the largest is 32767, for OSMODE.
OdResBufPtr shortRb(int v) { return OdResBuf::newRb(OdResBuf::kRtShort, static_cast<OdInt16>(v)); }
OdResBufPtr angleRb(double v) { return OdResBuf::newRb(OdResBuf::kRtAngle, v); }
OdResBufPtr pointRb(const OdGePoint3d& p) { return OdResBuf::newRb(OdResBuf::kRt3dpoint, p); }

// Dimension variable values from a result buffer, by the variable's type.
template <class T> T dimValue(const OdDbDatabase*, const OdResBuf* rb, const OdChar* name);
// Strict about the number: 2 is refused and not taken as true.
template <> bool dimValue<bool>(const OdDbDatabase*, const OdResBuf* rb, const OdChar* name) {
  return intIn(rb, name, 0, 1) != 0;
}
template <> OdUInt8 dimValue<OdUInt8>(const OdDbDatabase*, const OdResBuf* rb, const OdChar* name) {
  return static_cast<OdUInt8>(intIn(rb, name, 0, 255));
}
template <> OdInt16 dimValue<OdInt16>(const OdDbDatabase*, const OdResBuf* rb, const OdChar* name) {
  return static_cast<OdInt16>(intIn(rb, name, -32768, 32767));
}
template <> OdUInt16 dimValue<OdUInt16>(const OdDbDatabase*, const OdResBuf* rb, const OdChar* name) {
  return static_cast<OdUInt16>(intIn(rb, name, 0, 65535));
}
template <> double dimValue<double>(const OdDbDatabase*, const OdResBuf* rb, const OdChar* name) {
  return realOf(rb, name);
}
// "." stands for no text, as it stands for no record: a suffix can be set to nothing.
OdString textOrNone(const OdString& s) { return s == L"." ? OdString() : s; }
template <> OdString dimValue<OdString>(const OdDbDatabase*, const OdResBuf* rb, const OdChar* name) {
  return textOrNone(stringOf(rb, name));
}
template <> OdCmColor dimValue<OdCmColor>(const OdDbDatabase*, const OdResBuf* rb, const OdChar* name) {
  return colorOf(rb, name);
}
template <> OdDb::LineWeight dimValue<OdDb::LineWeight>(const OdDbDatabase*, const OdResBuf* rb, const OdChar* name) {
  // This tests just the two ends of the range. Whether a number in between is a real lineweight is
  // settled afterwards by the kLineWeight rule, for the variables that have it.
  return static_cast<OdDb::LineWeight>(intIn(rb, name, OdDb::kLnWtByLwDefault, OdDb::kLnWt211));
}

// The table an id dimension variable names its record in.
Table dimTable(const OdChar* name) {
  // The choice rests on parts of the upper-case name: DIMBLK1 and DIMLDRBLK contain BLK, DIMTXSTY
  // contains TXSTY, and what remains is looked up among the linetypes. An id variable for some
  // other table would need its own test here.
  const OdString n(name);
  if (n.find(L"BLK") >= 0) return Table::kBlock;
  if (n.find(L"TXSTY") >= 0) return Table::kTextStyle;
  return Table::kLinetype;
}

template <> OdDbHardPointerId dimValue<OdDbHardPointerId>(const OdDbDatabase* db, const OdResBuf* rb,
                                                          const OdChar* name) {
  // None is allowed, so an empty string or a dot clears the variable to a null id.
  return recordOf(db, dimTable(name), rb, name, true);
}

template <class T> OdResBufPtr dimRb(const OdDbDatabase*, const T& v, const OdChar*) { return rbOf(v); }
// Ids are shown by record name, so they need their own version; the general one passes the value
// straight to rbOf.
template <> OdResBufPtr dimRb<OdDbHardPointerId>(const OdDbDatabase*, const OdDbHardPointerId& v, const OdChar*) {
  return rbOf(recordName(v));
}

// The id dimension variables are shown as record names; the hook turns a name into the record's
// id (type 340) on the way to the drawing and back into the name on the way out.
void recordHook(OdDbDatabase* db, OdResBuf* rb, bool toDatabase, const OdChar* name) {
  const OdDxfCode::Type t = OdDxfCode::_getType(rb->restype());
  if (toDatabase && (t == OdDxfCode::String || t == OdDxfCode::Name)) {
    const OdString s = rb->getString();
    // No name and an unknown name both give a null id here, so the next test looks at the text
    // again to tell them apart.
    const OdDbObjectId id = s.isEmpty() || s == L"." ? OdDbObjectId() : recordByName(db, dimTable(name), s);
    // An unknown name leaves the buffer as text, so that the setter can still refuse it and not
    // take it for none.
    if (!id.isNull() || s.isEmpty() || s == L".") {
      rb->setRestype(OdResBuf::kDxfHardPointerId);
      rb->setObjectId(id);
    }
  } else if (!toDatabase && t == OdDxfCode::ObjectId) {
    // The name is fetched before the type changes, because the id is read from the same buffer
    // that the name then overwrites.
    const OdString s = recordName(rb->getObjectId(db));
    rb->setRestype(OdResBuf::kRtString);
    rb->setString(s);
  }
}

// Acts just on the way to the drawing, turning a dot into empty text; on the way out the buffer
// stays as it is.
void textHook(OdDbDatabase*, OdResBuf* rb, bool toDatabase) {
  const OdDxfCode::Type t = OdDxfCode::_getType(rb->restype());
  if (toDatabase && (t == OdDxfCode::String || t == OdDxfCode::Name)) rb->setString(textOrNone(rb->getString()));
}

// Lets dimType and dimHook choose by type at compile time.
template <class T> constexpr bool kIsId = std::is_same<T, OdDbHardPointerId>::value;
template <class T> constexpr bool kIsText = std::is_same<T, OdString>::value;

// --- what a dimension variable may hold ----------------------------------------------------------

// A value that cannot draw is refused: a text height of 0 or less (the text vanishes), a negative
// size, a length factor of 0 (every measurement reads 0), a lineweight that is none, a precision
// beyond 8 places, a layout as an arrowhead, a jog whose angle draws no jog. Sizes whose sign
// means something keep it: DIMCEN (a centre line), DIMGAP (a frame), DIMLFAC (in layouts only), the
// tolerances and DIMTVP.
enum class DimRule { kAny, kPositive, kNotNegative, kNotZero, kPrecision, kAnglePrecision, kLineWeight, kArrow, kJogAngle };

constexpr int kMaxPrecision = 8;
// One below the lowest number of places, so the kAnglePrecision rule accepts -1 to 8 where
// kPrecision accepts 0 to 8.
constexpr int kLinearPrecision = -1;  // DIMADEC: the angles take DIMDEC's precision
constexpr double kDegree = Oda::kPi / 180.0;
// Angles are held in radians, so the limits are too: 5 degrees is about 0.0873, and the upper end
// is a right angle.
constexpr double kMinJogAngle = 5.0 * kDegree;
constexpr double kMaxJogAngle = Oda::kHalfPi;
// The jog angle box of the style editor steps in degrees: its ends, rounded, still count.
constexpr double kAngleTolerance = 1e-12;

// Finds the rule for a variable by its place. Variables not listed in kRules get kAny, as does a
// place outside the table.
DimRule dimRule(int place) {
  static const struct {
    const OdChar* name;
    DimRule rule;
  } kRules[] = {{L"txt", DimRule::kPositive},       {L"asz", DimRule::kNotNegative},   {L"dle", DimRule::kNotNegative},
                {L"dli", DimRule::kNotNegative},    {L"exe", DimRule::kNotNegative},   {L"exo", DimRule::kNotNegative},
                {L"tsz", DimRule::kNotNegative},    {L"fxl", DimRule::kNotNegative},   {L"rnd", DimRule::kNotNegative},
                {L"altrnd", DimRule::kNotNegative}, {L"tfac", DimRule::kNotNegative},  {L"scale", DimRule::kNotNegative},
                {L"lfac", DimRule::kNotZero},       {L"dec", DimRule::kPrecision},     {L"altd", DimRule::kPrecision},
                {L"tdec", DimRule::kPrecision},     {L"alttd", DimRule::kPrecision},   {L"adec", DimRule::kAnglePrecision},
                {L"lwd", DimRule::kLineWeight},     {L"lwe", DimRule::kLineWeight},    {L"blk", DimRule::kArrow},
                {L"blk1", DimRule::kArrow},         {L"blk2", DimRule::kArrow},        {L"ldrblk", DimRule::kArrow},
                {L"jogang", DimRule::kJogAngle}};
  static const std::vector<DimRule> byPlace = [] {
    // Places count from 1, so the vector has one element more than there are variables and element
    // 0 goes unused.
    std::vector<DimRule> rules(OdDbDimVars::kCount + 1, DimRule::kAny);
    // Each name in kRules must be one that OdDbDimVars::find knows, in this lower-case form,
    // because its result is used without a test. The table is filled once, on the first call.
    for (const auto& r : kRules) rules[OdDbDimVars::find(r.name)->place] = r.rule;
    return rules;
  }();
  return place >= 1 && place <= OdDbDimVars::kCount ? byPlace[place] : DimRule::kAny;
}

// The whole numbers of every width, as one integer; false for a value of another kind.
bool integerOf(const OdDbDimVarValue& value, OdInt64& out) {
  // A bool, a real, a text or a lineweight matches none of these branches and yields false, with
  // out left as it was.
  if (const OdInt16* v = std::get_if<OdInt16>(&value)) out = *v;
  else if (const OdUInt16* u = std::get_if<OdUInt16>(&value)) out = *u;
  else if (const OdUInt8* b = std::get_if<OdUInt8>(&value)) out = *b;
  else return false;
  return true;
}

bool isArrowBlock(const OdDbDatabase* db, const OdDbObjectId& id) {
  if (id.isNull()) return true;  // the closed filled arrow
  // Tested before the block is opened: an arrowhead must come from the drawing that holds the
  // variable.
  if (id.database() != db) return false;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.openObject().get());
  // Model space and the paper space layouts are blocks too, and are refused as arrowheads.
  return !block.isNull() && !block->isLayout();
}

// --- the table of descriptions -------------------------------------------------------------------

struct Registry {
  std::vector<OdDbSysVarDescPtr> list;  // header variables first, then the dimension variables
  // Keyed by upper-case name. The plain pointers stay good because list owns the descriptions, and
  // these do not move when the registry itself is returned or copied.
  std::unordered_map<OdString, const OdDbSysVarDesc*> byName;

  // Files one description in both containers. Names must be unique, since a second entry would
  // replace the first in byName while both stayed in list.
  void add(const OdChar* name, int type, OdDbSysVarDesc::Getter get, OdDbSysVarDesc::Setter set,
           OdDbSysVarDesc::Hook hook = nullptr, OdDbSysVarDesc::Checker check = nullptr) {
    OdDbSysVarDescPtr desc(new OdDbSysVarDesc(name, type, get, set, hook, check));
    byName[odUpper(name)] = desc.get();
    list.push_back(desc);
  }
};

// Registers a whole-number header variable. KY_SHORT_VAR(LUNITS, 1, 5, OdInt16) pairs getLUNITS
// with a setter that passes 1 to 5 to setLUNITS and refuses 6. The range test comes before the
// cast to the field's own type.
#define KY_SHORT_VAR(NAME, lo, hi, Cast)                                                            \
  r.add(L## #NAME, OdResBuf::kRtShort, [](const OdDbDatabase* db) { return shortRb(db->get##NAME()); }, \
        [](OdDbDatabase* db, const OdResBuf* v) { db->set##NAME(static_cast<Cast>(intIn(v, L## #NAME, lo, hi))); })
// read names the function that checks the incoming value, such as positiveRealOf, and wrap the one
// that builds the outgoing buffer, so type and wrap must agree.
#define KY_REAL_VAR(NAME, type, read, wrap)                                                   \
  r.add(L## #NAME, type, [](const OdDbDatabase* db) { return wrap(db->get##NAME()); },         \
        [](OdDbDatabase* db, const OdResBuf* v) { db->set##NAME(read(v, L## #NAME)); })
// Read and set by record name. The final false means a current record must exist: an empty string
// or a dot is refused.
#define KY_RECORD_VAR(NAME, table)                                                                  \
  r.add(L## #NAME, OdResBuf::kRtString, [](const OdDbDatabase* db) { return rbOf(recordName(db->get##NAME())); }, \
        [](OdDbDatabase* db, const OdResBuf* v) { db->set##NAME(recordOf(db, table, v, L## #NAME, false)); })

void addHeaderVars(Registry& r) {
  KY_RECORD_VAR(CLAYER, Table::kLayer);
  KY_RECORD_VAR(TEXTSTYLE, Table::kTextStyle);
  KY_RECORD_VAR(CELTYPE, Table::kLinetype);
  KY_RECORD_VAR(DIMSTYLE, Table::kDimStyle);
  // Written out in full because colorOf takes either a whole colour or an index, which none of the
  // macros covers.
  r.add(L"CECOLOR", OdResBuf::kRtColor, [](const OdDbDatabase* db) { return rbOf(db->getCECOLOR()); },
        [](OdDbDatabase* db, const OdResBuf* v) { db->setCECOLOR(colorOf(v, L"CECOLOR")); });
  KY_SHORT_VAR(CELWEIGHT, OdDb::kLnWtByLwDefault, OdDb::kLnWt211, OdDb::LineWeight);
  KY_SHORT_VAR(DIMASSOC, 0, 2, OdUInt8);
  KY_SHORT_VAR(DIMASO, 0, 1, bool);
  KY_SHORT_VAR(ORTHOMODE, 0, 1, bool);
  KY_SHORT_VAR(OSMODE, 0, 32767, OdInt16);
  KY_SHORT_VAR(INSUNITS, OdDb::kUnitsUndefined, OdDb::kUnitsMeters, OdDb::UnitsValue);
  KY_SHORT_VAR(MEASUREMENT, 0, 1, OdDb::MeasurementValue);
  KY_SHORT_VAR(LUNITS, 1, 5, OdInt16);
  KY_SHORT_VAR(LUPREC, 0, 8, OdInt16);
  KY_SHORT_VAR(AUNITS, 0, 4, OdInt16);
  KY_SHORT_VAR(AUPREC, 0, 8, OdInt16);
  KY_REAL_VAR(ANGBASE, OdResBuf::kRtAngle, realOf, angleRb);
  KY_SHORT_VAR(ANGDIR, 0, 1, bool);
  KY_REAL_VAR(TEXTSIZE, OdResBuf::kRtDouble, positiveRealOf, rbOf);
  KY_SHORT_VAR(TILEMODE, 0, 1, bool);
  KY_REAL_VAR(LTSCALE, OdResBuf::kRtDouble, positiveRealOf, rbOf);
  KY_REAL_VAR(CANNOSCALE, OdResBuf::kRtDouble, positiveRealOf, rbOf);
  r.add(L"PDMODE", OdResBuf::kRtShort, [](const OdDbDatabase* db) { return shortRb(db->getPDMODE()); },
        [](OdDbDatabase* db, const OdResBuf* v) {
          // A shape (0..4) with a circle (32) and a square (64) added or not.
          const OdInt64 m = intIn(v, L"PDMODE", 0, 100);
          // 96 is 32 + 64, so the mask strips circle and square and leaves the shape. 67 leaves 3
          // and is taken; 37 leaves 5 and is refused, although it lies within 0 to 100.
          if ((m & ~OdInt64(96)) > 4) invalid(L"PDMODE");
          db->setPDMODE(static_cast<OdInt16>(m));
        });
  KY_REAL_VAR(PDSIZE, OdResBuf::kRtDouble, realOf, rbOf);
  KY_REAL_VAR(DIMBREAK, OdResBuf::kRtDouble, nonNegativeRealOf, rbOf);
  KY_REAL_VAR(MLEADERSCALE, OdResBuf::kRtDouble, nonNegativeRealOf, rbOf);
  r.add(L"UCSORG", OdResBuf::kRt3dpoint, [](const OdDbDatabase* db) { return pointRb(db->getUCSORG()); },
        [](OdDbDatabase* db, const OdResBuf* v) {
          // setUCS takes origin and axes together, so the current axes are handed back unchanged.
          db->setUCS(pointOf(v, L"UCSORG"), db->getUCSXDIR(), db->getUCSYDIR());
        });
  // A new x (or y) axis keeps the plane's normal where it can; one along the normal is refused.
  r.add(L"UCSXDIR", OdResBuf::kRt3dpoint,
        [](const OdDbDatabase* db) { return pointRb(OdGePoint3d::kOrigin + db->getUCSXDIR()); },
        [](OdDbDatabase* db, const OdResBuf* v) {
          const OdGeVector3d x = pointOf(v, L"UCSXDIR").asVector();
          // The current normal, taken from the old axes before they are replaced.
          const OdGeVector3d z = db->getUCSXDIR().crossProduct(db->getUCSYDIR());
          // An axis of no length or along the normal would make the cross product below zero,
          // leaving no second axis.
          if (x.isZeroLength() || x.isParallelTo(z)) invalid(L"UCSXDIR");
          // The other axis follows from the normal. With z = (0,0,1) and a new x of (0,1,0), y
          // becomes (-1,0,0), which keeps the system right-handed.
          db->setUCS(db->getUCSORG(), x, z.crossProduct(x));
        });
  r.add(L"UCSYDIR", OdResBuf::kRt3dpoint,
        [](const OdDbDatabase* db) { return pointRb(OdGePoint3d::kOrigin + db->getUCSYDIR()); },
        [](OdDbDatabase* db, const OdResBuf* v) {
          const OdGeVector3d y = pointOf(v, L"UCSYDIR").asVector();
          const OdGeVector3d z = db->getUCSXDIR().crossProduct(db->getUCSYDIR());
          if (y.isZeroLength() || y.isParallelTo(z)) invalid(L"UCSYDIR");
          // The factors are in the opposite order to the x case, again for a right-handed system:
          // y = (1,0,0) and z = (0,0,1) give x = (0,-1,0).
          db->setUCS(db->getUCSORG(), y.crossProduct(z), y);
        });
}

// Bool 290, 8-bit 280, 16-bit kRtShort, real kRtDouble, text kRtString, colour kRtColor,
// lineweight kRtShort, record ids as record names (kRtString) with the name/id hook.
template <class T> constexpr int dimType() {
  // Signed and unsigned 16-bit values and lineweights all reach the last branch. A new value type
  // would land there too unless it gets a branch of its own.
  if constexpr (std::is_same<T, bool>::value) return OdResBuf::kDxfBool;
  else if constexpr (std::is_same<T, OdUInt8>::value) return OdResBuf::kDxfInt8;
  else if constexpr (std::is_same<T, double>::value) return OdResBuf::kRtDouble;
  else if constexpr (std::is_same<T, OdString>::value || kIsId<T>) return OdResBuf::kRtString;
  else if constexpr (std::is_same<T, OdCmColor>::value) return OdResBuf::kRtColor;
  else return OdResBuf::kRtShort;
}

// An angle held in radians is typed in degrees: DIMJOGANG.
template <class T> int dimDescType(int place) {
  return dimRule(place) == DimRule::kJogAngle ? int(OdResBuf::kRtAngle) : dimType<T>();
}

// The value of a dimension variable to set, refused unless it draws.
template <class T, OdDbDimVarKind K>
T drawingDimValue(const OdDbDatabase* db, const OdResBuf* rb, int place, const OdChar* name) {
  // Two stages: dimValue checks the buffer's type and the width of the number, then
  // OdDbDimVars::accepts applies the rule for this place. A precision of 9 passes the first and
  // fails the second.
  const T value = dimValue<T>(db, rb, name);
  // The value is put in by the index of its kind and not by its C++ type, because accepts compares
  // that index with the kind recorded for the variable.
  if (!OdDbDimVars::accepts(db, place, OdDbDimVarValue(std::in_place_index<static_cast<size_t>(K)>, value)))
    invalid(name);
  return value;
}

template <class T> OdResBufPtr dimDescRb(const OdDbDatabase* db, const T& v, int place, const OdChar* name) {
  OdResBufPtr rb = dimRb<T>(db, v, name);
  // The general buffer types do not know the variable. DIMJOGANG is built as a plain real and
  // marked as an angle here, so its value matches the described type.
  rb->setRestype(dimDescType<T>(place));
  return rb;
}

// Record variables get the hook passed in, text variables textHook, and the others none.
template <class T> OdDbSysVarDesc::Hook dimHook(OdDbSysVarDesc::Hook idHook) {
  if (kIsId<T>) return idHook;
  return kIsText<T> ? &textHook : nullptr;
}

// Registers one description for each entry of DimVarDefs.h by defining ODDB_DIMVAR just before
// including it. The checker runs the same conversion as the setter but drops the result, so both
// refuse the same values.
void addDimVars(Registry& r) {
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf)                                              \
  r.add(L"DIM" L## #UPPER, dimDescType<Type>(place),                                                       \
        [](const OdDbDatabase* db) { return dimDescRb<Type>(db, db->getDIM##UPPER(), place, L"DIM" L## #UPPER); }, \
        [](OdDbDatabase* db, const OdResBuf* v) {                                                           \
          db->setDIM##UPPER(drawingDimValue<Type, OdDbDimVarKind::kind>(db, v, place, L"DIM" L## #UPPER));                         \
        },                                                                                                   \
        dimHook<Type>([](OdDbDatabase* db, OdResBuf* v, bool toDb) { recordHook(db, v, toDb, L"DIM" L## #UPPER); }), \
        [](const OdDbDatabase* db, const OdResBuf* v) { drawingDimValue<Type, OdDbDimVarKind::kind>(db, v, place, L"DIM" L## #UPPER); });
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
}

// Built on the first call and kept for the rest of the program, so pointers to descriptions can be
// handed out. The language guarantees that the static is initialised once, even with several
// threads.
const Registry& registry() {
  static const Registry s_registry = [] {
    Registry r;
    addHeaderVars(r);
    addDimVars(r);
    OdRxDictionary* sys = odrxSysRegistry();
    // The dictionary is published just if none is registered under that key; one already there is
    // left as it is, while lookups through registry() still use the new list.
    if (!sys->has(ODDB_SYSVARDICT)) {
      OdRxDictionaryPtr dict = odrxCreateRxDictionary();
      for (const OdDbSysVarDescPtr& d : r.list) dict->putAt(d->name(), d.get());
      sys->putAt(ODDB_SYSVARDICT, dict.get());
    }
    return r;
  }();
  return s_registry;
}
}  // namespace

// Case does not matter, as the key is upper-cased just as Registry::add does. An unknown name
// gives a null pointer, which callers must test; the description stays owned by the registry.
const OdDbSysVarDesc* odDbSysVarDesc(const OdString& name) {
  const Registry& r = registry();
  auto it = r.byName.find(odUpper(name));
  return it == r.byName.end() ? nullptr : it->second;
}

// Decides whether a value may be stored in the variable at this place, for the setters here and
// for callers that already hold a typed value.
bool OdDbDimVars::accepts(const OdDbDatabase* db, int place, const OdDbDimVarValue& value) {
  const OdDbDimVarInfo* info = at(place);
  // The kind must match first: the std::get calls further down would throw for a value of another
  // kind.
  if (!info || value.index() != static_cast<size_t>(info->kind)) return false;
  if (const double* real = std::get_if<double>(&value)) {
    if (!std::isfinite(*real)) return false;
  }
  // Values that are not real count as 0.0 here, so the rules that read it must be given to real
  // variables alone.
  const double real = std::holds_alternative<double>(value) ? std::get<double>(value) : 0.0;
  OdInt64 whole = 0;
  switch (dimRule(place)) {
    case DimRule::kAny: return true;
    case DimRule::kPositive: return real > 0.0;
    case DimRule::kNotNegative: return real >= 0.0;
    case DimRule::kNotZero: return real != 0.0;
    // integerOf runs first and fills whole, so the comparisons after it see the value and not the
    // initial 0.
    case DimRule::kPrecision: return integerOf(value, whole) && whole >= 0 && whole <= kMaxPrecision;
    case DimRule::kAnglePrecision: return integerOf(value, whole) && whole >= kLinearPrecision && whole <= kMaxPrecision;
    case DimRule::kLineWeight: return OdDb::isLineWeight(std::get<OdDb::LineWeight>(value));
    case DimRule::kArrow: return isArrowBlock(db, std::get<OdDbObjectId>(value));
    // Five degrees converted to radians elsewhere may come out a hair below kMinJogAngle; the
    // tolerance lets it through, and likewise at the upper end.
    case DimRule::kJogAngle: return real >= kMinJogAngle - kAngleTolerance && real <= kMaxJogAngle + kAngleTolerance;
  }
  return true;
}

OdStringArray OdDbDatabase::sysVarNames() {
  OdStringArray names;
  // Follows the order of registration, so the header variables come before the dimension
  // variables. The first use also builds the registry.
  for (const OdDbSysVarDescPtr& d : registry().list) names.append(d->name());
  return names;
}
