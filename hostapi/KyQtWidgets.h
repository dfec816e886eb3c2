#pragma once
// The host's dialog base and the Qt widgets of its command framework that module dialogs use.
#include "CKyString.h"
#include "KyHostExport.h"
#include "CmColor.h"
#include "DbDatabase.h"
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QSpinBox>
#include <vector>

// A module dialog: modal, with a help topic.
class KYHOST_EXPORT CKyDialog : public QDialog {
public:
  CKyDialog(QWidget* parent = nullptr, bool modal = true, Qt::WindowFlags flags = Qt::WindowFlags());
  ~CKyDialog() override;
  virtual int GetHelpId() const { return 0; }
  // Rejected, the dialog takes back the arrow blocks its arrowhead lists made while it ran: a
  // cancelled dialog leaves the drawing as it found it.
  void done(int result) override;
  // Shows the dialog's help topic (headless: nothing to show, the topic is only recorded).
  void Help();
  static int LastHelpTopic();
};

class KYHOST_EXPORT CKyQtTitleLabel : public QLabel {
public:
  explicit CKyQtTitleLabel(QWidget* parent = nullptr);
};

class KYHOST_EXPORT CKyQtComboBox : public QComboBox {
public:
  explicit CKyQtComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}
};

class KYHOST_EXPORT CKyQtSpinBox : public QSpinBox {
public:
  explicit CKyQtSpinBox(QWidget* parent = nullptr) : QSpinBox(parent) {}
};

class KYHOST_EXPORT CKyQtDialogButtonBox : public QDialogButtonBox {
public:
  explicit CKyQtDialogButtonBox(QWidget* parent = nullptr) : QDialogButtonBox(parent) {}
};

// The arrowhead list: the built-in arrowheads by their names (the item data is the arrow block's
// name, empty for "Closed filled"), then the user-arrow entry.
class KYHOST_EXPORT CKyQtArrowheadComboBox : public QComboBox {
public:
  explicit CKyQtArrowheadComboBox(QWidget* parent = nullptr);
  void setDB(OdDbDatabase* database);
  // Makes the entry of the arrow block current (the null id: "Closed filled").
  void setCurrentValue(const OdDbObjectId& arrow);
  // The block of the current entry, made when the drawing has none of that name; null for "Closed
  // filled" and for the user-arrow entry. An entry without item data names its block by its text.
  OdDbObjectId getArrowId() const;
  static CKyString getUserArrowName();
  // The name an arrow block shows under ("Closed filled" for the null id, a user block by its name).
  static CKyString arrowName(const OdDbObjectId& arrow);

private:
  friend class CKyDialog;
  // Erases the blocks made by getArrowId since the last call (keep false), or forgets them.
  void settleMadeArrows(bool keep);

  OdDbDatabase* m_db = nullptr;
  mutable std::vector<OdDbObjectId> m_madeArrows;
};

// The host's user-arrow dialog: the name of a block of the drawing (control "blockName"); exec 1 when
// a block of the drawing was chosen.
class KYHOST_EXPORT CKyDlgDimStyleUserArrow {
public:
  CKyDlgDimStyleUserArrow(OdDbDatabase* database, CKyString& blockName, QWidget* parent);
  // The same, the chosen block's name put into a QString.
  CKyDlgDimStyleUserArrow(OdDbDatabase* database, QString& blockName, QWidget* parent);
  int exec();

private:
  OdDbDatabase* m_db;
  CKyString* m_name = nullptr;
  QString* m_qname = nullptr;
};

// The host's colour dialog: an index colour, ByLayer or ByBlock (where allowed) or a true colour
// "r,g,b" (controls "color", "index", "byLayer", "byBlock"); exec returns 1 with color set to the
// choice, 0 when cancelled or when the choice is no colour allowed here.
class KYHOST_EXPORT CKyDlgColor {
public:
  static constexpr int kAccepted = 1;
  static constexpr int kRejected = 0;
  CKyDlgColor(OdCmColor& color, bool allowByLayer, bool allowByBlock, QWidget* parent);
  int exec();

private:
  OdCmColor& m_color;
  bool m_allowByLayer;
  bool m_allowByBlock;
};
