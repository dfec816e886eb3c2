/*
 * Looks a script's one-word answer up in a small table, installs that row's dimension widget in
 * the host and returns the line to print. An answer outside the table changes nothing and returns
 * the usage line.
 */
#include "KyScriptWidget.h"
#include "KyCommandDimExt.h"
#include <QCoreApplication>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("KyScriptWidget", text); }

class ScriptedWidget : public CKyHVDimensionWidget {
public:
  explicit ScriptedWidget(bool accepts) : m_accepts(accepts) {}
  bool IsAccepted() const override { return m_accepts; }

private:
  bool m_accepts;
};

}  // namespace

namespace KyScriptWidget {

QString Set(const QString& answer) {
  // Static, because SetHVDimensionWidget gets a bare pointer and the widget has to outlive this
  // call.
  static ScriptedWidget accepting(true), refusing(false);
  const struct {
    const char* answer;
    CKyHVDimensionWidget* widget;
    const char* said;
  } kAnswers[] = {{"accept", &accepting, "The dimension widget accepts the preview."},
                  {"refuse", &refusing, "The dimension widget refuses the preview."},
                  {"none", nullptr, "No dimension widget."}};
  for (const auto& a : kAnswers) {
    if (answer.compare(QLatin1String(a.answer), Qt::CaseInsensitive) != 0) continue;
    SetHVDimensionWidget(a.widget);
    return tr(a.said);
  }
  return tr("\"!widget\" takes accept, refuse or none.");
}

}  // namespace KyScriptWidget
