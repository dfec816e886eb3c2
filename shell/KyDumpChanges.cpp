// The changes dump: a drawing compared with the baseline a script started from.
#include "KyDump.h"
#include "KyDumpJson.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbDictionary.h"
#include "DbSymbolTable.h"
#include "DbSymbolTableRecord.h"
#include <algorithm>
#include <set>

using Json = nlohmann::ordered_json;

namespace {

// Not owned: the constructor sets it and the destructor clears it, and kyDumpForScript reads it to
// choose between the changes dump and the whole one.
const CKyDumpBaseline* g_baseline = nullptr;  // the one kyshell keeps with --changes

// The tables by the names the dump gives them; those the dump does not list are named too, since
// records of theirs may be referred to (an application's extended data names its record).
struct TableOfDrawing {
  const char* name;
  OdDbObjectId (OdDbDatabase::*id)() const;
};
constexpr TableOfDrawing kTables[] = {
    {"layers", &OdDbDatabase::getLayerTableId},        {"textStyles", &OdDbDatabase::getTextStyleTableId},
    {"linetypes", &OdDbDatabase::getLinetypeTableId},  {"blocks", &OdDbDatabase::getBlockTableId},
    {"dimensionStyles", &OdDbDatabase::getDimStyleTableId}, {"regApps", &OdDbDatabase::getRegAppTableId},
    {"viewports", &OdDbDatabase::getViewportTableId},  {"ucs", &OdDbDatabase::getUCSTableId},
    {"views", &OdDbDatabase::getViewTableId},
};

// Both overloads give the handle as a plain 64-bit number, so handles from object ids and from the
// dump's hexadecimal text can be compared and used as map keys.
std::uint64_t value(const OdDbObjectId& id) { return static_cast<OdUInt64>(id.getHandle()); }
std::uint64_t value(const std::string& hex) { return static_cast<OdUInt64>(OdDbHandle(OdString(hex.c_str()))); }

// Names for the objects of a new drawing that do not change when the set-up gains or loses an
// object: the path to where the dump shows them.
class SetUpNames {
public:
  // The tables are walked before the named objects. As add() keeps the first name a handle gets,
  // an object that can be reached both ways is named by its table path.
  explicit SetUpNames(OdDbDatabase* db) {
    for (const TableOfDrawing& t : kTables) table((db->*t.id)(), t.name);
    add(db->getNamedObjectsDictionaryId(), "namedObjects");
  }
  std::map<std::uint64_t, std::string> names;

private:
  // Names the table itself under "tables/", then its records without that prefix, so a layer "0"
  // becomes "layers/0". Block records go on to have their contents named too.
  void table(const OdDbObjectId& id, const std::string& name) {
    add(id, "tables/" + name);
    OdSmartPtr<OdDbSymbolTable> t = odOpen<OdDbSymbolTable>(id);
    if (t.isNull()) return;
    for (OdDbSymbolTableIteratorPtr it = t->newIterator(); !it->done(); it->step()) {
      OdSmartPtr<OdDbSymbolTableRecord> rec = odOpen<OdDbSymbolTableRecord>(it->getRecordId());
      if (rec.isNull()) continue;
      const std::string tag = name + "/" + rec->getName().toUtf8();
      add(rec->objectId(), tag);
      if (auto* block = OdDbBlockTableRecord::cast(rec).get()) entities(block, tag);
    }
  }

  void entities(OdDbBlockTableRecord* block, const std::string& tag) {
    int place = 0;
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step())
      add(e->objectId(), tag + "/" + std::to_string(place++));
  }

  // The object, and what its extension dictionary or, for a dictionary, its entries hold.
  void add(const OdDbObjectId& id, const std::string& tag) {
    OdDbObjectPtr obj = id.openObject();
    // What cannot be opened gets no name here; Name() falls back to a general one for such a
    // handle.
    if (obj.isNull()) return;
    names.emplace(value(id), tag);
    if (auto* dict = OdDbDictionary::cast(obj).get())
      for (OdDbDictionaryIteratorPtr it = dict->newIterator(); !it->done(); it->next())
        add(it->objectId(), tag + "/" + it->name().toUtf8());
    if (!obj->extensionDictionary().isNull()) add(obj->extensionDictionary(), tag + "/extensionDictionary");
  }
};

const std::string kRemoved = "(removed)";

// An empty array does not count as a record list, as it gives no sign of what it would hold. That
// is why changedValue accepts the evidence of either side: from [] to a list of records is still
// reported record by record.
bool isRecordList(const Json& j) {
  return j.is_array() && !j.empty() &&
         std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_object() && e.contains("handle"); });
}

// Declared ahead because changedValue and these two call each other down through nested members.
Json changedMembers(const Json& before, const Json& after);
Json changedRecords(const Json& before, const Json& after);

// What a member became: of an object only the members that changed, of a list of objects with
// handles the objects added, changed or erased; anything else whole.
Json changedValue(const Json& before, const Json& after) {
  if (before.is_object() && after.is_object()) return changedMembers(before, after);
  if (before.is_array() && after.is_array() && (isRecordList(before) || isRecordList(after)))
    return changedRecords(before, after);
  return after;
}

Json changedMembers(const Json& before, const Json& after) {
  // Starts as an empty object, so that a part without changes is written as {} and not as null.
  Json out = Json::object();
  for (auto it = after.begin(); it != after.end(); ++it) {
    auto was = before.find(it.key());
    if (was == before.end())
      out[it.key()] = it.value();
    else if (*was != it.value())
      out[it.key()] = changedValue(*was, it.value());
  }
  // A second pass over the old members finds those that are gone, which the loop over the new ones
  // cannot see.
  for (auto it = before.begin(); it != before.end(); ++it)
    if (!after.contains(it.key())) out[it.key()] = kRemoved;
  return out;
}

Json changedRecords(const Json& before, const Json& after) {
  // The map points into before, so before must outlive it. Matching by handle and not by position
  // keeps an inserted or erased record from making all later ones look changed.
  std::map<std::string, const Json*> was;
  for (const Json& r : before)
    if (r.is_object() && r.contains("handle")) was.emplace(r["handle"].get<std::string>(), &r);
  std::set<std::string> kept;
  Json out = Json::array();
  for (const Json& r : after) {
    // An entry without a handle is looked up under the empty string, finds no partner and is
    // listed whole, like an added one.
    const std::string h = r.is_object() && r.contains("handle") ? r["handle"].get<std::string>() : std::string();
    auto it = was.find(h);
    if (it == was.end()) {
      out.push_back(r);
      continue;
    }
    kept.insert(h);
    if (*it->second == r) continue;
    // The handle is put in by hand because it is equal on both sides, so changedMembers leaves it
    // out and the reader could not tell which object changed.
    Json changed = Json{{"handle", h}};
    changed.update(changedMembers(*it->second, r));
    out.push_back(changed);
  }
  // Old records whose handle did not turn up in after were erased; they follow the added and
  // changed ones.
  for (const Json& r : before)
    if (r.is_object() && r.contains("handle") && !kept.count(r["handle"].get<std::string>()))
      out.push_back(Json{{"handle", r["handle"]}, {"erased", true}});
  return out;
}

// Gathers the marked handles from string values and from member names, at any depth. The first
// character is the mark and is cut off before the conversion.
void collectHandles(const Json& j, std::set<std::uint64_t>& out) {
  auto take = [&out](const std::string& s) {
    if (kyIsMarkedHandle(s)) out.insert(value(s.substr(1)));
  };
  if (j.is_string()) take(j.get<std::string>());
  // The is_structured test matters: a plain value's iterator yields the value itself, so without
  // it the recursion would not end.
  for (auto it = j.begin(); j.is_structured() && it != j.end(); ++it) {
    if (j.is_object()) take(it.key());
    collectHandles(it.value(), out);
  }
}

}  // namespace

// The hand seed is the next handle the database will give out, so whatever has a handle at or
// above it was made after this point. The drawing is stored without commands, which Changes takes
// from its caller.
CKyDumpBaseline::CKyDumpBaseline(OdDbDatabase* db)
    : m_db(db), m_drawing(kyDrawingJson(db, nullptr)), m_firstMade(static_cast<OdUInt64>(db->handseed())),
      m_tags(SetUpNames(db).names) {
  g_baseline = this;
}

CKyDumpBaseline::~CKyDumpBaseline() {
  // With two baselines alive the later one has taken the place, and destroying the earlier must
  // not clear it.
  if (g_baseline == this) g_baseline = nullptr;
}

// Tries the script's numbers first, then the set-up paths, then the class name. Changes fills
// numbers from the same JSON it renames, so the script's objects shown there are found in the
// first step.
std::string CKyDumpBaseline::Name(const std::string& hex, const std::map<std::uint64_t, int>& numbers) const {
  const std::uint64_t h = value(hex);
  if (auto it = numbers.find(h); it != numbers.end()) return "#" + std::to_string(it->second);
  if (auto it = m_tags.find(h); it != m_tags.end()) return it->second;
  // A set-up object no path reaches: named by its class, which no set-up change renumbers.
  OdDbObjectPtr obj = m_db->getOdDbObjectId(OdDbHandle(h)).openObject();
  return "set-up " + (obj.isNull() ? std::string("object") : obj->isA()->name().toUtf8());
}

std::string CKyDumpBaseline::Changes(const std::vector<CKyCommandLine::CommandRun>* commands, Numbers numbers) const {
  const Json now = kyDrawingJson(m_db, commands);
  Json out;
  // Both sides are const here, and operator[] on a const JSON object requires the key to exist, so
  // kyDrawingJson has to supply these four members even when they are empty.
  out["header"] = changedMembers(m_drawing["header"], now["header"]);
  out["objects"] = changedRecords(m_drawing["objects"], now["objects"]);
  out["namedObjects"] = changedMembers(m_drawing["namedObjects"], now["namedObjects"]);
  out["tables"] = changedMembers(m_drawing["tables"], now["tables"]);
  if (now.contains("commands")) out["commands"] = now["commands"];

  // An ordered set, so new numbers are given by rising handle, which is the order the objects were
  // made in.
  std::set<std::uint64_t> shown;
  collectHandles(out, shown);
  std::map<std::uint64_t, int> own;
  std::map<std::uint64_t, int>& numbered = numbers == Numbers::kKept ? m_numbers : own;
  // emplace leaves a handle that has a number alone. If 2A and 2C hold 1 and 2 and a later dump
  // shows 2A and 2B, 2A stays "#1" and 2B becomes "#3".
  for (std::uint64_t h : shown)
    if (h >= m_firstMade) numbered.emplace(h, static_cast<int>(numbered.size()) + 1);
  return kyWriteDump(kyRenameHandles(out, [this, &numbered](const std::string& hex) { return Name(hex, numbered); }));
}

std::string kyDumpForScript(OdDbDatabase* db, const std::vector<CKyCommandLine::CommandRun>* commands,
                            CKyDumpBaseline::Numbers numbers) {
  // A baseline of another drawing is passed over, as its handles would mean nothing in this one.
  if (g_baseline && g_baseline->Database() == db) return g_baseline->Changes(commands, numbers);
  return kyDumpDrawing(db, commands);
}
