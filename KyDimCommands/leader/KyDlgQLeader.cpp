/*
 * Translates between the integer codes of the quick-leader settings and the widgets that show
 * them. The constructor fills the arrowhead list and wires the signals; the setters then check
 * buttons by code, and the getters work the code out again from what is checked. Position in a
 * list carries the meaning: the order of the attachment columns and of the angle list is the code
 * table. A code outside its range leaves the buttons as they were, while a getter with nothing
 * checked falls back to a default. OK and Cancel end in separate slots, and only the OK one writes
 * outside the dialog.
 */
#include "KyDlgQLeader.h"
#include "DbDatabase.h"
#include <QButtonGroup>
#include <QPushButton>
#include <cmath>

namespace {
// Angle codes by list entry: 15, 30, 45, 90 degrees, horizontal, no constraint.
const int kAngleCodes[] = {2, 3, 4, 5, 1, 0};
}  // namespace

// Keeps the address of data, not a copy, so the record must outlive the dialog. A null db is
// allowed: the arrowhead then starts from a null id and saveAndExit skips DIMLDRBLK.
CKyDlgQLeader::CKyDlgQLeader(OdSmartPtr<CKyDatabase> db, bool canReuseCurrent, QLEADER_COMMAND_DATA& data,
                             QWidget* parent)
    : CKyDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_db(db),
      m_canReuseCurrent(canReuseCurrent),
      m_data(&data) {
  ui.setupUi(this);
  // An exclusive group lets a setter check one button and have Qt clear the others, wherever the
  // buttons sit in the layout.
  QButtonGroup* types = new QButtonGroup(this);
  for (QRadioButton* b : {ui.rbTypeBlockRef, ui.rbTypeTolerance, ui.rbTypeCopy, ui.rbTypeNone, ui.rbTypeMText})
    types->addButton(b);
  QButtonGroup* reuse = new QButtonGroup(this);
  for (QRadioButton* b : {ui.rbReuseCurrent, ui.rbReuseNext, ui.rbReuseNone}) reuse->addButton(b);
  // This only greys the button. A stored kReuseCurrent can still check it through
  // setAnnotationReuse and is then read back unchanged.
  ui.rbReuseCurrent->setEnabled(m_canReuseCurrent);
  applyNoteOptionRule();

  connect(ui.buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &CKyDlgQLeader::discardAndExit);
  connect(ui.buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &CKyDlgQLeader::saveAndExit);
  connect(ui.buttonBox->button(QDialogButtonBox::Help), &QPushButton::clicked, this, &CKyDialog::Help);
  // toggled, unlike clicked, also fires when setAnnotationType checks a button from code, so the
  // note options follow the type pushed in by the caller.
  connect(ui.rbTypeMText, &QRadioButton::toggled, this, &CKyDlgQLeader::enableAttachmentTab);
  for (QRadioButton* b : {ui.rbTypeCopy, ui.rbTypeTolerance, ui.rbTypeBlockRef, ui.rbTypeNone})
    connect(b, &QRadioButton::toggled, this, &CKyDlgQLeader::disableAttachmentTab);

  ui.cbArrowHead->setDB(m_db.get());
  const OdDbObjectId arrow = m_db.isNull() ? OdDbObjectId() : OdDbObjectId(m_db->getDIMLDRBLK());
  if (arrow.isNull()) {
    ui.cbArrowHead->setCurrentValue(arrow);
  } else {
    ui.cbArrowHead->insertItem(0, CKyQtArrowheadComboBox::arrowName(arrow).qstring());
    ui.cbArrowHead->setCurrentIndex(0);
  }
  // Taken after the insertion above, which shifts the entries: with an arrowhead set, both indexes
  // are 0. Taken earlier, they would name another entry, and the change test in
  // on_cbArrowHead_activated would misjudge the first pick.
  m_lastArrowIndex = ui.cbArrowHead->currentIndex();
  m_openingArrowIndex = m_lastArrowIndex;

  // A stored tab index outside the widget's range keeps the tab the form opens on.
  if (m_data->activeTab >= 0 && m_data->activeTab < ui.tabWidget->count())
    ui.tabWidget->setCurrentIndex(m_data->activeTab);

  // One group for each side, so that a choice on the left does not clear the one on the right.
  m_leftGroup = new QButtonGroup(this);
  m_rightGroup = new QButtonGroup(this);
  for (QToolButton* b : column(true)) m_leftGroup->addButton(b);
  for (QToolButton* b : column(false)) m_rightGroup->addButton(b);
}

CKyDlgQLeader::~CKyDlgQLeader() { m_db.release(); }

// The index in each list is the QLeaderTextAttachment code, for reading and for setting alike;
// moving a button here changes the meaning of stored settings.
QList<QToolButton*> CKyDlgQLeader::column(bool left) const {
  if (left)
    return {ui.tbLeftTopTL, ui.tbLeftMiddleTL, ui.tbLeftMiddleML, ui.tbLeftMiddleBL, ui.tbLeftBottomBL, ui.tbLeftBottomUL};
  return {ui.tbRightTopTL,    ui.tbRightMiddleTL, ui.tbRightMiddleML,
          ui.tbRightMiddleBL, ui.tbRightBottomBL, ui.tbRightBottomUL};
}

int CKyDlgQLeader::positionOf(const QList<QToolButton*>& buttons) {
  // Runs from code 5 down to 1 and needs all six buttons in the list. Code 0 is not tested: it is
  // the answer when none of the others is checked.
  for (int code = kAttachUnderlineBottomLine; code > kAttachTopOfTopLine; --code)
    if (buttons[code]->isChecked()) return code;
  return kAttachTopOfTopLine;
}

// Changes only whether the boxes can be used, never their check marks, so a choice survives
// switching to another type and back.
void CKyDlgQLeader::applyNoteOptionRule() {
  const bool note = ui.rbTypeMText->isChecked();
  ui.cBoxMTextLeft->setEnabled(note);
  ui.cBoxMTextPrompt->setEnabled(note);
  ui.cBoxMTextFrame->setEnabled(note);
}

// Both slots ignore their argument and read rbTypeMText afresh. Going from note to block toggles
// two buttons and runs the rule twice, with the same result in either order.
void CKyDlgQLeader::enableAttachmentTab(bool) { applyNoteOptionRule(); }
void CKyDlgQLeader::disableAttachmentTab(bool) { applyNoteOptionRule(); }

int CKyDlgQLeader::getAnnotationType() const {
  if (ui.rbTypeNone->isChecked()) return kAnnotationNone;
  if (ui.rbTypeBlockRef->isChecked()) return kAnnotationBlock;
  if (ui.rbTypeTolerance->isChecked()) return kAnnotationTolerance;
  if (ui.rbTypeCopy->isChecked()) return kAnnotationCopy;
  return kAnnotationNote;
}

void CKyDlgQLeader::setAnnotationType(int type) {
  // By code: kAnnotationNote to kAnnotationNone.
  QRadioButton* const buttons[] = {ui.rbTypeMText, ui.rbTypeCopy, ui.rbTypeTolerance, ui.rbTypeBlockRef, ui.rbTypeNone};
  // The code is used as an array index, so the test must come first; a 5 or -1 keeps the current
  // type.
  if (type >= kAnnotationNote && type <= kAnnotationNone) buttons[type]->setChecked(true);
}

int CKyDlgQLeader::getAnnotationReuse() const {
  if (ui.rbReuseCurrent->isChecked()) return kReuseCurrent;
  if (ui.rbReuseNext->isChecked()) return kReuseNext;
  return kReuseNone;
}

void CKyDlgQLeader::setAnnotationReuse(int reuse) {
  // By code: kReuseNone to kReuseCurrent.
  QRadioButton* const buttons[] = {ui.rbReuseNone, ui.rbReuseNext, ui.rbReuseCurrent};
  if (reuse >= kReuseNone && reuse <= kReuseCurrent) buttons[reuse]->setChecked(true);
}

int CKyDlgQLeader::getLeftTextPosition() const { return positionOf(column(true)); }
int CKyDlgQLeader::getRightTextPosition() const { return positionOf(column(false)); }

namespace {
bool isTextAttachment(int code) { return code >= kAttachTopOfTopLine && code <= kAttachUnderlineBottomLine; }
}  // namespace

void CKyDlgQLeader::setLeftTextPosition(int position) {
  if (isTextAttachment(position)) column(true)[position]->setChecked(true);
}

void CKyDlgQLeader::setRightTextPosition(int position) {
  if (isTextAttachment(position)) column(false)[position]->setChecked(true);
}

// The flag the setter sets, as the user left it: read back after OK it keeps the user's choice, so
// that the next open does not force the underline back on a left column the user changed.
bool CKyDlgQLeader::underlineBottomLine() const { return ui.tbLeftBottomUL->isChecked(); }

// Shares the exclusive left group with setLeftTextPosition, so the later call wins: true replaces
// position 2 with 5. False does not clear a checked underline button, because Qt keeps one button
// of such a group checked.
void CKyDlgQLeader::setUnderlineBottomLine(bool underline) { ui.tbLeftBottomUL->setChecked(underline); }

int CKyDlgQLeader::getLeaderLine() const { return ui.rbLLSpline->isChecked() ? 1 : 0; }

void CKyDlgQLeader::setLeaderLine(int line) {
  if (line == 1) ui.rbLLSpline->setChecked(true);
  if (line == 0) ui.rbLLStraight->setChecked(true);
}

double CKyDlgQLeader::getPointMaximum() const { return ui.spinPointLimit->value(); }

void CKyDlgQLeader::setPointMaximum(double maximum) {
  // Drops the fraction, so 3.9 becomes 3. The range has to grow before setValue, which clamps:
  // with a maximum of 100, a stored 5000 would otherwise show as 100.
  const double whole = std::trunc(maximum);
  // The spin box shows what the settings hold: its range grows to a stored maximum beyond it.
  if (std::isfinite(whole) && whole > ui.spinPointLimit->maximum() && whole <= 2147483647.0)
    ui.spinPointLimit->setMaximum(static_cast<int>(whole));
  // NaN and infinity leave the box alone. Values beyond the int range take the box's own limit,
  // since casting them to int would be undefined.
  if (std::isfinite(whole))
    ui.spinPointLimit->setValue(whole > 2147483647.0 ? ui.spinPointLimit->maximum()
                                                     : whole < -2147483647.0 ? ui.spinPointLimit->minimum()
                                                                             : static_cast<int>(whole));
}

bool CKyDlgQLeader::noLimit() const { return ui.cBoxPointLimit->isChecked(); }
void CKyDlgQLeader::setNoLimit(bool noLimit) { ui.cBoxPointLimit->setChecked(noLimit); }

// The stored choice, also while the box cannot be changed (another type, left justify on): reading
// it back must not wipe it. The command asks for a width only for a note that is not left justified.
bool CKyDlgQLeader::promptForTextWidth() const { return ui.cBoxMTextPrompt->isChecked(); }

void CKyDlgQLeader::setPromptForTextWidth(bool prompt) { ui.cBoxMTextPrompt->setChecked(prompt); }
bool CKyDlgQLeader::alwaysLeftJustify() const { return ui.cBoxMTextLeft->isChecked(); }
void CKyDlgQLeader::setAlwaysLeftJustify(bool left) { ui.cBoxMTextLeft->setChecked(left); }
bool CKyDlgQLeader::frameText() const { return ui.cBoxMTextFrame->isChecked(); }
void CKyDlgQLeader::setFrameText(bool frame) { ui.cBoxMTextFrame->setChecked(frame); }

// An empty list reports index -1, which gives 0, no constraint. Index 1 gives code 3, 30 degrees.
int CKyDlgQLeader::angleCodeOfIndex(int index) { return index >= 0 && index <= 5 ? kAngleCodes[index] : 0; }

int CKyDlgQLeader::angleIndexOfCode(int code) {
  for (int i = 0; i <= 5; ++i)
    if (kAngleCodes[i] == code) return i;
  // Entry 0 is 15 degrees, so an unknown code reads back as 2.
  return 0;
}

int CKyDlgQLeader::getFirstACSegment() const { return angleCodeOfIndex(ui.cbACFirst->currentIndex()); }
void CKyDlgQLeader::setFirstACSegment(int code) { ui.cbACFirst->setCurrentIndex(angleIndexOfCode(code)); }
int CKyDlgQLeader::getSecondACSegment() const { return angleCodeOfIndex(ui.cbACSecond->currentIndex()); }
void CKyDlgQLeader::setSecondACSegment(int code) { ui.cbACSecond->setCurrentIndex(angleIndexOfCode(code)); }

// setupUi connects this slot by its name, so renaming it would cut the link. activated comes only
// from the user, so the setCurrentIndex calls below do not re-enter it.
void CKyDlgQLeader::on_cbArrowHead_activated(int) {
  CKyQtArrowheadComboBox* list = ui.cbArrowHead;
  if (list->count() > 0 &&
      list->currentText().compare(list->getUserArrowName().qstring(), Qt::CaseInsensitive) == 0) {
    CKyString block;
    CKyDlgDimStyleUserArrow dialog(m_db.get(), block, this);
    if (dialog.exec() == 1) {
      // The insertion moves the other entries down by one, but m_openingArrowIndex stays. That
      // does no harm, as m_arrowChanged is set here and never cleared.
      list->insertItem(0, block.qstring());
      list->setCurrentIndex(0);
      m_lastArrowIndex = 0;
      m_arrowChanged = true;
    } else if (m_lastArrowIndex != -1) {
      // Goes back to the last real arrowhead, so the entry that opens the dialog does not stay
      // selected.
      list->setCurrentIndex(m_lastArrowIndex);
    }
    return;
  }
  m_lastArrowIndex = list->currentIndex();
  // Picking another entry and then the opening one again leaves the flag set; OK then writes the
  // arrowhead shown.
  if (m_lastArrowIndex != m_openingArrowIndex) m_arrowChanged = true;
}

void CKyDlgQLeader::discardAndExit() { reject(); }

void CKyDlgQLeader::saveAndExit() {
  m_data->activeTab = ui.tabWidget->currentIndex();
  // An arrowhead list that was never changed leaves DIMLDRBLK as it is.
  if (!m_db.isNull() && m_arrowChanged)
    m_db->setDIMLDRBLK(ui.cbArrowHead->getArrowId());
  accept();
}
