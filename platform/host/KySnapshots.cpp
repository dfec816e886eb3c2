/*
 * Keeps text dumps of drawings under names and later compares a drawing with one of them line by
 * line, each call answering with a single line to print. SetDumper must have supplied the dumper
 * before either call can work.
 */
#include "KySnapshots.h"
#include <QCoreApplication>
#include <QStringList>
#include <map>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("KySnapshots", text); }

KySnapshots::Dumper& dumper() {
  static KySnapshots::Dumper d;
  return d;
}

std::map<QString, QString>& kept() {
  static std::map<QString, QString> k;
  return k;
}

}  // namespace

namespace KySnapshots {

void SetDumper(Dumper d) { dumper() = std::move(d); }

void Clear() { kept().clear(); }

QString Keep(CKyDatabase* db, const QString& name) {
  if (!dumper() || !db || name.isEmpty()) return tr("\"!keep\" takes a name and needs a drawing.");
  // A name already in use is overwritten, so the latest dump under it is what Same compares with.
  kept()[name] = dumper()(db);
  return tr("Drawing kept as %1.").arg(name);
}

QString Same(CKyDatabase* db, const QString& name) {
  if (!dumper() || !db || name.isEmpty()) return tr("\"!same\" takes a name and needs a drawing.");
  auto it = kept().find(name);
  if (it == kept().end()) return tr("No drawing kept as %1.").arg(name);
  const QStringList was = it->second.split(QLatin1Char('\n'));
  const QStringList now = dumper()(db).split(QLatin1Char('\n'));
  for (int i = 0; i < was.size() || i < now.size(); ++i) {
    const QString a = i < was.size() ? was[i] : QString();
    const QString b = i < now.size() ? now[i] : QString();
    if (a != b)
      return tr("Drawing differs from %1 at line %2: %3 (was %4).").arg(name).arg(i + 1).arg(b.trimmed(), a.trimmed());
  }
  return tr("Drawing is as kept at %1.").arg(name);
}

}  // namespace KySnapshots
