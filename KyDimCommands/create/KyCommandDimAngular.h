#pragma once
// "_ANGLEDIMENSION": an angular dimension of two picked lines (or line segments), of an arc (or a
// polyline's arc segment), or at a circle; Enter at the pick turns to the vertex dialogue. The
// three-point and four-point commands derive from it and run the same engine with their own
// dialogue; the angular command also serves the dimension builder as its angular creator.
//
//            text
//        .-'  ^  '-.      <- dimension arc through the arc point, arrowheads at its ends
//      /      |      \    <- extension lines, where the arc lies off the measured legs
//     +   vertex      +   first and second angle points (or the two lines' ends)
#include "KyCommand.h"
#include "KyCommandAbstractDim.h"
#include "KyDimensionCreator.h"
#include "Db3PointAngularDimension.h"

class IKyDimensionCreationFilter;

class CKyCommandDimAngular : public CKyCommand, public CKyCommandAbstractDim, public CKyDimensionCreator {
public:
  struct DimAngType {
    enum Type {
      kEntities = 0,    // pick lines, an arc or a circle; Enter turns to the vertex dialogue
      kThreePoint = 1,  // vertex, start and end point
      kFourPoint = 2,   // two lines by their four end points
    };
  };

  CKyCommandDimAngular();
  ~CKyCommandDimAngular() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
  int CreateDimension(CKyCommandContext* context, IKyDimensionCreationFilter* filter) override;
  // kOwnMeasurement: the measured angle as the dimension shows it (its own DIMAUNIT, DIMADEC,
  // DIMAZIN). Any other value: the measured angle formatted with the drawing's current DIMAUNIT and
  // DIMADEC, the value not read.
  CKyString getFormattedMeasurement(OdSmartPtr<OdDbDimension> dimension, OdSmartPtr<CKyDatabase> database,
                                    double value) override;

  // One run of the engine; a null filter means the command does every step itself.
  int dimAng(CKyCommandContext* context, DimAngType::Type kind, IKyDimensionCreationFilter* filter);

  // Vertex, first and second angle point; the arc point provisionally on the second point, the
  // text showing the measurement.
  static void init3PAngularDimension(OdSmartPtr<OdDb3PointAngularDimension> dimension, const OdGePoint3d& centre,
                                     const OdGePoint3d& first, const OdGePoint3d& second);

  // Classic DIM mode's temporary objects: ask "Specify dimension text" during the placement (and
  // give no final message), and ask the text position after it.
  void setAskForText(bool on) { m_askForText = on; }
  void setTextPosition(bool on) { m_textPosition = on; }
  bool askForText() const { return m_askForText; }
  bool textPosition() const { return m_textPosition; }

protected:
  bool m_askForText = false;
  bool m_textPosition = false;

private:
  class Run;
  friend class Run;
};
