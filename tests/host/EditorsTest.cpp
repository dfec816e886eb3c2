// Host editors answered by the script, and module dialogs driven by widget names.
#include "HostFixture.h"
#include "KyCommandContext.h"
#include "KyDialogDriver.h"
#include "KyNoteEditor.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

class EditorsTest : public HostFixture {};

TEST_F(EditorsTest, NoteEditorsTakeTheNextLineKeepOnEmptyAndCancelOnCaretC) {
  OdSmartPtr<CKyCommandContext> ctx(new CKyCommandContext(document()));
  OdDbMTextPtr note = OdDbMText::createObject();
  note->setContents(L"<> mm");
  Script({"Length <>", "", "^C"});
  EXPECT_EQ(GetNoteEditor(ctx.get(), note.get(), 2, 0, CKyString(), nullptr, nullptr, false), kResultNormal);
  EXPECT_EQ(note->contents(), OdString(L"Length <>"));
  CKyDlgMText dialog(document(), io(), note.get(), 1404, nullptr, false);
  EXPECT_EQ(dialog.exec(), 1);
  EXPECT_EQ(note->contents(), OdString(L"Length <>"));
  EXPECT_EQ(dialog.exec(), 0);
  EXPECT_EQ(GetNoteEditor(ctx.get(), note.get(), 2, 0, CKyString(), nullptr, nullptr, false), kResultCancel);
  EXPECT_EQ(out().first().toStdString(), "Edit text <<> mm>: Length <>");
}

TEST(KyUtils, OnlyPlainArithmeticIsEvaluated) {
  CKyString r;
  EXPECT_TRUE(CKyUtils::GetEvaluatedLispExpressionResult(CKyString("2*(3+1.5)"), r));
  EXPECT_EQ(r.toUtf8(), "9");
  EXPECT_FALSE(CKyUtils::GetEvaluatedLispExpressionResult(CKyString("12.5"), r));
  EXPECT_FALSE(CKyUtils::GetEvaluatedLispExpressionResult(CKyString("1/0"), r));
  EXPECT_FALSE(CKyUtils::GetEvaluatedLispExpressionResult(CKyString("2 mm"), r));
}

namespace {

QApplication& application() {
  static int argc = 1;
  static char name[] = "test_host";
  static char* argv[] = {name, nullptr};
  static QApplication* app = qApp ? nullptr : new QApplication(argc, argv);
  return *static_cast<QApplication*>(qApp ? qApp : app);
}

struct SmallDialog {
  QDialog dialog;
  QLineEdit* name = new QLineEdit(&dialog);
  QComboBox* units = new QComboBox(&dialog);
  QCheckBox* annotative = new QCheckBox(&dialog);
  QDialogButtonBox* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  SmallDialog() {
    dialog.setObjectName(QStringLiteral("styleDialog"));
    name->setObjectName(QStringLiteral("nameEdit"));
    units->setObjectName(QStringLiteral("unitsCombo"));
    units->addItems({QStringLiteral("Decimal"), QStringLiteral("Engineering"), QStringLiteral("Architectural")});
    annotative->setObjectName(QStringLiteral("annotativeCheck"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    for (QWidget* w : std::initializer_list<QWidget*>{name, units, annotative, buttons}) layout->addWidget(w);
  }
};

}  // namespace

TEST_F(EditorsTest, ScriptLinesDriveAModalDialogByObjectNames) {
  application();
  CKyDialogDriver driver(&KyConsole());
  driver.Install();
  SmallDialog d;
  Script({"@nameEdit=Shop", "@unitsCombo=architectural", "@annotativeCheck=on", "@noSuchWidget=1", "Hello", ""});
  EXPECT_EQ(d.dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(d.name->text(), QStringLiteral("Shop"));
  EXPECT_EQ(d.units->currentIndex(), 2);
  EXPECT_TRUE(d.annotative->isChecked());
  EXPECT_TRUE(out().contains(QStringLiteral("The dialog has no widget named \"noSuchWidget\".")));
  EXPECT_TRUE(out().contains(QStringLiteral("Dialog styleDialog: @nameEdit=Shop")));

  SmallDialog cancelled;
  Script({"@nameEdit=Other", "^C"});
  EXPECT_EQ(cancelled.dialog.exec(), QDialog::Rejected);
  SmallDialog atEnd;
  Script({});
  EXPECT_EQ(atEnd.dialog.exec(), QDialog::Rejected);
}
