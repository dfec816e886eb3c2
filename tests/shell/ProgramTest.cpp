// kyshell run as a user runs it, with the module beside it: its command line and its exit status.
#include <gtest/gtest.h>
#include <QProcess>

namespace {

struct Ran {
  int status = -1;
  QString out, err;
};

Ran kyshell(const QStringList& arguments, const QByteArray& input = QByteArray()) {
  QProcess process;
  process.start(QStringLiteral(KYSHELL_PROGRAM), arguments);
  EXPECT_TRUE(process.waitForStarted());
  process.write(input);
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(60000));
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

// "-h" was read as a script's name and "--help" refused; the usage named no --png.
TEST(KyShellProgram, HelpPrintsTheUsageNamingEveryOptionAndABadCommandLineGetsItWithStatus2) {
  for (const char* help : {"-h", "--help"}) {
    const Ran ran = kyshell({QString::fromLatin1(help)});
    EXPECT_EQ(ran.status, 0) << help;
    EXPECT_TRUE(ran.out.startsWith(QStringLiteral("usage: kyshell "))) << ran.out.toStdString();
    for (const char* option : {"--json", "--changes", "--png FILE", "--undo-check", "-h, --help", "SCRIPT | -"})
      EXPECT_TRUE(ran.out.contains(QString::fromLatin1(option))) << option;
    EXPECT_TRUE(ran.err.isEmpty()) << ran.err.toStdString();
  }
  for (const QStringList& bad : {QStringList{"--bogus"}, QStringList{"-x"}, QStringList{"--png"},
                                 QStringList{"a.kys", "b.kys"}}) {
    const Ran ran = kyshell(bad);
    EXPECT_EQ(ran.status, 2) << bad.join(' ').toStdString();
    EXPECT_TRUE(ran.err.startsWith(QStringLiteral("usage: kyshell "))) << ran.err.toStdString();
    EXPECT_TRUE(ran.out.isEmpty()) << ran.out.toStdString();
  }
}

// The smart command ends by Enter (-5005 with no keyword), as do the other commands that repeat
// until Enter: that is their normal end, and it used to make the exit status 1.
TEST(KyShellProgram, TheExitStatusSaysWhetherTheLastCommandEndedNormally) {
  const QByteArray line = "LINE\n0,0\n10,0\n\n";
  struct Case {
    const char* what;
    QByteArray script;
    int status;
  } cases[] = {
      {"nothing run", "", 0},
      {"a value", line, 0},
      {"Enter ends the smart command", line + "_SMARTDIMENSION\nend 0,0\nend 10,0\n5,3\n\n", 0},
      {"Enter ends the second line pick", line + "_ANGLEDIMENSION\n5,0\n\n", 0},
      {"a keyword ends it", line + "_LINEARDIMENSION\n0,0\nEntity\n", 1},
      {"cancelled", line + "_LINEARDIMENSION\n^C\n", 1},
      {"failed", line + "_LINEARDIMENSION\n!error\n", 1},
      {"unknown", line + "FROB\n", 1},
      {"a failure before the last command", "FROB\n" + line, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(kyshell({QStringLiteral("-")}, c.script).status, c.status) << c.what;
}
