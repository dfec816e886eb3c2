#pragma once
// The host's preview painter: draws what entities display (lines, arcs, circles, texts, solids and
// fills) with a QPainter, fitted into a rectangle, as the host's preview widget shows a drawing.
// Used for PNGOUT; the view looks down the Z axis of the world.
#include "KyHostExport.h"
#include "DbObjectId.h"
#include "Ge/GeExtents3d.h"
#include "Gi/GiRecorder.h"
#include <QColor>
#include <QRect>
#include <vector>

class QPainter;

class KYHOST_EXPORT CKyPreviewPainter {
public:
  // Records the display of every shown entity of the block (a space or a block definition).
  void AddSpace(const OdDbObjectId& blockId);
  // The world extents of what was recorded; invalid when nothing was.
  OdGeExtents3d Extents() const;
  // Paints on a white background, the extents fitted into the rectangle with a margin and the
  // aspect kept. A filled polygon whose colour method is kNone (a text's background mask) is
  // painted in the background's white.
  void Paint(QPainter& painter, const QRect& target) const;

  // The colour a primitive is drawn in: its true colour, its colour index, or black for white (7)
  // and whatever stays unresolved.
  static QColor ColorOf(const OdGiRecordedPrimitive& primitive);

private:
  std::vector<OdGiRecordedPrimitive> m_primitives;
};
