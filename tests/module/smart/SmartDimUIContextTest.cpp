// The smart-dimension context menu: which entry each mode shows, the marked display kind, the
// command texts, and a clean tear-down.
#include "KySmartDimUIContext.h"
#include "KySystemServices.h"
#include <gtest/gtest.h>

namespace {

// Keeps the entries in their stored order, so comparing the result with a list checks the order as
// well as the words.
std::vector<CKyString> texts(CKyUIMenuItem* menu) {
  std::vector<CKyString> out;
  for (CKyUIMenuItem* item : menu->GetSubItems()->GetItems()) out.push_back(item->GetText());
  return out;
}

TEST(SmartDimUIContext, EachModeShowsItsEntryAndTheArgumentsNeverChangeTheAnswer) {
  CKySmartDimUIContext context;
  OdArray<OdDbObjectId> ids;
  // Neither mode has a menu, even with a text passed in; the streamed mode tells which pass
  // failed.
  for (int mode : {0, 2}) {
    context.m_contextMode = mode;
    EXPECT_EQ(nullptr, context.GetMenuContext(CKyString("anything"), ids)) << mode;
  }
  context.m_contextMode = 1;
  // Relies on a new context being unlocked; setting m_isLocked then moves the answer from entry 0
  // to entry 1.
  EXPECT_EQ(context.m_lockItems[0], context.GetMenuContext(CKyString(), ids));
  context.m_isLocked = true;
  EXPECT_EQ(context.m_lockItems[1], context.GetMenuContext(CKyString("x"), ids));
  // Must run before mode 3 is asked for below, since that request fills this same menu.
  EXPECT_TRUE(context.m_displayMenu->GetSubItems()->GetItems().empty());

  context.m_contextMode = 3;
  CKyUIMenuItem* menu = context.GetMenuContext(CKyString(), ids);
  ASSERT_EQ(context.m_displayMenu, menu);
  EXPECT_EQ(CKyString("Display options"), menu->GetText());
  EXPECT_EQ((std::vector<CKyString>{CKyString("Display as Radial"), CKyString("Display as Diameter"),
                                    CKyString("Display as Linear")}),
            texts(menu));
  // The second request must replace the entries of the first: five again, not ten, and not eight
  // on top of the three from mode 3.
  for (int mode : {4, 5, -1}) {
    context.m_contextMode = mode;
    context.GetMenuContext(CKyString(), ids);
    EXPECT_EQ(5u, context.GetMenuContext(CKyString(), ids)->GetSubItems()->GetItems().size()) << mode;
  }
}

TEST(SmartDimUIContext, TheDisplayIndexMarksItsKindAndAnIndexBeyondTheKindsMarksNothing) {
  CKySmartDimUIContext context;
  context.m_contextMode = 4;
  // The last valid index, as there are five kinds; 5 below is the first one past the end.
  context.m_displayIndex = 4;
  CKyUIMenuItem* menu = context.GetMenuContext(CKyString(), OdArray<OdDbObjectId>());
  EXPECT_EQ(context.m_displayItems[4], menu->GetSubItems()->GetMarkedItem());
  context.m_displayIndex = 5;
  // Cleared so that the null check below cannot pass on the pointer left from the earlier request.
  menu = nullptr;
  EXPECT_NO_THROW(menu = context.GetMenuContext(CKyString(), OdArray<OdDbObjectId>()));
  ASSERT_NE(nullptr, menu);
  // The mark set for index 4 must be gone as well.
  EXPECT_EQ(nullptr, menu->GetSubItems()->GetMarkedItem());
  EXPECT_EQ(5u, menu->GetSubItems()->GetItems().size());
}

TEST(SmartDimUIContext, EntriesCarryTheirCommandTextsAndTheContextFreesWhatItMade) {
  CKyUIItemFactory* factory = GetKySystemServices()->GetUIItemFactory();
  // Taken before the context exists, as the factory is shared and may already hold live objects.
  const int definitions = factory->LiveDefinitions(), items = factory->LiveMenuItems();
  {
    // Lives only in this inner block, so its destructor has run before the counts are compared.
    CKySmartDimUIContext context;
    std::vector<CKyString> commands;
    for (CKyUIMenuItem* item : context.m_lockItems) commands.push_back(item->GetDefinition()->GetCommand());
    for (CKyUIMenuItem* item : context.m_displayItems) commands.push_back(item->GetDefinition()->GetCommand());
    EXPECT_EQ((std::vector<CKyString>{CKyString("_LOCK"), CKyString("_UNLOCK"), CKyString("_RADIUS"),
                                      CKyString("_DIAMETER"), CKyString("_LINEAR"), CKyString("_ANGULAR"),
                                      CKyString("_ARCLENGTH")}),
              commands);
    EXPECT_EQ(&context, context.m_lockItems[0]->GetDefinition()->GetOwner());
    context.OnCommand(nullptr);  // ignored
  }
  EXPECT_EQ(definitions, factory->LiveDefinitions());
  EXPECT_EQ(items, factory->LiveMenuItems());
}

}  // namespace
