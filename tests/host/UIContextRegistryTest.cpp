// The host's context-menu registry: which running command's context a right click opens, what its
// preparer sees, and that a chosen entry answers the waiting prompt with its keyword.
#include "KyConsole.h"
#include "KyKeywordArray.h"
#include "KyScriptUserIO.h"
#include "KyDocument.h"
#include "KySystemServices.h"
#include "KyUIContext.h"
#include "ResBuf.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// One entry whose command text is set by the test; it records what reaches it.
class TestContext : public CKyUIContext {
public:
  explicit TestContext(const char* command) : m_definition(CKyString("d"), this) {
    m_definition.SetText(CKyString("Pick me"));
    m_definition.SetCommand(CKyString(command));
    m_item.SetDefinition(&m_definition);
    m_item.SetText(CKyString("Pick me"));
  }
  void OnCommand(const CKyUIItemDefinition* definition) override {
    // A null definition is recorded as an empty string, and that empty string is still passed on
    // to RunCommandString.
    ran = definition ? definition->GetCommand() : CKyString();
    // Running the entry's command text is what answers the waiting prompt. The test below sees
    // "_LOCK" come back as the keyword "_Lock".
    GetKySystemServices()->RunCommandString(ran, false);
  }
  CKyUIMenuItem* GetMenuContext(const CKyString&, const OdArray<OdDbObjectId>&) override { return &m_item; }
  void OnUpdateMenu() override {}
  CKyString ran;
  int prepared = 0;
  CKyKeywordArray seen;

private:
  CKyUIItemDefinition m_definition;
  CKyUIMenuItem m_item;
};

}  // namespace

TEST(UIContextRegistry, TheInnermostRunningCommandsContextIsPreparedAndFound) {
  CKyUIContextRegistry& registry = CKyUIContextRegistry::Instance();
  auto outer = std::make_unique<TestContext>("_OUTER");
  auto inner = std::make_unique<TestContext>("_LOCK");
  // The raw pointers must be taken before std::move empties the unique_ptrs. The registry owns the
  // contexts afterwards, so the pointers are not used past registry.Clear().
  TestContext* outerPtr = outer.get();
  TestContext* innerPtr = inner.get();
  // The casts hold because both contexts registered with this function are TestContext objects.
  // The count and the copied keywords show which context was prepared and with what.
  auto prepare = [](CKyUIContext* c, const CKyKeywordArray& k) {
    static_cast<TestContext*>(c)->prepared++;
    static_cast<TestContext*>(c)->seen = k;
  };
  registry.Register(CKyString("_OUTERCMD"), std::move(outer), prepare);
  registry.Register(CKyString("innercmd"), std::move(inner), prepare);
  // Lookup ignores case and a leading underscore: "_OUTERCMD" is found as "OUTERCMD", and
  // "innercmd" as "_InnerCmd".
  EXPECT_EQ(registry.Find(CKyString("OUTERCMD")), outerPtr);
  EXPECT_EQ(registry.Find(CKyString("_InnerCmd")), innerPtr);

  CKyKeywordArray keywords;
  keywords.push_back(CKyString("_Lock"), CKyString("Lock"));
  EXPECT_EQ(registry.Active(keywords), nullptr);  // nothing runs
  registry.BeginCommand(CKyString("_OUTERCMD"));
  // No context is registered for this command, so Active() has to look past it to the command
  // running outside it.
  registry.BeginCommand(CKyString("_NOMENU"));
  EXPECT_EQ(registry.Active(keywords), outerPtr);
  registry.BeginCommand(CKyString("_INNERCMD"));
  EXPECT_EQ(registry.Active(keywords), innerPtr);
  // One preparation, from the Active() call just above; the earlier calls came before the inner
  // command began.
  EXPECT_EQ(innerPtr->prepared, 1);
  EXPECT_EQ(innerPtr->seen.size(), 1);

  // "!menu" at a prompt offering Lock: the entry's text answers it as that keyword.
  CKyDocument* document = GetKySystemServices()->GetDocumentManager()->NewDocument();
  QStringList printed;
  KyConsole().SetSink([&printed](const QString& line) { printed << line; });
  KyConsole().Input().SetLines({"!menu", "Pick me"});
  CKyScriptUserIO io(document, &KyConsole());
  io.SetKeywords(0, keywords);
  OdGePoint3d point;
  EXPECT_EQ(io.GetPoint(CKyString("Where"), nullptr, nullptr, point), -5005);
  CKyString keyword;
  io.GetLastKeyword(keyword);
  EXPECT_EQ(keyword, CKyString("_Lock"));
  EXPECT_EQ(innerPtr->ran, CKyString("_LOCK"));
  EXPECT_TRUE(printed.contains(QStringLiteral("Context menu: Pick me"))) << printed.join("\n").toStdString();

  // Three ends match the three BeginCommand calls, so no running command is left in the shared
  // registry.
  registry.EndCommand();
  registry.EndCommand();
  registry.EndCommand();
  // The sink holds a reference to the local list, so it must be removed before the test returns.
  KyConsole().SetSink(nullptr);
  KyConsole().Input().SetLines(QStringList());
  GetKySystemServices()->GetDocumentManager()->CloseDocument(document);
  registry.Clear();
  EXPECT_EQ(registry.Find(CKyString("_OUTERCMD")), nullptr);
}
