#include "KyKeywordMatch.h"
#include <QStringList>
#include <algorithm>

namespace KyKeywords {

CKyString abbreviation(const CKyString& display) {
  QString out;
  for (QChar c : display.qstring())
    if (c.isUpper()) out += c;
  return CKyString(out);
}

namespace {

bool equalsForm(const QString& typed, const QString& form) {
  return !form.isEmpty() && QString::compare(typed, form, Qt::CaseInsensitive) == 0;
}

bool equalsAnyPart(const QString& typed, const QString& form) {
  if (equalsForm(typed, form)) return true;
  if (!form.contains(QLatin1Char(','))) return false;
  for (const QString& part : form.split(QLatin1Char(',')))
    if (equalsForm(typed, part.trimmed())) return true;
  return false;
}

QString withoutUnderscore(const QString& text) {
  return text.startsWith(QLatin1Char('_')) ? text.mid(1) : text;
}

// The first word of a form's first comma part: "Clear" of "Clear overrides".
QString firstWord(const QString& form) {
  const QString part = form.section(QLatin1Char(','), 0, 0).trimmed();
  return part.section(QLatin1Char(' '), 0, 0);
}

// A whole form: the display form, its capitals, the global form, each comma part; a global form
// typed with its underscore may be cut to its capitals ("_H").
bool matchesWhole(const CKyKeyword& k, const QString& typed) {
  const QString& display = k.local.qstring();
  if (equalsAnyPart(typed, display) || equalsForm(typed, abbreviation(k.local).qstring()) ||
      equalsAnyPart(typed, k.global.qstring()))
    return true;
  return typed.startsWith(QLatin1Char('_')) &&
         equalsForm(typed.mid(1), abbreviation(CKyString(withoutUnderscore(k.global.qstring()))).qstring());
}

// The first word, or a beginning of it at least as long as the capitals ("CL" for "Clear
// overrides", "AP" for "Apply"), with or without the underscore.
bool matchesBeginning(const CKyKeyword& k, const QString& typed) {
  const QString t = withoutUnderscore(typed);
  const int least = std::max(1, abbreviation(k.local).qstring().size());
  if (t.size() < least) return false;
  for (const QString& word : {firstWord(k.local.qstring()), firstWord(withoutUnderscore(k.global.qstring()))})
    if (word.startsWith(t, Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

int match(const CKyKeywordArray& keywords, const CKyString& typed) {
  QString t = typed.qstring().trimmed();
  if (t.isEmpty()) return -1;
  // A whole form wins over a beginning, whichever keyword comes first.
  for (bool (*matches)(const CKyKeyword&, const QString&) : {&matchesWhole, &matchesBeginning})
    for (int i = 0; i < keywords.size(); ++i)
      if (keywords[i].global.startsWith(L"_") && matches(keywords[i], t)) return i;
  return -1;
}

CKyString reported(const CKyString& global) {
  const QString& g = global.qstring();
  int cut = g.length();
  for (int i = 0; i < g.length(); ++i) {
    if (g.at(i).isSpace() || g.at(i) == QLatin1Char(',')) {
      cut = i;
      break;
    }
  }
  return CKyString(g.left(cut));
}

CKyString bracketList(const CKyKeywordArray& keywords) {
  if (keywords.isEmpty()) return CKyString();
  QStringList shown;
  for (const CKyKeyword& k : keywords) shown << k.local.qstring();
  return CKyString(QStringLiteral("[") + shown.join(QLatin1Char('/')) + QStringLiteral("]"));
}

}  // namespace KyKeywords
