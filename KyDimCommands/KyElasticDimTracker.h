#pragma once
// Elastic dimension previews: input trackers that show a dimension following the cursor while the
// user places it.
//
// A preview works on its own clone of the dimension handed to it (m_pDimension), never on the
// dimension the command holds. Each cursor position the host hands to setValue (or the running
// command's alternative point, see getPEAltPoint) goes to the kind's setValueInternal, which, while
// the host's dimension-preview setting is on, moves the clone's points, applies the DIMUPT rule,
// recomputes the clone's block once and hands the clone to the running command's dimension
// extension (CKyCommandDimExt). The destructor takes the clone back from that extension.
//
// With previews switched off the updates change nothing. A command that must still bring the clone
// to the point its prompt accepted calls placeAt with that point: the same update then runs
// whatever the setting says.
//
// Trackers are owned by the command step that asks for the input (on its stack, or on the heap
// through the ODA allocator); neither the prompt nor the tracker list owns them.
#include "KyTracker.h"
#include "DbDimension.h"
#include "Ge/GePoint3d.h"
#include "Ge/GeVector3d.h"
#include <cstddef>

class CKyDocument;

class CKyElasticDimTracker : public CKyEdInputTracker {
public:
  // The document is not kept. A null dimension gives a tracker without a clone, which draws only its
  // inner tracker.
  CKyElasticDimTracker(CKyEdInputTracker* inner, CKyDocument* document, OdSmartPtr<OdDbDimension> dimension);
  ~CKyElasticDimTracker() override;
  CKyElasticDimTracker(const CKyElasticDimTracker&) = delete;
  CKyElasticDimTracker& operator=(const CKyElasticDimTracker&) = delete;

  static void* operator new(std::size_t size);
  static void operator delete(void* p);

  // Draws the clone, then the inner tracker's drawable, while drawing is enabled; always true.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // The host's cursor update: the point getPEAltPoint chooses goes to setValueInternal.
  void setValue(const OdGePoint3d& point) override;

  // Makes the clone annotative when its dimension style is.
  virtual void applyAnnotationScale();
  // The kind's update from the point chosen by setValue.
  virtual void setValueInternal(const OdGePoint3d& point) = 0;

  // Puts the preview at the point as setValue does, also while the host's dimension previews are
  // off: the entry for the point a prompt accepted.
  void placeAt(const OdGePoint3d& point);

  // The point an update uses: the running command's alternative point when its extension holds a
  // dimension of a drawing whose bounding-box service is active and asks for it, else the cursor.
  void getPEAltPoint(OdGePoint3d& result, const OdGePoint3d& cursor);
  // Hands the dimension to the running command's extension; nothing when there is none.
  void setPEDimension(OdSmartPtr<OdDbDimension> dimension);
  // With DIMUPT on, the clone's text becomes user-positioned at the point.
  void applyDimupt(const OdGePoint3d& point);
  // The host's dimension-preview setting, read afresh (true while placeAt runs).
  bool isEnabled() const;

  // Direction of the jog line of a jogged dimension: textPoint - chordPoint turned about the normal
  // by the jog angle, clockwise or counter-clockwise as the text lies to the jog. fifthPoint does not
  // enter the result.
  static OdGeVector3d GetJogLine(const OdGePoint3d& textPoint, const OdGePoint3d& center, const OdGePoint3d& jogPoint,
                                 const OdGePoint3d& chordPoint, const OdGePoint3d& fifthPoint,
                                 const OdGeVector3d& normal, double jogAngle);

  // The tracker's own clone of the dimension: commands that take the placed preview read it.
  OdSmartPtr<OdDbDimension> m_pDimension;

protected:
  // Drawn after the clone; not owned.
  CKyEdInputTracker* m_pInnerTracker;
  // While false nothing at all is drawn.
  bool m_bDrawEnabled;

private:
  bool m_bPlacing = false;
};
