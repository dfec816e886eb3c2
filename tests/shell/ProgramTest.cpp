// kyshell run as a user runs it, with the module beside it: its command line, its exit status,
// the picture it writes and its dialogue at a terminal.
#include <gtest/gtest.h>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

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
    // The note editor is a dialog: the offscreen platform's warning about its size is left out.
    EXPECT_TRUE(ran.err.isEmpty()) << ran.err.toStdString();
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

namespace {

// kyshell with a pseudo-terminal for its standard input and output.
class Terminal {
public:
  Terminal() {
    m_child = ::forkpty(&m_master, nullptr, nullptr, nullptr);
    if (m_child == 0) {
      ::execl(KYSHELL_PROGRAM, KYSHELL_PROGRAM, static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~Terminal() {
    if (m_child > 0 && !m_ended) {
      ::kill(m_child, SIGKILL);
      ::waitpid(m_child, nullptr, 0);
    }
    if (m_master >= 0) ::close(m_master);
  }
  bool started() const { return m_child > 0; }
  // Reads until what came since the last keys typed ends with the text (carriage returns left
  // out); false after 30 s.
  bool WaitFor(const std::string& end) {
    while (m_screen.size() < m_typedAt + end.size() ||
           m_screen.compare(m_screen.size() - end.size(), end.size(), end) != 0) {
      pollfd fd{m_master, POLLIN, 0};
      if (::poll(&fd, 1, 30000) <= 0) return false;
      char buffer[512];
      const ssize_t n = ::read(m_master, buffer, sizeof(buffer));
      if (n <= 0) return false;
      for (ssize_t i = 0; i < n; ++i)
        if (buffer[i] != '\r') m_screen += buffer[i];
    }
    return true;
  }
  void Type(const std::string& keys) {
    m_typedAt = m_screen.size() + 1;
    ASSERT_EQ(::write(m_master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  int Status() {
    int status = 0;
    ::waitpid(m_child, &status, 0);
    m_ended = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // What the terminal still shows once the program has ended.
  void Drain() {
    for (;;) {
      pollfd fd{m_master, POLLIN, 0};
      if (::poll(&fd, 1, 5000) <= 0) return;
      char buffer[512];
      const ssize_t n = ::read(m_master, buffer, sizeof(buffer));
      if (n <= 0) return;
      for (ssize_t i = 0; i < n; ++i)
        if (buffer[i] != '\r') m_screen += buffer[i];
    }
  }
  const std::string& Screen() const { return m_screen; }

private:
  int m_master = -1;
  pid_t m_child = -1;
  bool m_ended = false;
  std::string m_screen;
  size_t m_typedAt = 0;
};

}  // namespace

// At a terminal kyshell read the whole input before it ran a command, so it showed nothing until
// the input ended. Each prompt now stands before its answer is typed; the terminal's echo of the
// answer is the transcript's line, not printed a second time. Ctrl+C cancels the prompt, as
// Escape does, and Ctrl+D ends the input.
TEST(KyShellProgram, AtATerminalEachPromptIsShownBeforeItsAnswerIsRead) {
  Terminal terminal;
  ASSERT_TRUE(terminal.started());
  struct Step {
    const char* shown;
    const char* typed;
  } steps[] = {
      {"Command: ", "CIRCLE\n"},
      {"Specify center point: ", "\x03"},
      {"Command: ", "LINE 0,0\n"},
      {"Specify next point [Undo]: ", "~5,5\n"},
      {"Specify next point [Undo]: ", "10,0\n"},
      {"Specify next point [Undo]: ", "\n"},
      {"Command: ", "\x04"},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(terminal.WaitFor(step.shown)) << terminal.Screen();
    terminal.Type(step.typed);
  }
  EXPECT_EQ(terminal.Status(), 0) << terminal.Screen();
  terminal.Drain();
  EXPECT_EQ(terminal.Screen(),
            "Command: CIRCLE\n"
            "Specify center point: ^C\n"
            "Command: LINE 0,0\n"
            "Specify first point: 0,0\n"
            "Specify next point [Undo]: ~5,5\n"
            "Specify next point [Undo]: 10,0\n"
            "Specify next point [Undo]: \n"
            "Command: \n");
}
