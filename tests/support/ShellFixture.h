#pragma once
// A drawing with kyshell's host commands on the command stack, and scripts run through the command
// line as kyshell runs them.
#include "HostFixture.h"
#include "KyCommandLine.h"
#include "KyShellCommand.h"
#include "RxDictionary.h"
#include <initializer_list>

class ShellFixture : public HostFixture {
protected:
  void SetUp() override {
    HostFixture::SetUp();
    m_stack = OdEdCommandStack::createObject();
    odrxSysRegistry()->putAt(ODED_REGISTERED_COMMANDS, m_stack.get());
    for (const auto& cmd : kyShellCommands()) {
      m_stack->addCommand(cmd.get());
      m_commands.push_back(cmd);
    }
  }
  void TearDown() override {
    odrxSysRegistry()->remove(ODED_REGISTERED_COMMANDS);
    m_commands.clear();
    HostFixture::TearDown();
  }
  void Run(const QStringList& lines) {
    Script(lines);
    CKyCommandLine line(document(), &KyConsole());
    line.Run();
  }

private:
  OdEdCommandStackPtr m_stack;
  std::vector<OdSmartPtr<CKyShellCommand>> m_commands;
};
