#include "KyKeywordMatch.h"
#include <QStringList>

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

bool matches(const CKyKeyword& k, const QString& typed) {
  if (!k.global.startsWith(L"_")) return false;
  return equalsAnyPart(typed, k.local.qstring()) || equalsForm(typed, abbreviation(k.local).qstring()) ||
         equalsAnyPart(typed, k.global.qstring());
}

}  // namespace

int match(const CKyKeywordArray& keywords, const CKyString& typed) {
  QString t = typed.qstring().trimmed();
  if (t.isEmpty()) return -1;
  for (int i = 0; i < keywords.size(); ++i)
    if (matches(keywords[i], t)) return i;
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
