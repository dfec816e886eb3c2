#pragma once
// "_ORDINATEDIMENSION": one coordinate of a feature point, measured from the UCS origin or from a
// reference origin kept per document, at the end of a leader. The leader's direction chooses the
// coordinate unless X datum or Y datum fixes it. The command is no dimension creator.
#include "KyCommand.h"
#include "KyCommandAbstractDim.h"
#include "Ge/GePoint3d.h"
#include <map>

class CKyDocument;

class CKyCommandDimOrdinate : public CKyCommand, public CKyCommandAbstractDim {
public:
  // The reference origin that set Zero stored for a document (world coordinates).
  struct DIMORDINATE_DATA {
    OdGePoint3d m_origin;
    bool m_isSet = false;
  };

  CKyCommandDimOrdinate();
  ~CKyCommandDimOrdinate() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;

  // Classic DIM mode: ask "Specify dimension text" after the placement, and print no measurement.
  void setAskForText(bool ask) { m_askForText = ask; }
  bool askForText() const { return m_askForText; }

  // A closed document's entry goes, so that a later document at the same address never meets it.
  // The command calls it from the host's close hook.
  void forgetDocument(CKyDocument* document) { m_documentData.erase(document); }
  const DIMORDINATE_DATA* documentData(CKyDocument* document) const {
    const auto found = m_documentData.find(document);
    return found == m_documentData.end() ? nullptr : &found->second;
  }

private:
  class Run;
  friend class Run;
  bool m_askForText = false;
  std::map<CKyDocument*, DIMORDINATE_DATA> m_documentData;
  int m_closeHook = 0;
};
