#pragma once
// A text style: font file, fixed height (0: the height is asked for), width factor, obliquing angle.
#include "DbSymbolTableRecord.h"

class ODA_EXPORT OdDbTextStyleTableRecord : public OdDbSymbolTableRecord {
  ODRX_DECLARE_MEMBERS(OdDbTextStyleTableRecord);
  OdDbTextStyleTableRecord();

  double textSize() const { return m_textSize; }
  void setTextSize(double size);
  // The height last used with this style, offered as the default.
  double priorSize() const { return m_priorSize; }
  void setPriorSize(double size);
  double xScale() const { return m_xScale; }
  void setXScale(double factor);
  // Radians, measured from the vertical.
  double obliquingAngle() const { return m_obliquingAngle; }
  void setObliquingAngle(double angle);
  OdString fileName() const { return m_fileName; }
  void setFileName(const OdString& name);
  OdString bigFontFileName() const { return m_bigFontFileName; }
  void setBigFontFileName(const OdString& name);
  bool isVertical() const { return m_vertical; }
  void setIsVertical(bool vertical);
  // A style that defines shapes rather than text.
  bool isShapeFile() const { return m_shapeFile; }
  void setIsShapeFile(bool shapeFile);

  void copyFrom(const OdRxObject* other) override;

private:
  double m_textSize = 0.0;
  double m_priorSize = 0.2;
  double m_xScale = 1.0;
  double m_obliquingAngle = 0.0;
  OdString m_fileName;
  OdString m_bigFontFileName;
  bool m_vertical = false;
  bool m_shapeFile = false;
};
typedef OdSmartPtr<OdDbTextStyleTableRecord> OdDbTextStyleTableRecordPtr;
