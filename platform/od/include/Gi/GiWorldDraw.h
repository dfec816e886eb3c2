#pragma once
// Drawing through the graphics interface: drawables, the traits of what they draw, and the
// world-draw context that hands them its geometry.
#include "CmColor.h"
#include "DbObjectId.h"
#include "Gi/GiGeometry.h"

class OdGiWorldDraw;

enum OdGiFillType { kOdGiFillAlways = 1, kOdGiFillNever = 2 };
enum OdGiRegenType { kOdGiStandardDisplay = 2, kOdGiHideOrShadeCommand = 3, kOdGiRenderCommand = 4,
                     kOdGiForExplode = 5 };

class ODA_EXPORT OdGiDrawableTraits {
public:
  virtual ~OdGiDrawableTraits() = default;
};

// The properties primitives are drawn with. An index colour set through setColor is kept as the
// equivalent entity colour.
class ODA_EXPORT OdGiSubEntityTraits : public OdGiDrawableTraits {
public:
  virtual void setColor(OdUInt16 colorIndex);
  virtual void setTrueColor(const OdCmEntityColor& color) { m_color = color; }
  virtual void setLayer(OdDbStub* layerId) { m_layer = layerId; }
  virtual void setLineType(OdDbStub* lineTypeId) { m_lineType = lineTypeId; }
  virtual void setLineTypeScale(double scale) { m_lineTypeScale = scale; }
  virtual void setLineWeight(OdDb::LineWeight lineWeight) { m_lineWeight = lineWeight; }
  virtual void setSelectionMarker(OdGsMarker marker) { m_marker = marker; }
  virtual void setFillType(OdGiFillType fillType) { m_fillType = fillType; }

  OdUInt16 color() const { return static_cast<OdUInt16>(m_color.colorIndex()); }
  const OdCmEntityColor& trueColor() const { return m_color; }
  OdDbStub* layer() const { return m_layer; }
  OdDbStub* lineType() const { return m_lineType; }
  double lineTypeScale() const { return m_lineTypeScale; }
  OdDb::LineWeight lineWeight() const { return m_lineWeight; }
  OdGsMarker selectionMarker() const { return m_marker; }
  OdGiFillType fillType() const { return m_fillType; }

private:
  OdCmEntityColor m_color;
  OdDbStub* m_layer = nullptr;
  OdDbStub* m_lineType = nullptr;
  double m_lineTypeScale = 1.0;
  OdDb::LineWeight m_lineWeight = OdDb::kLnWtByLayer;
  OdGsMarker m_marker = 0;
  OdGiFillType m_fillType = kOdGiFillNever;
};

// Something that draws itself. Database entities are drawables; so are the host's trackers.
class ODA_EXPORT OdGiDrawable {
public:
  virtual ~OdGiDrawable() = default;
  // Sets the traits its primitives start with (colour, layer, linetype...); returns flags, 0 here.
  virtual OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const;
  // Draws through wd; true when nothing viewport-dependent is left to draw.
  virtual bool subWorldDraw(OdGiWorldDraw* wd) const = 0;
};

class ODA_EXPORT OdGiWorldDraw {
public:
  virtual ~OdGiWorldDraw() = default;
  virtual OdGiWorldGeometry& geometry() const = 0;
  virtual OdGiSubEntityTraits& subEntityTraits() const = 0;
  virtual OdGiRegenType regenType() const { return kOdGiStandardDisplay; }
  virtual bool regenAbort() const { return false; }
  // True while the drawable is drawn as a preview that follows the cursor.
  virtual bool isDragging() const { return false; }
};
