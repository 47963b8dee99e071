// SPDX-License-Identifier: MIT
// A write in place and what a killed one leaves: the undo file is whole
// before a byte of the target changes, and is put back only on evidence.
#include "platform/FilePatch.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <cstring>

#include "platform/Files.h"
#include "support/OrdinaryUser.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace patchtest {

struct HookReset {
  ~HookReset() { files::testing::setStepHook({}); }
};

// 96 bytes, each telling its place, so that a byte put anywhere else shows.
QByteArray oldBytes() {
  QByteArray b(96, Qt::Uninitialized);
  for (int i = 0; i < b.size(); ++i) b[i] = char(i + 1);
  return b;
}

const std::vector<files::Piece> kPieces{{40, QByteArray(16, 'N')}, {72, QByteArray(8, 'M')}};

QByteArray newBytes() {
  QByteArray b = oldBytes();
  for (const files::Piece& p : kPieces) b.replace(p.offset, p.bytes.size(), p.bytes);
  return b;
}

// The patch run in a child killed before the sync of the pieces it wrote
// (`syncs` 2) or before the first piece (`writes` 2): the target and the
// undo file as the kill left them.
void killedPatch(const QString& target, const QString& undo, int writes, int syncs) {
  test::writeFile(target, oldBytes());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int w = 0, s = 0;
    files::testing::setStepHook([&](files::testing::Step step) {
      if ((step == files::testing::Step::Write && ++w == writes) ||
          (step == files::testing::Step::Sync && ++s == syncs))
        ::raise(SIGKILL);
      return 0;
    });
    files::patchInPlace(target, undo, kPieces);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_TRUE(QFile::exists(undo));
}

}  // namespace patchtest

using patchtest::killedPatch;
using patchtest::kPieces;
using patchtest::newBytes;
using patchtest::oldBytes;

// Every step of the patch sees the target old until the undo file is whole
// under its name, and the undo file's old bytes are the target's.
TEST(FilePatch, TheUndoFileIsWholeBeforeAnyByteOfTheTargetChanges) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("pelto.dbf"));
  const QString undo = dir.filePath(QStringLiteral("pelto.dbf-undo"));
  test::writeFile(target, oldBytes());
  patchtest::HookReset reset;
  QStringList seen;
  bool inside = false;
  files::testing::setStepHook([&](files::testing::Step) {
    if (inside || test::readFile(target) == oldBytes()) return 0;
    // Changed: what a kill now leaves must be put back from the undo file.
    const QByteArray now = test::readFile(target);
    const QByteArray kept = test::readFile(undo);
    inside = true;
    const int rc = files::undoUnfinishedPatch(target, undo);
    inside = false;
    seen << QStringLiteral("%1 %2").arg(rc).arg(test::readFile(target) == oldBytes());
    test::writeFile(target, now);
    test::writeFile(undo, kept);
    return ECANCELED;
  });
  EXPECT_EQ(files::patchInPlace(target, undo, kPieces), ECANCELED);
  EXPECT_EQ(seen, QStringList({QStringLiteral("0 1")}));
  EXPECT_EQ(test::readFile(target), oldBytes());
  EXPECT_FALSE(QFile::exists(undo));
}

// A kill left the pieces written and the undo file; then the undo file is
// damaged or the target replaced. The target is afterwards wholly old or
// wholly new, never anything else, and the undo file is gone.
TEST(FilePatch, AnUndoFileIsPutBackOnlyOnEvidenceOfItsOwn) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("pelto.dbf"));
  const QString undo = dir.filePath(QStringLiteral("pelto.dbf-undo"));
  killedPatch(target, undo, 0, 2);
  ASSERT_EQ(test::readFile(target), newBytes());
  const QByteArray kept = test::readFile(undo);
  const auto check = [&](const std::string& what, const QByteArray& undoBytes,
                         const QByteArray& targetBytes, const QByteArray& expected) {
    SCOPED_TRACE(what);
    test::writeFile(target, targetBytes);
    test::writeFile(undo, undoBytes);
    EXPECT_EQ(files::undoUnfinishedPatch(target, undo), 0);
    const QByteArray is = test::readFile(target);
    if (expected.isEmpty())
      EXPECT_TRUE(is == oldBytes() || is == newBytes()) << is.toHex().toStdString();
    else
      EXPECT_EQ(is, expected);
    EXPECT_FALSE(QFile::exists(undo));
  };
  check("as the kill left it", kept, newBytes(), oldBytes());
  for (qsizetype at = 0; at < kept.size(); ++at)
    for (const char bit : {char(0x01)}) {
      QByteArray flipped = kept;
      flipped[at] = char(flipped[at] ^ bit);
      check("a bit flipped at byte " + std::to_string(at), flipped, newBytes(), {});
    }
  for (qsizetype size = 0; size < kept.size(); ++size)
    check("cut to " + std::to_string(size) + " bytes", kept.left(size), newBytes(), newBytes());
  // A file of the same size copied over the target in place (its inode
  // kept): its bytes are no patch's.
  QByteArray restored = oldBytes();
  for (qsizetype i = 0; i < restored.size(); i += 2) restored[i] = 'r';
  check("the target restored in place", kept, restored, restored);
  // A piece near the end of what offsets can name: its end would overflow.
  QByteArray far("RALVUNDO");
  const auto put = [&far](auto v) { far.append(reinterpret_cast<const char*>(&v), sizeof v); };
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
  put(quint64(st.st_dev));
  put(quint64(st.st_ino));
  put(qint64(96));
  put(quint32(1));
  put(qint64(LLONG_MAX - 4));
  put(quint32(8));
  far += QByteArray(8, 'x') + "RALVUNDO";
  check("an offset near 2^63", far, newBytes(), newBytes());
}

// A patch killed before its first piece leaves an undo file whose pieces
// hold the old bytes still: beside a target the user may not write it is
// dropped without opening the target for writing, and the target reads.
TEST(FilePatch, AStaleUndoBesideAReadOnlyTargetIsDroppedUnwritten) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("pelto.dbf"));
  const QString undo = dir.filePath(QStringLiteral("pelto.dbf-undo"));
  killedPatch(target, undo, 2, 0);
  ASSERT_EQ(test::readFile(target), oldBytes());
  ASSERT_TRUE(
      QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ExeOwner | QFile::ReadOther |
                                                    QFile::ExeOther));
  // The ordinary user may not remove the undo file either: it stays, unfollowed.
  EXPECT_EQ(test::runAsOrdinaryUser([&] { return files::undoUnfinishedPatch(target, undo); }), 0);
  EXPECT_EQ(test::readFile(target), oldBytes());
  EXPECT_EQ(files::undoUnfinishedPatch(target, undo), 0);
  EXPECT_FALSE(QFile::exists(undo));
}

// A file with two names is not patched: the change would reach the other
// name, another file to its user.
TEST(FilePatch, AFileWithTwoNamesIsLeftForAWholeWrite) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("pelto.dbf"));
  const QString other = dir.filePath(QStringLiteral("kopio.dbf"));
  const QString undo = dir.filePath(QStringLiteral("pelto.dbf-undo"));
  test::writeFile(target, oldBytes());
  ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(other).constData()), 0);
  EXPECT_EQ(files::patchInPlace(target, undo, kPieces), EMLINK);
  EXPECT_EQ(test::readFile(other), oldBytes());
  EXPECT_FALSE(QFile::exists(undo));
}
