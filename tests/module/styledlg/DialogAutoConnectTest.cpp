// The style dialogs built offscreen: Qt's connection by name finds a control for every slot named
// after one, so building a dialog warns of no slot without its signal, and the buttons of the host's
// button box still reach their slots once per click.
#include "StyleDlgFixture.h"
#include "KyDlgDimStyleManager.h"
#include "KyDlgDimStyleManagerCompare.h"
#include "KyDlgDimStyleModify.h"
#include "KyDlgDimStyleNew.h"
#include <QDialogButtonBox>
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>

namespace {

// Global because Qt's message handler is a plain function pointer and has no object to store the
// texts in.
QStringList g_messages;

// Keeps the text alone and does not pass it on to the earlier handler, so messages are not printed
// while this one is installed.
void collect(QtMsgType, const QMessageLogContext&, const QString& text) { g_messages << text; }

// Qt's messages while it lives.
class MessageCatcher {
public:
  // The list is emptied before the handler goes in, so the messages of an earlier dialog are not
  // counted against the next one.
  MessageCatcher() {
    g_messages.clear();
    m_previous = qInstallMessageHandler(collect);
  }
  // Puts back the handler found at construction. Catchers therefore have to end in the reverse
  // order of their creation, which block scope ensures.
  ~MessageCatcher() { qInstallMessageHandler(m_previous); }
  // Keeps the messages that contain "connectSlotsByName", the function Qt names in its warning
  // about a slot without a matching signal. The result is empty when there are none, and otherwise
  // the texts show in the failure.
  std::string autoConnectWarnings() const {
    return g_messages.filter(QStringLiteral("connectSlotsByName")).join('\n').toStdString();
  }

private:
  QtMessageHandler m_previous;
};

}  // namespace

class DialogAutoConnectTest : public StyleDlgFixture {};

TEST_F(DialogAutoConnectTest, EverySlotNamedAfterAControlFindsIt_ButtonsStillReachTheirSlots) {
  const OdDbObjectId standard = styleNamed("Standard");
  const std::vector<CKyDimStyleRecordInformation*> styles = {info("Standard", standard)};
  struct Case {
    const char* name;
    // A function and not a finished dialog, because the warnings appear during construction and
    // the catcher must already be in place by then.
    std::function<QDialog*()> build;
    QDialogButtonBox::StandardButton button;
    // The expected result belongs to the dialog and not to the button: Close rejects the manager
    // but accepts the compare dialog.
    int result;
  };
  const Case cases[] = {
      {"manager",
       [&] { return new CKyDlgDimStyleManager(OdSmartPtr<CKyDatabase>(db()), document()->GetUserIO(), 0, nullptr); },
       QDialogButtonBox::Close, QDialog::Rejected},
      {"new style",
       [&] { return new CKyDlgDimStyleNew(OdSmartPtr<OdDbDatabase>(db()), document()->GetUserIO(), styles, nullptr); },
       QDialogButtonBox::Cancel, QDialog::Rejected},
      {"style editor, OK",
       [&] {
         return new CKyDlgDimStyleModify(OdSmartPtr<CKyDatabase>(db()), document()->GetUserIO(), standard,
                                         CKyDimDlgDimStyleShared::kAll, {}, 0, nullptr);
       },
       QDialogButtonBox::Ok, QDialog::Accepted},
      {"style editor, Cancel",
       [&] {
         return new CKyDlgDimStyleModify(OdSmartPtr<CKyDatabase>(db()), document()->GetUserIO(), standard,
                                         CKyDimDlgDimStyleShared::kAll, {}, 0, nullptr);
       },
       QDialogButtonBox::Cancel, QDialog::Rejected},
      {"compare",
       [&] {
         return new CKyDlgDimStyleManagerCompare(OdSmartPtr<CKyDatabase>(db()), styles, "Standard", "Standard",
                                                 nullptr);
       },
       QDialogButtonBox::Close, QDialog::Accepted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared outside the catcher's block, so the dialog lives on for the click after Qt's own
    // handler is back.
    std::unique_ptr<QDialog> dialog;
    {
      MessageCatcher catcher;
      dialog.reset(c.build());
      EXPECT_EQ(catcher.autoConnectWarnings(), "");
    }
    int finished = 0;
    QObject::connect(dialog.get(), &QDialog::finished, [&finished](int) { ++finished; });
    // A new QDialog already has the result 0, which is Rejected. With -1 in its place, a button
    // that does nothing cannot pass for a Cancel or Close that worked.
    dialog->setResult(-1);
    QPushButton* button = dialog->findChild<QDialogButtonBox*>("buttonBox")->button(c.button);
    // button() gives null when the box lacks that standard button, and the click below needs one.
    ASSERT_NE(button, nullptr);
    // click() runs the connected slots before it returns, so the result and the count can be read
    // without an event loop.
    button->click();
    EXPECT_EQ(dialog->result(), c.result);
    // A slot connected both by name and by hand could finish the dialog twice, and the result
    // alone would not show that.
    EXPECT_EQ(finished, 1);
  }
}
