#pragma once
// The style editor: one dimension style record edited on nine pages (Lines, Arrows, Text, Fit, Dual
// Dimensions, Tolerances, Linear, Angular, Radial/Diameter) through a working copy "temprec" in the
// same table. Every control writes its variables into the copy at once; the copy's reactor redraws
// the preview. OK hands the copy's values to the record under its own id, Cancel (Escape, the close
// button) erases the copy and leaves the record as it was.
//
// Use (the style manager's Edit, Set Overrides and New):
//   CKyDlgDimStyleModify editor(db, userIO, recordId, subType, previewMap, lastPage, parent);
//   editor.setWindowTitle(title);
//   if (editor.exec() == 1) lastPage = editor.getLastPage();
#include "KyDatabase.h"
#include "KyDimDlgDimStyleShared.h"
#include "KyDimMemberTable.h"
#include "KyQtWidgets.h"
#include "KyStyleWidgets.h"
#include "DbDimStyleTableRecord.h"
#include "ui_KyDlgDimStyleModify.h"
#include <map>

class CKyUserIO;

class CKyDlgDimStyleModify : public CKyDialog, public OdDbObjectReactor, public CKyDimDlgDimStyleShared {
  Q_OBJECT
public:
  CKyDlgDimStyleModify(OdSmartPtr<CKyDatabase> database, CKyUserIO* userIO, OdDbObjectId recordId,
                       CKyDimDlgDimStyleShared::SubType subType, std::map<int, OdDbObjectId> previewMap, int lastPage,
                       QWidget* parent);
  ~CKyDlgDimStyleModify() override;

  int GetHelpId() const override { return kyDimMemberRowOf<CKyQtCommandDimStyle>().helpTopic; }
  int getLastPage() const { return m_lastPage; }
  // The preview drawing of the records of map for the kind (null when a record does not copy).
  static OdDbDatabasePtr createPreview(std::map<int, OdDbObjectId> map, CKyDimDlgDimStyleShared::SubType kind);

  // The editor belongs to its caller: attaching it to the working copy counts no reference.
  void addRef() override {}
  void release() override {}
  void modified(const OdDbObject* object) override;

  // What tests look at: the working copy and the preview drawing now shown.
  OdDbObjectId workingCopyId() const { return m_tempRecordId; }
  OdDbDatabase* previewDatabase() const { return m_previewDatabase.get(); }
  bool isTextFramed() const { return m_textFramed; }

  // Conversions shared with the loaders and writers.
  static int index2dimjust(int index);
  static int dimjust2index(int value);
  static int dimtad2index(int value);
  static int index2dimtad(int index);
  static int getZeroSuppressionFlagFromSystemValue(int value);
  static int getSystemValueFromZeroSuppressionFlag(int flags);
  static double getSingleStepSize(int a, int b);
  static int getLowerPrecision(double value, const OdSmartPtr<CKyDatabase>& db);

  // Reached through the connections connectSignalsAndSlots makes to the button box's buttons; kept out of
  // the meta-object so that connection by name, finding no control of these names, does not warn.
  void on_okButton_clicked();
  void on_cancelButton_clicked();
  // Does nothing; nothing connects it.
  void on_helpButton_clicked();

public slots:
  void setLastPage(int current);
  void deleteTempRecord();

  // Lines
  void setDIMCLRD(int);
  void setDIMLWD(OdDb::LineWeight);
  void setDIMLTYPE(int);
  void setDIMDLE(double);
  void setDIMDLI(double);
  void setDIMSD1(int);
  void setDIMSD2(int);
  void setDIMCLRE(int);
  void setDIMLWE(OdDb::LineWeight);
  void setDIMLTEX1(int);
  void setDIMLTEX2(int);
  void setDIMEXE(double);
  void setDIMEXO(double);
  void setDIMSE1(int);
  void setDIMSE2(int);
  void setDIMFXLON(int);
  void setDIMFXL(double);
  // Arrows
  void setDIMBLK(int);
  void setDIMBLK2(int);
  void setDIMLDRBLK(int);
  void setDIMASZ(double);
  // Text
  void setDIMTXSTY(int);
  void on_textStyleButton_clicked(bool);
  void setDIMCLRT(int);
  void setDIMTFILLCLR(int);
  void setDIMTXT(double);
  void setDIMTFAC(double);
  void setDIMGAP(int);
  void setDIMJUST(int);
  void setDIMTAD(int);
  void setDIMGAP2(double);
  void setDIMTIH_TOH_HOR(bool);
  void setDIMTIH_TOH_ADL(bool);
  void setDIMTIH_TOH_ISO(bool);
  // Fit
  void setDIMATFIT_EITHER(bool);
  void setDIMATFIT_ARROWS(bool);
  void setDIMATFIT_TEXT(bool);
  void setDIMATFIT_BOTH(bool);
  void setDIMTIX(bool);
  void setDIMSOXD(int);
  void setDIMTMOVE_OVERWITH(bool);
  void setDIMTMOVE_OVERW_O(bool);
  void setDIMTMOVE_BESIDE(bool);
  void setDIMSCALEON(bool);
  void setDIMSCALE(double);
  void setDIMSCALE_LAY(bool);
  void setDIMUPT(int);
  void setDIMTOFL(int);
  // Dual dimensions
  void setDIMALT(int);
  void setDIMALTU(PrecisionType);
  void setDIMALTD(int);
  void setDIMALTF(double);
  void setDIMALTRND(double);
  void setDIMAPOST_PREFIX(const QString&);
  void setDIMAPOST_SUFFIX(const QString&);
  void setDIMALTZ_LEADING(int);
  void setDIMALTZ_FEET(int);
  void setDIMALTZ_TRAILING(int);
  void setDIMALTZ_INCHES(int);
  void setDIMPOST_PLACEMENT(bool);
  // Tolerances
  void setDIMTOL_LIM(int);
  void setDIMTDEC(int);
  void setDIMTP(double);
  void setDIMTM(double);
  void setDIMTFAC_SCALE(double);
  void setDIMTOLJ(int);
  void setDIMTZIN_LEADING(int);
  void setDIMTZIN_FEET(int);
  void setDIMTZIN_TRAILING(int);
  void setDIMTZIN_INCHES(int);
  void setDIMALTTD(int);
  void setDIMALTTZ_LEADING(int);
  void setDIMALTTZ_FEET(int);
  void setDIMALTTZ_TRAILING(int);
  void setDIMALTTZ_INCHES(int);
  // Linear dimensions
  void setDIMLUNIT(PrecisionType);
  void setDIMDEC(int);
  void setDIMFRAC(int);
  void setDIMDSEP(int);
  void setDIMRND(double);
  void setDIMPOST_PREFIX(const QString&);
  void setDIMPOST_SUFFIX(const QString&);
  void setDIMLFAC(double);
  void setDIMLFAC_LAY(int);
  void setDIMZIN_LEADING(int);
  void setDIMZIN_FEET(int);
  void setDIMZIN_TRAILING(int);
  void setDIMZIN_INCHES(int);
  // Angular dimensions
  void setDIMAUNIT(int);
  void setDIMADEC(int);
  void setDIMAZIN_LEADING(int);
  void setDIMAZIN_TRAILING(int);
  void setDIMARCSYM_PRECEDING(bool);
  void setDIMARCSYM_ABOVE(bool);
  void setDIMARCSYM_NONE(bool);
  // Radial and diameter dimensions
  void setDIMCEN_NONE(bool);
  void setDIMCEN_MARK(bool);
  void setDIMCEN_LINE(bool);
  void setDIMCEN_SIZE(double);
  void setDIMJOGANG(const QString&);

private:
  // Loading (controls filled before they are wired: loading writes nothing).
  void setDlgValuesFromRecord(OdDbDimStyleTableRecordPtr record);
  void setLineValues(OdDbDimStyleTableRecordPtr record);
  void setArrowHeadValues(OdDbDimStyleTableRecordPtr record);
  void setTextValues(OdDbDimStyleTableRecordPtr record);
  void setFitValues(OdDbDimStyleTableRecordPtr record);
  void setAlternateUnitValues(OdDbDimStyleTableRecordPtr record);
  void setToleranceValues(OdDbDimStyleTableRecordPtr record);
  void setLinearDimensionValues(OdDbDimStyleTableRecordPtr record);
  void setAngularDimensionValues(OdDbDimStyleTableRecordPtr record);
  void setRadialDimensionValues(OdDbDimStyleTableRecordPtr record);
  void loadSpin(CKyQtUnitSpinBox* spin, double value, bool withDefault);
  void loadZeroBoxes(int value, QCheckBox* inches, QCheckBox* feet, QCheckBox* leading, QCheckBox* trailing);

  // Control rules.
  void disableTypeSpecificFeatures();
  void checkDIMDLE();
  void enabledToleranceFields(int methodIndex);
  void toggleZS_Tolerances();
  void toggleZS_AUTolerances();
  void updateWidgetsForLinearDims(PrecisionType type);
  // The frame box and the tolerance method follow the sign of DIMGAP together.
  void syncFrameAndMethod();

  void connectSignalsAndSlots();

  // The working copy, open for write for one slot; the change reaches the preview when it closes.
  OdDbDimStyleTableRecordPtr openWorkingCopy() const;
  // The working copy, open for read.
  OdDbDimStyleTableRecordPtr storedCopy() const;
  OdSmartPtr<CKyDatabase> workingDatabase() const;
  template <class F>
  void writeCopy(F change);
  template <class T>
  void writeZero(int state, int box, T (OdDbDimStyleTableRecord::*get)() const, void (OdDbDimStyleTableRecord::*set)(T),
                 bool angular);
  void writeArrow(bool first);
  // The user-arrow entry is current and the host's block dialog chose a block (its name).
  bool userArrowChosen(QComboBox* combo, QString& name);
  void selectArrow(CKyQtArrowheadComboBox* combo, const OdDbObjectId& arrow);
  void writePost(bool alternate, bool prefix, const QString& text);
  // The linear prefix and suffix boxes show DIMPOST as stored.
  void showLinearPost(const QString& post);
  // Whether the host refuses the value of the variable ("DIMTXT") typed into box: the refusal is
  // shown and the box shows the stored value again.
  bool refused(const char* variable, double value, QDoubleSpinBox* box, double stored);
  // Says that the variable cannot take the value typed into box, which shows the stored value again.
  void refuse(const char* variable, QDoubleSpinBox* box, double stored);

  Ui_CKyDlgDimStyleModify ui;
  CKyUserIO* m_userIO;
  OdDbObjectId m_tempRecordId;
  OdDbObjectId m_styleRecordId;
  CKyDimDlgDimStyleShared::SubType m_subType;
  std::map<int, OdDbObjectId> m_previewMap;
  int m_minimumPrecision = 0;
  QString m_firstArrowText, m_secondArrowText;
  int m_lastPage = 0;
  bool m_textFramed = false;
  OdDbDatabasePtr m_previewDatabase;
};
