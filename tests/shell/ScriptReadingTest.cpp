// How a script's bytes become lines: the same from a file and from a pipe, always UTF-8.
#include "KyScript.h"
#include "KyScriptFile.h"
#include <gtest/gtest.h>
#include <QTemporaryFile>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// The lines read, or when the script is refused "refused: " and why.
QStringList viaFile(const std::string& bytes) {
  QTemporaryFile file;
  EXPECT_TRUE(file.open());
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  file.close();
  QStringList lines;
  QString why;
  if (!kyReadScript(file.fileName(), lines, why)) return {QStringLiteral("refused: ") + why.replace(file.fileName(), QStringLiteral("FILE"))};
  return lines;
}

QStringList viaPipe(const std::string& bytes) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  EXPECT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fds[1]);
  std::FILE* in = ::fdopen(fds[0], "r");
  QStringList lines;
  QString why;
  const bool read = kyReadScript(in, lines, why);
  std::fclose(in);
  if (!read) return {QStringLiteral("refused: ") + why.replace(QStringLiteral("standard input"), QStringLiteral("FILE"))};
  return lines;
}

}  // namespace

// A pipe used to add an Enter at the end that a file did not: "printf '' | kyshell" ran "Command:".
TEST(ScriptReading, APipeAndAFileGiveTheSameLines) {
  struct Case {
    std::string bytes;
    QStringList lines;
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"LINE\n0,0\n10,0", {"LINE", "0,0", "10,0"}},
      {"LINE\n0,0\n10,0\n", {"LINE", "0,0", "10,0"}},
      {"LINE\r\n0,0\r\n\r\n", {"LINE", "0,0", ""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(viaPipe(c.bytes), c.lines) << c.bytes;
    EXPECT_EQ(viaFile(c.bytes), c.lines) << c.bytes;
  }
}

// Bytes FF FE or FE FF at the start used to switch the reading to UTF-16.
TEST(ScriptReading, ByteOrderMarksDoNotChangeTheEncoding) {
  const std::string utf16le("\xFF\xFE" "LINE\n", 7), utf16be("\xFE\xFF" "LINE\n", 7);
  for (const std::string& bytes : {utf16le, utf16be}) {
    const QStringList lines = viaFile(bytes);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("LINE"))) << lines[0].toStdString();
    EXPECT_EQ(viaPipe(bytes), lines);
  }
  // A UTF-8 byte-order mark is no part of the first line; other UTF-8 text stays as it is.
  EXPECT_EQ(viaFile("\xEF\xBB\xBFLINE\n"), QStringList{"LINE"});
  EXPECT_EQ(viaFile("TEXT \xC3\xA9t\xC3\xA9\n"), QStringList{QString::fromUtf8("TEXT \xC3\xA9t\xC3\xA9")});
}

TEST(ScriptReading, AMissingFileIsNoScript) {
  QStringList lines;
  QString why;
  EXPECT_FALSE(kyReadScript(QStringLiteral("/nonexistent/script.kys"), lines, why));
  EXPECT_EQ(why.toStdString(), "cannot read /nonexistent/script.kys");
}

// A NUL byte ended the script there, silently, with the lines before it run: a script that holds
// one (a UTF-16 file, a binary one) is refused whole, saying where; the host reads every byte.
TEST(ScriptReading, AScriptWithANulByteIsRefusedSayingWhere) {
  using namespace std::string_literals;
  const std::string nul = "LINE\n0,0\0\n10,0\n"s, utf16 = "L\0I\0N\0E\0\n\0"s;
  const QStringList second{QStringLiteral("refused: FILE: line 2 holds a NUL byte; a script is text, so none of it was run.")};
  const QStringList first{QStringLiteral("refused: FILE: line 1 holds a NUL byte; a script is text, so none of it was run.")};
  EXPECT_EQ(viaFile(nul), second);
  EXPECT_EQ(viaPipe(nul), second);
  EXPECT_EQ(viaFile(utf16), first);
  const QStringList whole = KyScript::splitScript(QByteArray(nul.data(), static_cast<int>(nul.size())));
  EXPECT_EQ(whole, (QStringList{QStringLiteral("LINE"), QString::fromUtf8("0,0\0", 4), QStringLiteral("10,0")}));
}

TEST(KyScript, InstrumentsAndModifiedPointsAreTheirOwnKinds) {
  using KyScript::Instrument;
  using KyScript::LineKind;
  struct Case {
    const char* line;
    LineKind kind;
    Instrument instrument;
    bool modifier;
    const char* argument;
  } cases[] = {
      {"!error", LineKind::kInstrument, Instrument::kError, false, ""},
      {"  !NONE ", LineKind::kInstrument, Instrument::kNothing, false, ""},
      {"!menu", LineKind::kInstrument, Instrument::kMenu, false, ""},
      {"!cmdactive 5", LineKind::kInstrument, Instrument::kCmdActive, false, "5"},
      {"!frob", LineKind::kInstrument, Instrument::kUnknown, false, ""},
      {"+12,3", LineKind::kPoint, Instrument::kNone, true, ""},
      {"+~12,3", LineKind::kCursor, Instrument::kNone, true, ""},
      {"+@1,1", LineKind::kPoint, Instrument::kNone, true, ""},
      {"12,3", LineKind::kPoint, Instrument::kNone, false, ""},
      {"+5", LineKind::kText, Instrument::kNone, false, ""},
      {"+", LineKind::kText, Instrument::kNone, false, ""},
      {"++1,1", LineKind::kText, Instrument::kNone, false, ""},
  };
  for (const Case& c : cases) {
    const KyScript::Line l = KyScript::classify(QString::fromUtf8(c.line));
    EXPECT_EQ(l.kind, c.kind) << c.line;
    EXPECT_EQ(l.instrument, c.instrument) << c.line;
    EXPECT_EQ(l.modifier, c.modifier) << c.line;
    EXPECT_EQ(l.argument.toStdString(), c.argument) << c.line;
  }
  const KyScript::Line p = KyScript::classify(QStringLiteral("+12,3"));
  EXPECT_DOUBLE_EQ(p.point.x, 12.0);
  EXPECT_DOUBLE_EQ(p.point.y, 3.0);
}
