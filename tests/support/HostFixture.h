/*
 * Gives each test a new document and routes console lines into m_out, while Script supplies the
 * answers that prompts will read. The console is shared by all tests, so SetUp and TearDown both
 * reset its input; a derived fixture that overrides them has to call these versions too.
 */
#pragma once
// A document of its own with the console capturing what the host prints, and the script lines the
// prompts read.
#include "KyCommandLine.h"
#include "KyConsole.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KySystemServices.h"
#include "KyUserIO.h"
#include <gtest/gtest.h>
#include <QStringList>

class HostFixture : public ::testing::Test {
protected:
  void SetUp() override {
    m_document = GetKySystemServices()->GetDocumentManager()->NewDocument();
    KyConsole().SetSink([this](const QString& line) { m_out << line; });
    KyConsole().Input().SetLines(QStringList());
  }
  void TearDown() override {
    // The sink captured this fixture's pointer, so it is removed before the fixture goes; a later
    // console line would otherwise write to a dead m_out.
    KyConsole().SetSink(nullptr);
    KyConsole().Input().SetLines(QStringList());
    GetKySystemServices()->GetDocumentManager()->CloseDocument(m_document);
  }

  void Script(const QStringList& lines) { KyConsole().Input().SetLines(lines); }
  CKyUserIO* io() const { return m_document->GetUserIO(); }
  CKyDatabase* db() const { return m_document->GetDatabase(); }
  CKyDocument* document() const { return m_document; }
  const QStringList& out() const { return m_out; }
  void ClearOut() { m_out.clear(); }
  static CKyKeywordArray Keywords(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    CKyKeywordArray k;
    for (const auto& p : pairs) k.push_back(CKyString(p.first), CKyString(p.second));
    return k;
  }

private:
  CKyDocument* m_document = nullptr;
  QStringList m_out;
};
