// Host editors answered by the script, and module dialogs driven by widget names.
#include "HostFixture.h"
#include "KyCommandContext.h"
#include "KyDialogDriver.h"
#include "KyInsertCommands.h"
#include "KyNoteEditor.h"
#include "KyQtWidgets.h"
#include "KyToleranceDialog.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbFcf.h"
#include "QtApplication.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <memory>

// Feeds scripted lines to the host's editors and to Qt dialogs, then compares the results, the
// edited objects and the console transcript with what the lines ask for. A test queues its lines
// with Script, runs an editor or a modal exec, and reads the transcript through out(). Driven
// dialogs need the Qt application first, then a CKyDialogDriver installed before exec blocks in
// its own event loop. Successive calls consume the lines in order, so a script must match the
// sequence of calls below it. Two further tests call the arithmetic evaluator and the arrowhead
// list directly.
class EditorsTest : public HostFixture {};

// No driver is installed here, so the editors read their lines without a dialog. The first three
// calls take one line each: the text replaces the contents, the empty line accepts them unchanged
// and ^C rejects. The fourth call finds the script used up, which counts as a cancel too.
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
  // The question puts the old contents between angle brackets, so "<> mm" appears as "<<> mm>".
  // The answer is echoed on the same line.
  EXPECT_EQ(out().first().toStdString(), "Edit text <<> mm>: Length <>");
}

// True means that a calculation was carried out: 2*(3+1.5) is 2*4.5, written as "9" without
// decimals. A lone number such as 12.5 returns false although it is valid, and so do a division by
// zero and a number followed by text.
TEST(KyUtils, OnlyPlainArithmeticIsEvaluated) {
  CKyString r;
  EXPECT_TRUE(CKyUtils::GetEvaluatedLispExpressionResult(CKyString("2*(3+1.5)"), r));
  EXPECT_EQ(r.toUtf8(), "9");
  EXPECT_FALSE(CKyUtils::GetEvaluatedLispExpressionResult(CKyString("12.5"), r));
  EXPECT_FALSE(CKyUtils::GetEvaluatedLispExpressionResult(CKyString("1/0"), r));
  EXPECT_FALSE(CKyUtils::GetEvaluatedLispExpressionResult(CKyString("2 mm"), r));
}

namespace {

// The dialog must stay the first member: members are built in declaration order, and the
// initializers below pass its address as the parent. Qt deletes the children together with the
// dialog, so the raw pointers need no delete and stay valid as long as the struct.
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
    // A button box in a dialog only emits signals. Without these two connections OK and Cancel
    // would not close the dialog.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    // The element type is spelled out because a braced list of pointers to different widget
    // classes has no single type to deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{name, units, annotative, buttons}) layout->addWidget(w);
  }
};

}  // namespace

TEST_F(EditorsTest, ScriptLinesDriveAModalDialogByObjectNames) {
  kytest::qtApplication();
  CKyDialogDriver driver(&KyConsole());
  // This has to come before exec, which does not return until the dialog closes and so leaves the
  // test no chance to act on it.
  driver.Install();
  SmallDialog d;
  // Combo entries match without regard to case, so "architectural" selects index 2. The unknown
  // name is reported and the dialog goes on reading. "Hello" addresses no control and must not end
  // up in the line edit, which still holds "Shop" at the end.
  Script({"@nameEdit=Shop", "@unitsCombo=architectural", "@annotativeCheck=on", "@noSuchWidget=1", "Hello", ""});
  EXPECT_EQ(d.dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(d.name->text(), QStringLiteral("Shop"));
  EXPECT_EQ(d.units->currentIndex(), 2);
  EXPECT_TRUE(d.annotative->isChecked());
  // The transcript is a list of strings, so contains compares a whole line here and not a part of
  // one.
  EXPECT_TRUE(out().contains(QStringLiteral("The dialog has no widget named \"noSuchWidget\".")));
  EXPECT_TRUE(out().contains(QStringLiteral("Dialog styleDialog: @nameEdit=Shop")));

  SmallDialog cancelled;
  Script({"@nameEdit=Other", "^C"});
  EXPECT_EQ(cancelled.dialog.exec(), QDialog::Rejected);
  SmallDialog atEnd;
  // With no line left the dialog must be rejected; waiting for more input would hang the test.
  Script({});
  EXPECT_EQ(atEnd.dialog.exec(), QDialog::Rejected);
}

namespace {

// Every kind of control a dialog may have, each with an object name; the list has a context menu
// with Rename and Delete, the "more" button opens a second dialog and "warn" a message box.
struct FullDialog {
  QDialog dialog;
  QLineEdit* edit = new QLineEdit(&dialog);
  QSpinBox* spin = new QSpinBox(&dialog);
  QDoubleSpinBox* real = new QDoubleSpinBox(&dialog);
  QCheckBox* check = new QCheckBox(&dialog);
  QRadioButton* left = new QRadioButton(QStringLiteral("Left"), &dialog);
  QRadioButton* right = new QRadioButton(QStringLiteral("Right"), &dialog);
  QToolButton* tool = new QToolButton(&dialog);
  QComboBox* combo = new QComboBox(&dialog);
  QTabWidget* tabs = new QTabWidget(&dialog);
  QTreeWidget* tree = new QTreeWidget(&dialog);
  QListWidget* list = new QListWidget(&dialog);
  QTableWidget* table = new QTableWidget(2, 2, &dialog);
  QPushButton* more = new QPushButton(QStringLiteral("More"), &dialog);
  QPushButton* warn = new QPushButton(QStringLiteral("Warn"), &dialog);
  QDialogButtonBox* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  // Holds the index of each activated signal in order of arrival, so that a missing or repeated
  // signal shows up as well as a wrong final index.
  std::vector<int> activated;
  QString innerText, menuChoice;
  // No button of the message box has the value -1, so it still stands here if the box was never
  // shown.
  int boxAnswer = -1;

  FullDialog() {
    dialog.setObjectName(QStringLiteral("fullDialog"));
    // One table names the controls and puts them into the layout. The "@?" listing is expected in
    // this same order, with two extra rows after "table" for its cells.
    const std::pair<QWidget*, const char*> names[] = {
        {edit, "edit"}, {spin, "spin"}, {real, "real"}, {check, "check"}, {left, "left"}, {right, "right"},
        {tool, "tool"}, {combo, "combo"}, {tabs, "tabs"}, {tree, "tree"}, {list, "list"}, {table, "table"},
        {more, "more"}, {warn, "warn"}};
    auto* layout = new QVBoxLayout(&dialog);
    for (const auto& n : names) {
      n.first->setObjectName(QString::fromUtf8(n.second));
      layout->addWidget(n.first);
    }
    layout->addWidget(buttons);
    spin->setRange(0, 100);
    // Two decimals are the reason why the value 2.5 is listed as "2.50".
    real->setDecimals(2);
    // The left button starts checked so that choosing the right one has something to switch off.
    // The two exclude each other because they share a parent.
    left->setChecked(true);
    tool->setCheckable(true);
    combo->addItems({QStringLiteral("Continuous"), QStringLiteral("ByBlock"), QStringLiteral("ByLayer")});
    // Qt emits activated for a choice made by the user and not for setCurrentIndex, so this slot
    // tells whether a scripted choice also reaches code that listens for user input.
    QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), [this](int i) { activated.push_back(i); });
    tabs->addTab(new QWidget(), QStringLiteral("&Lines"));
    tabs->addTab(new QWidget(), QStringLiteral("&Text"));
    auto* parent = new QTreeWidgetItem(tree, QStringList{QStringLiteral("Standard")});
    // The item sits one level below "Standard", so finding "Radial" takes a search below the top
    // level of the tree.
    new QTreeWidgetItem(parent, QStringList{QStringLiteral("Radial")});
    list->addItems({QStringLiteral("One"), QStringLiteral("Two")});
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // Qt emits this signal only under the custom policy set above. The menu's exec blocks inside
    // the slot, so the script line that picks an action is read while the outer dialog is still
    // running.
    QObject::connect(list, &QWidget::customContextMenuRequested, [this](const QPoint& at) {
      QMenu menu;
      menu.addAction(QStringLiteral("&Rename"));
      menu.addAction(QStringLiteral("&Delete"));
      QAction* chosen = menu.exec(list->viewport()->mapToGlobal(at));
      // exec returns null when the menu is dismissed without a choice, hence the test before
      // reading the text.
      menuChoice = chosen ? chosen->text() : QStringLiteral("none");
    });
    // The inner dialog has no buttons at all, so an empty line has to accept it directly. Its text
    // is copied before the slot returns, because the line edit is destroyed together with the
    // dialog.
    QObject::connect(more, &QPushButton::clicked, [this] {
      QDialog inner(&dialog);
      inner.setObjectName(QStringLiteral("innerDialog"));
      auto* text = new QLineEdit(&inner);
      text->setObjectName(QStringLiteral("innerEdit"));
      if (inner.exec() == QDialog::Accepted) innerText = text->text();
    });
    QObject::connect(warn, &QPushButton::clicked, [this] {
      boxAnswer = QMessageBox::question(&dialog, QStringLiteral("Style"), QStringLiteral("Save the changes?"),
                                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  }
};

}  // namespace

TEST_F(EditorsTest, EveryKindOfControlIsAnsweredByName) {
  kytest::qtApplication();
  CKyDialogDriver driver(&KyConsole());
  driver.Install();
  FullDialog d;
  // A name without a value acts on the control: "@right" checks the radio button, "@more" and
  // "@warn" click, and "@list" opens the context menu. "#2" picks a combo entry by index. Lines go
  // to whatever is on top, so "@innerEdit=nested" and the empty line after it belong to the inner
  // dialog, "@Delete" to the menu and "@No" to the message box. The last empty line accepts the
  // outer dialog.
  Script({"@edit=Shop", "@spin=42", "@real=2.5", "@check=1", "@right", "@tool=1", "@combo=ByBlock", "@combo=#2",
          "@combo=#7", "@tabs=Text", "@tree=Radial", "@list=Two", "@table[1,0]=cell", "@table[5,5]=x",
          "@more", "@innerEdit=nested", "", "@list", "@Delete", "@warn", "@No", "@?", ""});
  // The transcript is printed on failure, since it shows how far the script got. The checks below
  // mean little unless the dialog was accepted, so the test stops here otherwise.
  ASSERT_EQ(d.dialog.exec(), QDialog::Accepted) << out().join('\n').toStdString();
  EXPECT_EQ(d.edit->text(), QStringLiteral("Shop"));
  EXPECT_EQ(d.spin->value(), 42);
  EXPECT_DOUBLE_EQ(d.real->value(), 2.5);
  EXPECT_TRUE(d.check->isChecked());
  EXPECT_TRUE(d.right->isChecked());
  EXPECT_FALSE(d.left->isChecked());
  EXPECT_TRUE(d.tool->isChecked());
  EXPECT_EQ(d.combo->currentIndex(), 2);
  // "ByBlock" gives 1 and "#2" gives 2. "#7" lies outside the three entries, so it neither moves
  // the index nor emits the signal.
  EXPECT_EQ(d.activated, (std::vector<int>{1, 2}));
  EXPECT_EQ(d.tabs->currentIndex(), 1);
  EXPECT_EQ(d.tree->currentItem()->text(0), QStringLiteral("Radial"));
  EXPECT_EQ(d.list->currentItem()->text(), QStringLiteral("Two"));
  // The table starts with its size alone and no items, so the driver has to create the item for
  // row 1, column 0. Cell [5,5] lies outside the 2 x 2 table and is reported instead.
  EXPECT_EQ(d.table->item(1, 0)->text(), QStringLiteral("cell"));
  EXPECT_EQ(d.innerText, QStringLiteral("nested"));
  // The action's own text keeps its mnemonic mark, while the script and the transcript leave it
  // out.
  EXPECT_EQ(d.menuChoice, QStringLiteral("&Delete"));
  EXPECT_EQ(d.boxAnswer, QMessageBox::No);
  EXPECT_TRUE(out().contains(QStringLiteral("\"combo\" does not take that value.")));
  EXPECT_TRUE(out().contains(QStringLiteral("The dialog has no table cell \"table[5,5]\".")));
  EXPECT_TRUE(out().contains(QStringLiteral("Dialog innerDialog: @innerEdit=nested")));
  EXPECT_TRUE(out().contains(QStringLiteral("Message: Save the changes?")));
  EXPECT_TRUE(out().contains(QStringLiteral("Menu: @Delete")));
  // "@?": every named control with its value, the table row by row.
  const QStringList expected = {"  edit = Shop",          "  spin = 42",          "  real = 2.50",
                                "  check = 1",            "  left = 0",           "  right = 1",
                                "  tool = 1",             "  combo = ByLayer (#2)", "  tabs = Text",
                                "  tree = Radial",        "  list = Two",         "  table = 2 x 2",
                                "  table[0] =  | ",       "  table[1] = cell | ", "  more = (button)",
                                "  warn = (button)"};
  const int at = out().indexOf(QStringLiteral("Dialog fullDialog: @?"));
  // indexOf gives -1 when the echoed line is missing, and the comparison below would then start at
  // the top of the transcript.
  ASSERT_GE(at, 0);
  EXPECT_EQ(out().mid(at + 1, expected.size()), expected);
}

// "@?" shows what a user sees of each control: labels and group titles, and a control greyed out
// (also through its group) or hidden (by itself or its group, not by a tab page behind another).
// A disabled control takes no input; a radio button whose slot turns it back off is not forced, so
// the slot runs once.
TEST_F(EditorsTest, ControlsShowTheirStateAndARefusingSlotHasTheLastWord) {
  kytest::qtApplication();
  CKyDialogDriver driver(&KyConsole());
  driver.Install();
  QDialog dialog;
  dialog.setObjectName(QStringLiteral("stateDialog"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* caption = new QLabel(QStringLiteral("&Scale:"), &dialog);
  auto* group = new QGroupBox(QStringLiteral("Fit options"), &dialog);
  // The group is the parent, so disabling the group later disables this box without a call of its
  // own.
  auto* inGroup = new QCheckBox(group);
  auto* greyed = new QLineEdit(&dialog);
  auto* hidden = new QSpinBox(&dialog);
  auto* overall = new QRadioButton(QStringLiteral("Overall"), &dialog);
  auto* layoutScale = new QRadioButton(QStringLiteral("Layout"), &dialog);
  auto* tabs = new QTabWidget(&dialog);
  auto* behind = new QCheckBox(QStringLiteral("Behind"));
  tabs->addTab(new QWidget(), QStringLiteral("Front"));
  tabs->addTab(behind, QStringLiteral("Back"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
  const std::pair<QWidget*, const char*> names[] = {
      {caption, "caption"},         {group, "group"},   {inGroup, "inGroup"},
      {greyed, "greyed"},           {hidden, "hidden"}, {overall, "overall"},
      {layoutScale, "layoutScale"}, {tabs, "tabs"},     {behind, "behind"}};
  for (const auto& n : names) {
    n.first->setObjectName(QString::fromUtf8(n.second));
    // Adding a widget to the dialog's layout would make it a direct child of the dialog. The box
    // would then leave its group and the page its tab, and neither could show the state it takes
    // from there.
    if (n.first != inGroup && n.first != behind) layout->addWidget(n.first);
  }
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  group->setEnabled(false);
  greyed->setEnabled(false);
  // An explicit hide survives the showing of the dialog, so the spin box stays out of sight during
  // exec.
  hidden->hide();
  layoutScale->setChecked(true);
  int refused = 0;
  QObject::connect(overall, &QRadioButton::toggled, [&](bool on) {
    // Checking the other button turns this one off and so calls the slot again from within itself,
    // with on false. Without this return that inner call would be counted as well.
    if (!on) return;
    ++refused;
    layoutScale->setChecked(true);
  });
  // The first line is refused and the second is undone by the slot, so the listing from "@?" shows
  // the state after both. The empty line then presses OK.
  Script({"@greyed=text", "@overall=1", "@?", ""});
  ASSERT_EQ(dialog.exec(), QDialog::Accepted) << out().join('\n').toStdString();
  EXPECT_TRUE(greyed->text().isEmpty());
  EXPECT_TRUE(out().contains(QStringLiteral("\"greyed\" is disabled.")));
  // A second attempt to check the button would raise this to 2.
  EXPECT_EQ(refused, 1);
  EXPECT_TRUE(layoutScale->isChecked());
  const QStringList expected = {"  caption = Scale:",
                                "  group = Fit options (disabled)",
                                "  inGroup = 0 (disabled)",
                                "  greyed =  (disabled)",
                                "  hidden = 0 (hidden)",
                                "  overall = 0",
                                "  layoutScale = 1",
                                "  tabs = Front",
                                "  behind = 0"};
  const int at = out().indexOf(QStringLiteral("Dialog stateDialog: @?"));
  ASSERT_GE(at, 0);
  EXPECT_EQ(out().mid(at + 1, expected.size()), expected);
}

TEST_F(EditorsTest, AMessageBoxTakesEnterForItsDefaultAndCaretCForCancel) {
  kytest::qtApplication();
  CKyDialogDriver driver(&KyConsole());
  driver.Install();
  // The empty line picks the default button, which is No here and not the first one named.
  Script({""});
  EXPECT_EQ(QMessageBox::question(nullptr, QStringLiteral("T"), QStringLiteral("Go on?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
            QMessageBox::No);
  // An unknown button leaves the box open for the next line. The default is Yes, so the Cancel
  // that comes back must stem from ^C.
  Script({"@Maybe", "^C"});
  EXPECT_EQ(QMessageBox::question(nullptr, QStringLiteral("T"), QStringLiteral("Go on?"),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes),
            QMessageBox::Cancel);
  EXPECT_TRUE(out().contains(QStringLiteral("The message box has no button \"Maybe\" (Cancel, Yes, No)."))) << out().join(QLatin1Char(10)).toStdString();
}

// The host's editors are dialogs once a driver watches: each control by name, a plain line for the
// main control (then OK), the editor's own question on the transcript, ^C cancelling.
TEST_F(EditorsTest, HostEditorsAreDialogsAnsweredByControlNameOrOnePlainLine) {
  kytest::qtApplication();
  CKyDialogDriver driver(&KyConsole());
  driver.Install();
  OdSmartPtr<CKyCommandContext> ctx(new CKyCommandContext(document()));

  OdDbMTextPtr note = OdDbMText::createObject();
  note->setContents(L"<>");
  // The lines up to the empty one belong to the note editor, where height, width and contents are
  // set one by one and then accepted. "Plain" answers the first run of the old dialog in a single
  // line, and ^C ends its second run.
  Script({"@?", "@textHeight=0.5", "@width=4", "@contents=Two <>", "", "Plain", "^C"});
  EXPECT_EQ(GetNoteEditor(ctx.get(), note.get(), 2, 0, CKyString(), nullptr, nullptr, false), kResultNormal);
  EXPECT_EQ(note->contents(), OdString(L"Two <>"));
  EXPECT_DOUBLE_EQ(note->textHeight(), 0.5);
  EXPECT_DOUBLE_EQ(note->width(), 4.0);
  CKyDlgMText old(document(), io(), note.get(), 1404, nullptr, false);
  EXPECT_EQ(old.exec(), CKyDlgMText::kAccepted);
  EXPECT_EQ(note->contents(), OdString(L"Plain"));
  EXPECT_EQ(old.exec(), CKyDlgMText::kRejected);
  EXPECT_TRUE(out().contains(QStringLiteral("  contents = <>")));
  EXPECT_TRUE(out().contains(QStringLiteral("Edit text <Two <>>: Plain")));

  // The boxes of a frame and its whole text follow each other.
  OdDbFcfPtr frame = OdDbFcf::createObject();
  // Boxes are parted by %%v and rows by a line break. Row 1 has an empty symbol, then 0.05 and A.
  // Row 2 has no separator, so the whole of "second row" is its symbol.
  frame->setText(L"%%v0.05%%vA\nsecond row");
  Script({"@?", "@datum1_1=B", "@symbol_2=X", "@tolerance1_2=0.1", ""});
  EXPECT_EQ(CKyDlgTolerances(frame, nullptr).exec(), CKyDlgTolerances::kAccepted);
  // B lands in the box behind A, which adds a third separator to row 1. In row 2, X replaces the
  // old symbol and 0.1 opens a new box after it.
  EXPECT_EQ(frame->text(), OdString(L"%%v0.05%%vA%%vB\nX%%v0.1"));
  EXPECT_TRUE(out().contains(QStringLiteral("  tolerance1_1 = 0.05")));
  EXPECT_TRUE(out().contains(QStringLiteral("  symbol_2 = second row")));
  // A script line cannot hold a line break, so ^J stands for one. The transcript writes the break
  // back in the same way.
  Script({"%%v0.2^J%%v0.3", "^C"});
  EXPECT_EQ(CKyDlgTolerances(frame, nullptr).exec(), CKyDlgTolerances::kAccepted);
  EXPECT_EQ(frame->text(), OdString(L"%%v0.2\n%%v0.3"));
  EXPECT_EQ(CKyDlgTolerances(frame, nullptr).exec(), CKyDlgTolerances::kRejected);
  EXPECT_EQ(frame->text(), OdString(L"%%v0.2\n%%v0.3"));
  EXPECT_TRUE(out().contains(QStringLiteral("Geometric Tolerance <%%v0.2^J%%v0.3>: *Cancel*")));

  // Colours: a plain answer, the index box, ByLayer where allowed; a colour not allowed is refused.
  OdCmColor color;
  color.setColorIndex(3);
  // The five runs take these lines in turn: index 5, then ByLayer, then BYBLOCK on its own, then
  // the red, green and blue values, then ^C. A refused colour ends its run, which is why
  // "10,20,30" is still there for the fourth.
  Script({"@?", "@index=5", "", "@byLayer", "", "BYBLOCK", "10,20,30", "^C"});
  EXPECT_EQ(CKyDlgColor(color, true, true, nullptr).exec(), CKyDlgColor::kAccepted);
  EXPECT_EQ(color.colorIndex(), 5);
  EXPECT_EQ(CKyDlgColor(color, true, false, nullptr).exec(), CKyDlgColor::kAccepted);
  EXPECT_TRUE(color.isByLayer());
  EXPECT_EQ(CKyDlgColor(color, true, false, nullptr).exec(), CKyDlgColor::kRejected);
  // The refused answer must leave the colour of the run before it in place.
  EXPECT_TRUE(color.isByLayer());
  EXPECT_EQ(CKyDlgColor(color, false, false, nullptr).exec(), CKyDlgColor::kAccepted);
  EXPECT_TRUE(color.isByColor());
  EXPECT_EQ(color.green(), 20);
  EXPECT_EQ(CKyDlgColor(color, false, false, nullptr).exec(), CKyDlgColor::kRejected);
  EXPECT_TRUE(out().contains(QStringLiteral("  color = 3")));
  EXPECT_TRUE(out().contains(QStringLiteral("Select Color <BYLAYER>: BYBLOCK")));
}

// The user-arrow dialog takes a block of the drawing and nothing else.
TEST_F(EditorsTest, UserArrowDialogTakesOnlyABlockOfTheDrawing) {
  kytest::qtApplication();
  CKyDialogDriver driver(&KyConsole());
  driver.Install();
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db()->getBlockTableId().openObject(OdDb::kForWrite).get());
  OdDbBlockTableRecordPtr arrow = OdDbBlockTableRecord::createObject();
  arrow->setName(L"PIN");
  blocks->add(arrow.get());
  // The table is held open for writing up to here, so it is let go before the dialogs look for
  // blocks in it.
  blocks.release();
  CKyString name;
  Script({"@?", "@blockName=PIN", "", "NOPE", "^C"});
  EXPECT_EQ(CKyDlgDimStyleUserArrow(db(), name, nullptr).exec(), 1);
  EXPECT_EQ(name.toUtf8(), "PIN");
  CKyString other;
  EXPECT_EQ(CKyDlgDimStyleUserArrow(db(), other, nullptr).exec(), 0);
  // Neither the unknown name nor ^C may write to the name, which is why both runs share one
  // variable that has to stay empty.
  EXPECT_EQ(CKyDlgDimStyleUserArrow(db(), other, nullptr).exec(), 0);
  EXPECT_TRUE(other.isEmpty());
  EXPECT_TRUE(out().contains(QStringLiteral("Select from blocks: NOPE")));
  // A layout's block is no arrowhead.
  Script({"@blockName=*Model_Space", ""});
  EXPECT_EQ(CKyDlgDimStyleUserArrow(db(), other, nullptr).exec(), 0);
  EXPECT_TRUE(other.isEmpty());
}

// The arrowhead list finds each entry by its own value: an inserted user block is never taken for
// "Closed filled", the entry of the null arrow.
TEST_F(EditorsTest, ArrowheadListFindsEachEntryByItsOwnValue) {
  kytest::qtApplication();
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db()->getBlockTableId().openObject(OdDb::kForWrite).get());
  OdDbBlockTableRecordPtr pin = OdDbBlockTableRecord::createObject();
  pin->setName(L"PIN");
  // The id is kept because the block is looked up by it below, after the table has been released.
  const OdDbObjectId pinId = blocks->add(pin.get());
  blocks.release();
  CKyQtArrowheadComboBox combo;
  combo.setDB(db());
  // Only an icon and a text are passed, no id, and the entry goes to index 0 ahead of the existing
  // ones. It must still be found by the block's id, and the null id must not settle on it.
  combo.insertItem(0, QIcon(), QStringLiteral("PIN"));
  combo.setCurrentValue(OdDbObjectId());
  EXPECT_EQ(combo.currentText(), CKyQtArrowheadComboBox::arrowName(OdDbObjectId()).qstring());
  EXPECT_TRUE(combo.getArrowId().isNull());
  combo.setCurrentValue(pinId);
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(combo.getArrowId(), pinId);
}

namespace {
// Supplies the overrides needed to create an object, so that the inherited InsertBlock can be
// called on it. The test itself does not call Execute.
class InsertCommand : public CKyInsertCommands {
public:
  const OdString globalName() const override { return L"_INSERTTEST"; }
  int Execute(CKyCommandContext*) override { return kResultNormal; }
};
}  // namespace

// "!error" was typed into the editor ("!error" written into the frame): at every host editor and
// dialog it fails, as at a prompt (-5001 where the editor gives a result code, else rejected), and
// leaves what it edits as it was; any other instrument line is refused there and the next line read.
// The same with dialogs shown and driven, and with the unit tests' line answers.
TEST_F(EditorsTest, AnErrorLineFailsEveryEditorAndDialogAndChangesNothing) {
  kytest::qtApplication();
  OdSmartPtr<CKyCommandContext> ctx(new CKyCommandContext(document()));
  OdDbMTextPtr note = OdDbMText::createObject();
  note->setContents(L"<>");
  OdDbFcfPtr frame = OdDbFcf::createObject();
  frame->setText(L"%%v0.05");
  OdCmColor color;
  color.setColorIndex(3);
  CKyString arrow;
  OdStaticRxObject<InsertCommand> insert;
  OdSmartPtr<OdDbBlockReference> reference;
  // Pairs a call with the result it must give on failure. The calls capture the test's variables
  // by reference, so all runs work on the same note, frame, colour, name and reference, and the
  // checks after the loops cover both passes.
  struct Editor {
    const char* name;
    std::function<int()> run;
    int failed;
  } editors[] = {
      {"note editor", [&] { return GetNoteEditor(ctx.get(), note.get(), 2, 0, CKyString(), nullptr, nullptr, false); },
       kResultError},
      {"old note editor", [&] { return CKyDlgMText(document(), io(), note.get(), 1404, nullptr, false).exec(); },
       CKyDlgMText::kRejected},
      {"tolerance", [&] { return CKyDlgTolerances(frame, nullptr).exec(); }, CKyDlgTolerances::kRejected},
      {"colour", [&] { return CKyDlgColor(color, true, true, nullptr).exec(); }, CKyDlgColor::kRejected},
      {"user arrow", [&] { return CKyDlgDimStyleUserArrow(db(), arrow, nullptr).exec(); }, 0},
      {"block insertion", [&] { return insert.InsertBlock(ctx.get(), reference, false); }, kResultError},
  };
  for (const bool driven : {false, true}) {
    // Lives for one pass of the outer loop: the first pass runs without a driver, and the driver
    // of the second is gone before another one is installed below.
    std::unique_ptr<CKyDialogDriver> driver;
    if (driven) {
      driver.reset(new CKyDialogDriver(&KyConsole()));
      driver->Install();
    }
    for (const Editor& e : editors) {
      SCOPED_TRACE(testing::Message() << e.name << (driven ? ", driven" : ""));
      // Earlier runs print the same refusal, so without clearing the transcript an old line could
      // satisfy the check.
      ClearOut();
      Script({"!none", "!error", "Typed"});
      EXPECT_EQ(e.run(), e.failed);
      EXPECT_TRUE(out().contains(QStringLiteral("\"!none\" is no instrument of a dialog."))) << out().join(QLatin1Char(10)).toStdString();
      QString left;
      // Exactly two lines may be used up, the refused one and the error. Finding "Typed" next
      // shows that the editor stopped reading there, and taking it out leaves nothing behind for
      // the next run.
      ASSERT_TRUE(KyConsole().Input().Next(left));
      EXPECT_EQ(left, QStringLiteral("Typed"));
    }
  }
  EXPECT_EQ(note->contents(), OdString(L"<>"));
  EXPECT_EQ(frame->text(), OdString(L"%%v0.05"));
  EXPECT_EQ(color.colorIndex(), 3);
  EXPECT_TRUE(arrow.isEmpty());
  EXPECT_TRUE(reference.isNull());

  // A module's dialog can only be rejected; a message box answers as Escape does.
  CKyDialogDriver driver(&KyConsole());
  driver.Install();
  SmallDialog d;
  // The field is filled in first to show that a valid answer before the error does not save the
  // dialog.
  Script({"@nameEdit=Shop", "!error"});
  EXPECT_EQ(d.dialog.exec(), QDialog::Rejected);
  // Yes is the default, so a result of Cancel shows that the error line is not treated as Enter.
  Script({"!none", "!error"});
  EXPECT_EQ(QMessageBox::question(nullptr, QStringLiteral("T"), QStringLiteral("Go on?"),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes),
            QMessageBox::Cancel);
}
