// kyshell run as a user runs it, with the module beside it: its command line, its exit status
// and the picture it writes.
#include <gtest/gtest.h>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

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

// The painter's font was wider than the text model that lays texts out (0.6 x height a character),
// so a multileader's text ran past its box; narrow letters fell short of it. The text is the
// drawing's right end, which the picture puts at its margin, 5% of its width from the edge.
TEST(KyShellProgram, APicturesTextFillsTheBoxTheTextModelGivesIt) {
  QTemporaryDir dir;
  for (const char* text : {"DEBURR ALL EDGES", "iiiiiiiiiiii"}) {
    const QString file = dir.filePath(QStringLiteral("text.png"));
    const Ran ran = kyshell({QStringLiteral("--png"), file, QStringLiteral("-")},
                            QByteArray("_MULTILEADER\n0,0\n2,1\n") + text + "\n");
    ASSERT_EQ(ran.status, 0) << ran.out.toStdString() << ran.err.toStdString();
    const QImage image(file);
    ASSERT_EQ(image.size(), QSize(800, 600)) << text;
    int right = -1;
    for (int x = 0; x < image.width(); ++x)
      for (int y = 0; y < image.height(); ++y)
        if (qGray(image.pixel(x, y)) < 128) right = std::max(right, x);
    EXPECT_LE(right, 761) << text;
    EXPECT_GE(right, 745) << text;
  }
  const Ran unwritable = kyshell({QStringLiteral("--png"), dir.filePath(QStringLiteral("missing/x.png")), QStringLiteral("-")},
                                 "POINT\n1,1\n");
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_TRUE(unwritable.err.contains(QStringLiteral("cannot write"))) << unwritable.err.toStdString();
}
