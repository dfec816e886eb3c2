#pragma once
// Result buffers: one typed value with its type code, chained into lists (xdata, xrecords, system
// variables, the host's result lists). The type code decides which kind of value it holds.
#include "CmColor.h"
#include "DbObjectId.h"
#include "Ge/GePoint2d.h"
#include "Ge/GePoint3d.h"
#include "Ge/GeVector3d.h"
#include "RxObject.h"

class OdDbDatabase;
class OdResBuf;
typedef OdSmartPtr<OdResBuf> OdResBufPtr;
typedef OdArray<OdUInt8> OdBinaryData;

// The kind of value a type code stands for.
class ODA_EXPORT OdDxfCode {
public:
  enum Type {
    Unknown = 0,
    Name,         // a string (names, texts)
    String,
    Bool,
    Integer8,
    Integer16,
    Integer32,
    Integer64,
    Double,
    Angle,
    Point,
    BinaryChunk,
    Handle,
    ObjectId,     // soft and hard pointers and ownership ids, entity names
    Color,        // a whole OdCmColor
    None          // list brackets, void, nil and the like: no value
  };
  // The kind of a DXF group code or result-buffer type.
  static Type _getType(int code);
};

class ODA_EXPORT OdResBuf : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdResBuf);

  // Result-buffer types of the host protocol.
  enum ValueType {
    kRtNone = 5000,
    kRtDouble = 5001,
    kRtPoint = 5002,  // 2D point
    kRtShort = 5003,
    kRtAngle = 5004,
    kRtString = 5005,
    kRtEntName = 5006,
    kRtPickSet = 5007,
    kRtOrient = 5008,
    kRt3dpoint = 5009,
    kRtLong = 5010,
    kRtColor = 5011,
    kRtVoid = 5014,
    kRtListBeg = 5016,
    kRtListEnd = 5017,
    kRtDote = 5018,
    kRtNil = 5019,
    kRtDxf0 = 5020,
    kRtT = 5021,
    kRtResBuf = 5023
  };
  // DXF group codes.
  enum DxfCode {
    kDxfInvalid = -9999,
    kDxfStart = 0,
    kDxfText = 1,
    kDxfXRefPath = 1,
    kDxfShapeName = 2,
    kDxfBlockName = 2,
    kDxfAttributeTag = 2,
    kDxfSymbolTableName = 2,
    kDxfAttributePrompt = 3,
    kDxfDimStyleName = 3,
    kDxfDimPostStr = 3,
    kDxfTextBigFontFile = 4,
    kDxfDimAPostStr = 4,
    kDxfHandle = 5,
    kDxfLinetypeName = 6,
    kDxfTextStyleName = 7,
    kDxfLayerName = 8,
    kDxfXCoord = 10,
    kDxfYCoord = 20,
    kDxfZCoord = 30,
    kDxfElevation = 38,
    kDxfThickness = 39,
    kDxfReal = 40,
    kDxfTxtSize = 40,
    kDxfAngle = 50,
    kDxfVisibility = 60,
    kDxfColor = 62,
    kDxfInt16 = 70,
    kDxfInt32 = 90,
    kDxfSubclass = 100,
    kDxfControlString = 102,
    kDxfDimVarHandle = 105,
    kDxfUCSOrg = 110,
    kDxfUCSOriX = 111,
    kDxfUCSOriY = 112,
    kDxfXReal = 140,
    kDxfInt64 = 160,
    kDxfXInt16 = 170,
    kDxfNormalX = 210,
    kDxfNormalY = 220,
    kDxfNormalZ = 230,
    kDxfXXInt16 = 270,
    kDxfInt8 = 280,
    kDxfBool = 290,
    kDxfXTextString = 300,
    kDxfBinaryChunk = 310,
    kDxfArbHandle = 320,
    kDxfSoftPointerId = 330,
    kDxfHardPointerId = 340,
    kDxfSoftOwnershipId = 350,
    kDxfHardOwnershipId = 360,
    kDxfLineWeight = 370,
    kDxfPlotStyleNameType = 380,
    kDxfPlotStyleNameId = 390,
    kDxfXXXInt16 = 400,
    kDxfLayoutName = 410,
    kDxfColorRGB = 420,
    kDxfColorName = 430,
    kDxfAlpha = 440,
    kDxfGradientAngle = 460,
    kDxfGradientName = 470,
    kDxfComment = 999,
    kDxfXdAsciiString = 1000,
    kDxfRegAppName = 1001,
    kDxfXdControlString = 1002,
    kDxfXdLayerName = 1003,
    kDxfXdBinaryChunk = 1004,
    kDxfXdHandle = 1005,
    kDxfXdXCoord = 1010,
    kDxfXdWorldXCoord = 1011,
    kDxfXdWorldXDisp = 1012,
    kDxfXdWorldXDir = 1013,
    kDxfXdReal = 1040,
    kDxfXdDist = 1041,
    kDxfXdScale = 1042,
    kDxfXdInteger16 = 1070,
    kDxfXdInteger32 = 1071
  };

  OdResBuf() = default;

  static OdResBufPtr newRb(int type = kRtNone);
  static OdResBufPtr newRb(int type, bool value);
  static OdResBufPtr newRb(int type, OdInt16 value);
  static OdResBufPtr newRb(int type, OdInt32 value);
  static OdResBufPtr newRb(int type, double value);
  static OdResBufPtr newRb(int type, const OdChar* value);
  static OdResBufPtr newRb(int type, const OdString& value);
  static OdResBufPtr newRb(int type, const OdGePoint3d& value);
  static OdResBufPtr newRb(int type, const OdDbObjectId& value);

  int restype() const { return m_type; }
  // Changes the type code only; the value stays (read through the new code's kind).
  void setRestype(int type) { m_type = type; }

  // Chain.
  OdResBufPtr next() const { return m_next; }
  // Links next after this one (dropping what followed) and returns it.
  OdResBufPtr setNext(OdResBuf* next);
  // Inserts the chain starting at rb between this item and the one that followed; returns rb.
  OdResBufPtr insert(OdResBuf* rb);
  // The last item of the chain that starts here.
  OdResBufPtr last() const;

  // Values. Each kind has its own slot, zero or empty until set; numbers share one slot, set in any
  // width and read in any (a double read as an integer is truncated, a bool is 0 or 1).
  double getDouble() const { return m_double; }
  void setDouble(double v);
  bool getBool() const { return m_int != 0; }
  void setBool(bool v) { setInt64(v ? 1 : 0); }
  OdInt8 getInt8() const { return static_cast<OdInt8>(m_int); }
  void setInt8(OdInt8 v) { setInt64(v); }
  OdInt16 getInt16() const { return static_cast<OdInt16>(m_int); }
  void setInt16(OdInt16 v) { setInt64(v); }
  OdInt32 getInt32() const { return static_cast<OdInt32>(m_int); }
  void setInt32(OdInt32 v) { setInt64(v); }
  OdInt64 getInt64() const { return m_int; }
  void setInt64(OdInt64 v);
  OdString getString() const { return m_string; }
  void setString(const OdString& s) { m_string = s; }
  OdGePoint2d getPoint2d() const { return OdGePoint2d(m_point.x, m_point.y); }
  void setPoint2d(const OdGePoint2d& p) { m_point.set(p.x, p.y, 0.0); }
  OdGePoint3d getPoint3d() const { return m_point; }
  void setPoint3d(const OdGePoint3d& p) { m_point = p; }
  OdGeVector3d getVector3d() const { return m_point.asVector(); }
  void setVector3d(const OdGeVector3d& v) { m_point.set(v.x, v.y, v.z); }
  // The id, resolved in db (or in the id's own drawing when db is null); a buffer that holds a
  // handle resolves it in db.
  OdDbObjectId getObjectId(OdDbDatabase* db = nullptr) const;
  void setObjectId(const OdDbObjectId& id);
  OdDbHandle getHandle() const;
  void setHandle(const OdDbHandle& h);
  OdCmColor getColor() const { return m_color; }
  void setColor(const OdCmColor& c) { m_color = c; }
  const OdBinaryData& getBinaryChunk() const { return m_binary; }
  void setBinaryChunk(const OdBinaryData& data) { m_binary = data; }

  // Copies type and value, not the chain.
  void copyFrom(const OdRxObject* other) override;
  // A copy of the chain that starts at rb (null for null).
  static OdResBufPtr copyChain(const OdResBuf* rb);

private:
  int m_type = kRtNone;
  double m_double = 0.0;
  OdInt64 m_int = 0;
  OdString m_string;
  OdGePoint3d m_point;
  OdDbObjectId m_id;
  OdDbHandle m_handle;
  OdCmColor m_color;
  OdBinaryData m_binary;
  OdResBufPtr m_next;
};
