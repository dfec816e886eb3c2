#pragma once
// The host's widgets and dialogs for style dialogs: a preview that paints a drawing, combo boxes that
// list what the drawing holds (colours, linetypes, lineweights, text styles), unit format and
// precision lists, a unit spin box, the text style dialog, the host message box and the value texts
// (toString) that style dialogs compare values by.
#include "CKyString.h"
#include "KyDatabase.h"
#include "KyHostExport.h"
#include "KyQtWidgets.h"
#include "CmColor.h"
#include "DbDatabase.h"
#include "DbObjectId.h"
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMessageBox>
#include <QStyledItemDelegate>
#include <QWidget>
#include <memory>

class CKyDatabase;
class CKyPreviewPainter;
class CKyUserIO;
class QValidator;

// Unit formats, one bit each, in the order of DIMALTU's values 1 to 8 (DIMLUNIT lacks the stacked ones).
enum PrecisionType {
  kPrecisionScientific = 1,
  kPrecisionDecimal = 2,
  kPrecisionEngineering = 4,
  kPrecisionArchitecturalStacked = 8,
  kPrecisionFractionalStacked = 16,
  kPrecisionArchitectural = 32,
  kPrecisionFractional = 64,
  kPrecisionWindowsDesktop = 128,
};

// The texts of values, one per kind: equal values give equal texts. Reals are written with eight
// decimals, references by the name of the record they name (empty for none), colours by their
// display name, lineweights as "ByLayer", "ByBlock", "Default" or their number.
KYHOST_EXPORT CKyString toString(int value);
KYHOST_EXPORT CKyString toString(double value);
KYHOST_EXPORT CKyString toString(bool value);
KYHOST_EXPORT CKyString toString(const OdDbObjectId& value);
KYHOST_EXPORT CKyString toString(const OdString& value);
KYHOST_EXPORT CKyString toString(const OdCmColor& value);
KYHOST_EXPORT CKyString toString(OdDb::LineWeight value);

// What a host control is bound to: the drawing and the user-input service.
class KYHOST_EXPORT CKyUIControl {
public:
  virtual ~CKyUIControl();
  virtual void SetDatabase(CKyDatabase* database) { m_database = database; }
  void SetUserIO(CKyUserIO* userIO) { m_userIO = userIO; }
  CKyDatabase* GetDatabase() const { return m_database; }

protected:
  CKyDatabase* m_database = nullptr;
  CKyUserIO* m_userIO = nullptr;
};

// Paints the model space of the drawing it is given (lines, arcs, circles, texts and solids of each
// entity's display), fitted into the widget; white and empty without one. grab() gives the picture.
class KYHOST_EXPORT CKyPreviewWidget : public QWidget {
public:
  explicit CKyPreviewWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~CKyPreviewWidget() override;
  // Records what the drawing shows now; the caller keeps the drawing. Null clears the preview.
  void CreatePreview(OdDbDatabase* database, bool zoomExtents = true, bool modelSpace = true);
  bool HasPreview() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::unique_ptr<CKyPreviewPainter> m_painter;
};

// An item delegate whose line editor takes only what the validator accepts: an edit is committed
// when the validator calls it Acceptable, otherwise the item keeps its text.
class KYHOST_EXPORT CKyQtStringValidatingItemDelegate : public QStyledItemDelegate {
public:
  CKyQtStringValidatingItemDelegate(QValidator* validator, QObject* parent);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
  QValidator* m_validator;
};

// Colours: ByBlock, ByLayer, the seven basic index colours, then the additional entries chosen by
// setAdditionalTypes; a colour that is not listed is added when it is set.
class KYHOST_EXPORT CKyQtColorComboBoxBase : public QComboBox, public CKyUIControl {
public:
  explicit CKyQtColorComboBoxBase(QWidget* parent = nullptr);
  // Extra entries: foreground, background (method 0xC5), none / no fill (0xC8), and three that the
  // stand-in has no use for (kept for callers).
  void setAdditionalTypes(bool foreground, bool background, bool none, bool unused1 = false,
                          bool unused2 = false, bool unused3 = false);
  void setColor(const OdCmColor& color, const OdDbObjectId& owner = OdDbObjectId());
  OdCmColor getColor() const;

protected:
  int addColor(const OdCmColor& color, const QString& text);
  void fill();
  bool m_background = false, m_none = false, m_foreground = false;
};

class KYHOST_EXPORT CKyQtColorComboBox : public CKyQtColorComboBoxBase {
public:
  CKyQtColorComboBox(QWidget* parent = nullptr, CKyDatabase* database = nullptr, bool byLayerByBlock = true);
};

// Linetypes: ByBlock, ByLayer, then every linetype record of the drawing by name (item data: the
// record's handle); the null id shows as ByLayer.
class KYHOST_EXPORT CKyQtLineTypeComboBoxBase : public QComboBox, public CKyUIControl {
public:
  explicit CKyQtLineTypeComboBoxBase(QWidget* parent = nullptr);
  void SetDatabase(CKyDatabase* database) override;
  void setCurrentValue(const OdDbObjectId& linetype);
  OdDbObjectId currentValue() const;

protected:
  void fill();
};

class KYHOST_EXPORT CKyQtLineTypeDimComboBox : public CKyQtLineTypeComboBoxBase {
public:
  CKyQtLineTypeDimComboBox(QWidget* parent = nullptr, CKyDatabase* database = nullptr, bool byBlockByLayer = true);
  bool m_showByBlockByLayer = true;
  int m_lineKind = 0;  // 0 dimension line, 1 first extension line, 2 second extension line
};

// Lineweights: ByLayer, ByBlock, Default, then the standard weights in millimetres.
class KYHOST_EXPORT CKyQtLineWeightComboboxBase : public QComboBox, public CKyUIControl {
  Q_OBJECT
public:
  explicit CKyQtLineWeightComboboxBase(QWidget* parent = nullptr);
  void setCurrentValue(OdDb::LineWeight weight);
  OdDb::LineWeight currentValue() const;
signals:
  void lineWeightChanged(OdDb::LineWeight weight);
};

class KYHOST_EXPORT CKyQtLineWeightCombobox : public CKyQtLineWeightComboboxBase {
public:
  CKyQtLineWeightCombobox(QWidget* parent = nullptr, CKyDatabase* database = nullptr);
};

// Text styles: every text style record of the drawing by name.
class KYHOST_EXPORT CKyQtTextStyleCombobox : public QComboBox, public CKyUIControl {
public:
  CKyQtTextStyleCombobox(QWidget* parent = nullptr, CKyDatabase* database = nullptr, bool unused = false);
  void SetDatabase(CKyDatabase* database) override;
  void setCurrentValue(const OdDbObjectId& style);
  // The record of the current entry; null when there is none.
  OdDbObjectId getTextStyleTableRecord() const;
};

// Unit formats of the types in the mask (PrecisionType bits), in bit order.
class KYHOST_EXPORT CKyQtFormatCombobox : public QComboBox {
  Q_OBJECT
public:
  explicit CKyQtFormatCombobox(QWidget* parent = nullptr);
  void setTypes(int mask);
  void setCurrentType(PrecisionType type);
  PrecisionType currentType() const;
  static QString typeName(PrecisionType type);
signals:
  void currentTypeChanged(PrecisionType type);
};

// Precisions 0..8 of a unit format, shown as the format writes them ("0.00", "0 1/4").
class KYHOST_EXPORT CKyQtPrecisionCombobox : public QComboBox {
  Q_OBJECT
public:
  CKyQtPrecisionCombobox(QWidget* parent = nullptr, PrecisionType type = kPrecisionDecimal, int precision = 4);
  void setCurrentPrecision(int precision);
  int currentPrecision() const;
  PrecisionType precisionType() const { return m_type; }
public slots:
  void setPrecisionType(PrecisionType type);
signals:
  void currentPrecisionChanged(int precision);

private:
  PrecisionType m_type;
};

// Angle units, in DIMAUNIT order: decimal degrees, degrees/minutes/seconds, gradians, radians,
// surveyor's units.
class KYHOST_EXPORT CKyQtAngleTypeComboBox : public QComboBox {
public:
  explicit CKyQtAngleTypeComboBox(QWidget* parent = nullptr);
  // The entry of an angle unit (an OdUnits::Angular code), as the list shows it; empty for a code
  // it does not list.
  static QString unitName(int units);
};

// Angle precisions 0..8 of an angle unit (DIMAUNIT code).
class KYHOST_EXPORT CKyQtAnglePrecisionComboBox : public QComboBox, public CKyUIControl {
public:
  explicit CKyQtAnglePrecisionComboBox(QWidget* parent = nullptr);
  void setPrecisionType(int angleUnits);
  void setCurrentValue(int precision);
  int currentValue() const;

private:
  int m_units = 0;
};

// A number in drawing units, an angle, or a plain factor; negative values allowed only where the
// unit type takes them. An angle box holds radians and shows and takes them in the drawing's angle
// units (AUNITS, of the drawing of its user-input service or database), as
// CKyUnitsFormatter::FormatDrawingAngleAsHeld writes them and ParseDrawingAngle reads them; its
// precision is that rule's, so setPrecision leaves it.
class KYHOST_EXPORT CKyQtUnitSpinBox : public QDoubleSpinBox, public CKyUIControl {
public:
  enum UnitType { kLinear = 0, kAngular = 1, kFactor = 2, kSignedLinear = 3 };
  CKyQtUnitSpinBox(QWidget* parent = nullptr, UnitType type = kLinear);
  void setPrecision(int precision);
  void setUnitType(UnitType type);
  UnitType unitType() const { return m_type; }
  void useOnlyPoints(bool only) { m_onlyPoints = only; }
  void setDefaultValue(double value);
  double defaultValue() const { return m_default; }
  // A text typed into the box as the box reads it; false for text it does not take.
  bool valueOfText(const QString& text, double& value) const;

protected:
  QString textFromValue(double value) const override;
  double valueFromText(const QString& text) const override;
  QValidator::State validate(QString& text, int& pos) const override;
  void fixup(QString& text) const override;

private:
  CKyUnitsFormatter formatter() const;

  UnitType m_type;
  bool m_onlyPoints = false;
  double m_default = 0.0;
};

// The text style dialog: "cbStyle" (the drawing's text styles), "spinHeight" (the style's fixed
// height) and OK / Cancel; OK writes the height into the chosen style.
class KYHOST_EXPORT CKyDlgTextStyle : public CKyDialog {
public:
  CKyDlgTextStyle(OdSmartPtr<CKyDatabase> database, CKyUserIO* userIO, QWidget* parent);
  ~CKyDlgTextStyle() override;
  int GetHelpId() const override { return 1300; }
  void accept() override;

private:
  OdSmartPtr<CKyDatabase> m_database;
  CKyQtTextStyleCombobox* m_styles;
  QDoubleSpinBox* m_height;
};

// The host's message box, titled by the caller.
class KYHOST_EXPORT CKyMessageBox : public QMessageBox {
public:
  CKyMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                QMessageBox::StandardButtons buttons = QMessageBox::NoButton, QWidget* parent = nullptr,
                Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  static QMessageBox::StandardButton warning(QWidget* parent, const QString& title, const QString& text,
                                             QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
  static QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text,
                                                 QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                 QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
};
