/*
 * Decides whether an entity passes a result-buffer filter list and whether a name matches a
 * wild-card pattern. KyMatchesFilterList treats the whole list as one AND group; evalGroup walks
 * it with a shared cursor, calls itself for nested groups and lets combine join the results. Name
 * items go through KyWildcardMatch, which splits the pattern into alternatives and runs matchHere
 * on them. Thread-local caches hold the last converted or split strings and are refreshed when the
 * input differs.
 */
#include "KySelectionFilter.h"
#include "KyWcMatch.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbSymbolTableRecord.h"
#include "ResBuf.h"
#include "CKyString.h"
#include <vector>

namespace {

// Type code of the entity-type item in the host's result-buffer lists (besides DXF group 0).
constexpr int kRtDxf0 = OdResBuf::kRtDxf0;
constexpr int kOperator = -4;

// --- wild cards -------------------------------------------------------------------------------------

bool matchSet(const QString& p, int& i, QChar c) {
  // p[i] is '['; on return i is past ']'.
  ++i;
  bool negate = i < p.size() && p[i] == QLatin1Char('~');
  if (negate) ++i;
  bool found = false;
  // A ']' directly after '[' or '[~' is a member and not the end, so "[]a]" matches ']' or 'a'.
  bool first = true;
  while (i < p.size() && (first || p[i] != QLatin1Char(']'))) {
    first = false;
    QChar lo = p[i];
    // A range needs an end character other than ']', so in "[a-]" both 'a' and '-' are single
    // members.
    if (i + 2 < p.size() && p[i + 1] == QLatin1Char('-') && p[i + 2] != QLatin1Char(']')) {
      QChar hi = p[i + 2];
      found = found || (c >= lo && c <= hi);
      i += 3;
    } else {
      found = found || c == lo;
      ++i;
    }
  }
  // An unclosed set runs to the end of the pattern, where there is no ']' to step over.
  if (i < p.size()) ++i;  // ']'
  return found != negate;
}

// Matches the text from ti against the pattern from pi; both have to be used up together, so a
// match of the front part alone is not enough.
bool matchHere(const QString& t, int ti, const QString& p, int pi) {
  while (pi < p.size()) {
    const QChar pc = p[pi];
    if (pc == QLatin1Char('*')) {
      // Tries every remaining tail of the text, the empty one included, so "A*" also matches "A".
      // Each '*' recurses, so the work can multiply with the number of stars.
      for (int k = ti; k <= t.size(); ++k)
        if (matchHere(t, k, p, pi + 1)) return true;
      return false;
    }
    if (ti >= t.size()) return false;
    const QChar c = t[ti];
    bool ok = false;
    if (pc == QLatin1Char('?')) {
      ok = true;
      ++pi;
    } else if (pc == QLatin1Char('#')) {
      ok = c.isDigit();
      ++pi;
    } else if (pc == QLatin1Char('@')) {
      ok = c.isLetter();
      ++pi;
    } else if (pc == QLatin1Char('.')) {
      ok = !c.isLetterOrNumber();
      ++pi;
    } else if (pc == QLatin1Char('[')) {
      // matchSet moves pi past the whole set itself.
      ok = matchSet(p, pi, c);
    } else if (pc == QLatin1Char('`') && pi + 1 < p.size()) {
      ok = c == p[pi + 1];
      pi += 2;
    } else {
      // A '`' at the very end of the pattern has nothing to escape and is compared as itself here.
      ok = c == pc;
      ++pi;
    }
    if (!ok) return false;
    ++ti;
  }
  return ti == t.size();
}

// The pattern split at commas that are not escaped.
std::vector<QString> alternatives(const QString& pattern) {
  // Starts with one part, so the result is never empty; an empty pattern gives one empty
  // alternative, which matches empty text only.
  std::vector<QString> parts(1);
  for (int i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == QLatin1Char('`') && i + 1 < pattern.size()) {
      // The '`' is kept for matchHere, which needs it to take the next character literally; "A`,B"
      // stays one alternative.
      parts.back() += pattern[i];
      parts.back() += pattern[++i];
    } else if (pattern[i] == QLatin1Char(',')) {
      parts.emplace_back();
    } else {
      parts.back() += pattern[i];
    }
  }
  return parts;
}

// --- filter lists -----------------------------------------------------------------------------------

enum class Group { kAnd, kOr, kXor, kNot };

QString nameOf(const OdDbObjectId& id) {
  OdSmartPtr<OdDbSymbolTableRecord> rec = OdDbSymbolTableRecord::cast(id.openObject().get());
  return rec.isNull() ? QString() : CKyString(rec->getName()).qstring();
}

// A selection compares every object with the same pattern and mostly the same few type names: the
// last conversion of each is kept.
struct QtText {
  OdString text;
  QString converted;
  bool valid = false;
  // The reference is to the cached string, which changes with the next different text, so callers
  // copy it.
  const QString& of(const OdString& from) {
    if (!valid || text != from) {
      converted = CKyString(from).qstring();
      text = from;
      valid = true;
    }
    return converted;
  }
};

QString entityTypeNameOf(const OdDbEntity& entity) {
  thread_local QtText name;
  for (const OdRxClass* c = entity.isA(); c; c = c->myParent())
    if (!c->dxfName().isEmpty()) return name.of(c->dxfName());
  return QString();
}

bool matchItem(const OdResBuf& rb, const OdDbEntity& e) {
  thread_local QtText pattern;
  const QString value = pattern.of(rb.getString());
  switch (rb.restype()) {
    case OdResBuf::kDxfStart:
    case kRtDxf0:
      return KyWildcardMatch(entityTypeNameOf(e), value);
    case OdResBuf::kDxfLayerName:
      return KyWildcardMatch(CKyString(e.layer()).qstring(), value);
    case OdResBuf::kDxfLinetypeName:
      return KyWildcardMatch(CKyString(e.linetype()).qstring(), value);
    case OdResBuf::kDxfBlockName: {
      OdDbBlockReferencePtr ref = OdDbBlockReference::cast(&e);
      // An entity that is not a block reference fails a block name item.
      return !ref.isNull() && KyWildcardMatch(nameOf(ref->blockTableRecord()), value);
    }
    case OdResBuf::kDxfColor:
      return e.colorIndex() == rb.getInt16();
    default:
      return true;
  }
}

// XOR wants exactly one true item, so two out of three fail. NOT fails only when all its items
// hold. An empty group is true for AND and false for the other three.
bool combine(Group group, const std::vector<bool>& values) {
  int trues = 0;
  for (bool v : values) trues += v ? 1 : 0;
  const int n = static_cast<int>(values.size());
  switch (group) {
    case Group::kAnd: return trues == n;
    case Group::kOr: return trues > 0;
    case Group::kXor: return trues == 1;
    case Group::kNot: return trues != n;
  }
  return true;
}

bool openGroup(const QString& op, Group& group) {
  static const struct {
    const char* name;
    Group group;
  } kGroups[] = {{"<AND", Group::kAnd}, {"<OR", Group::kOr}, {"<XOR", Group::kXor}, {"<NOT", Group::kNot}};
  for (const auto& g : kGroups) {
    if (op.compare(QLatin1String(g.name), Qt::CaseInsensitive) == 0) {
      group = g.group;
      return true;
    }
  }
  return false;
}

// Evaluates items from rb up to the operator that closes the group (consumed) or the end.
bool evalGroup(const OdResBuf*& rb, const OdDbEntity& e, Group group) {
  std::vector<bool> values;
  while (rb) {
    if (rb->restype() != kOperator) {
      values.push_back(matchItem(*rb, e));
      rb = rb->next().get();
      continue;
    }
    const QString op = CKyString(rb->getString()).qstring().trimmed();
    // Stepping on before the operator is looked at is what consumes openers and closers alike.
    rb = rb->next().get();
    Group inner;
    // The inner call advances the same rb past its closing operator, so this loop goes on behind
    // the nested group and sees it as one value. Any operator ending in '>' closes the current
    // group, whatever its word; other operators add no value.
    if (openGroup(op, inner)) values.push_back(evalGroup(rb, e, inner));
    else if (op.endsWith(QLatin1Char('>'))) break;
  }
  return combine(group, values);
}

}  // namespace

bool KyWildcardMatch(const QString& text, const QString& pattern) {
  // A selection matches every object against the same few patterns: the last one is kept split.
  thread_local QString lastPattern;
  thread_local std::vector<QString> lastAlternatives;
  // The empty test stands for "nothing cached yet": without it, an empty first pattern would equal
  // the initial lastPattern and be matched against no alternatives.
  if (lastAlternatives.empty() || pattern != lastPattern) {
    lastAlternatives = alternatives(pattern.toUpper());
    lastPattern = pattern;
  }
  const std::vector<QString>& alts = lastAlternatives;
  const QString t = text.toUpper();
  for (const QString& alt : alts) {
    // The '~' belongs to its own alternative: with "~A*,AB" the text "AB" fails the first but
    // matches the second, so the result is true.
    const bool negate = alt.startsWith(QLatin1Char('~'));
    const bool hit = matchHere(t, 0, alt, negate ? 1 : 0);
    if (hit != negate) return true;
  }
  return false;
}

QString KyEntityTypeName(const OdDbEntity* entity) { return entity ? entityTypeNameOf(*entity) : QString(); }

bool KyMatchesFilterList(const OdDbEntity* entity, const OdResBuf* list) {
  // Tested before the entity, so a null list passes even a null entity.
  if (!list) return true;
  if (!entity) return false;
  const OdResBuf* rb = list;
  return evalGroup(rb, *entity, Group::kAnd);
}

bool odutWcMatchNoCase(const OdString& name, const OdString& pattern) {
  return KyWildcardMatch(CKyString(name).qstring(), CKyString(pattern).qstring());
}
