#pragma once
// The host's command base: an editor command whose execute runs Execute with the host's context and
// keeps its result code. Flags set with AddFlags / SetFlags are handed to the host unchanged.
#include "CKyString.h"
#include "KyHostExport.h"
#include "Ed/EdCommand.h"

class CKyCommandContext;

class KYHOST_EXPORT CKyCommand : public OdEdCommand {
  ODRX_DECLARE_MEMBERS(CKyCommand);

  // The host's default command group.
  static const OdChar* const kDefaultGroup;

  CKyCommand();
  ~CKyCommand() override;

  const OdString groupName() const override;
  const OdString globalName() const override = 0;
  const OdString localName() const override { return globalName(); }
  // Runs Execute with the context, which must be the host's; the result goes to the context.
  void execute(OdEdCommandContext* context) override;
  OdInt32 flags() const override { return m_flags; }

  virtual int Execute(CKyCommandContext* context) = 0;
  // Shows the command's help topic (printed on the command line headless).
  virtual void Help(CKyCommandContext* context = nullptr);
  virtual int GetHelpId() const { return 0; }

  // Flags the module's commands add, whose meaning is the host's: the dimension commands (creation
  // and edit), the commands the host may start from hot grips, and those grips start.
  static constexpr OdInt32 kCreationCommandFlags = 0x2000;
  static constexpr OdInt32 kGripCommandFlag = 0x4000;
  static constexpr OdInt32 kGripStartedFlag = 0x800000;

  void AddFlags(OdInt32 flags) { m_flags |= flags; }
  void SetFlags(OdInt32 flags) { m_flags = flags; }

private:
  OdInt32 m_flags = 0;
};
