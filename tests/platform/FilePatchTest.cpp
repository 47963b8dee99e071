// SPDX-License-Identifier: MIT
// A write in place and what a killed one leaves: the undo file is whole
// before a byte of the target changes, and is put back only on evidence.
#include "platform/FilePatch.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <climits>
#include <cstring>

#include "platform/DiskSteps.h"
#include "support/FileSizeLimit.h"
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
// Room for kPieces' undo file, and for no more than two pieces of 16 bytes.
const qint64 kLimit = files::undoLength(2, 16);

QByteArray newBytes() {
  QByteArray b = oldBytes();
  for (const files::Piece& p : kPieces) b.replace(p.offset, p.bytes.size(), p.bytes);
  return b;
}

// The patch run in a child killed before the sync of the pieces it wrote
// (`syncs` 2) or before the first piece (`writes` 2): the target and the
// undo file as the kill left them. Over the target as it is.
void killedPatchOf(const QString& target, const QString& undo, int writes, int syncs,
                   const std::vector<files::Piece>& pieces) {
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
    files::patchInPlace(target, undo, pieces, kLimit);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_TRUE(QFile::exists(undo));
}

// The same over the old bytes.
void killedPatch(const QString& target, const QString& undo, int writes, int syncs) {
  test::writeFile(target, oldBytes());
  killedPatchOf(target, undo, writes, syncs, kPieces);
}

}  // namespace patchtest

using patchtest::killedPatch;
using patchtest::kLimit;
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
    const int rc = files::undoUnfinishedPatch(target, undo, kLimit);
    inside = false;
    seen << QStringLiteral("%1 %2").arg(rc).arg(test::readFile(target) == oldBytes());
    test::writeFile(target, now);
    test::writeFile(undo, kept);
    return ECANCELED;
  });
  EXPECT_EQ(files::patchInPlace(target, undo, kPieces, kLimit), ECANCELED);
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
    EXPECT_EQ(files::undoUnfinishedPatch(target, undo, kLimit), 0);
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
  // Another program grew or cut the target: its pieces' bytes are no proof.
  check("the target grown", kept, newBytes() + "grown", newBytes() + "grown");
  check("the target cut", kept, newBytes().left(80), newBytes().left(80));
  // A whole undo file of ours, its digest made anew, but for its first
  // piece's offset (after the mark, the size and the count) near the end of
  // what offsets can name: the piece's end would overflow.
  QByteArray far = kept.chopped(32);
  const qint64 farOffset = LLONG_MAX - 4;
  far.replace(20, sizeof farOffset, reinterpret_cast<const char*>(&farOffset), sizeof farOffset);
  far += QCryptographicHash::hash(far, QCryptographicHash::Sha256);
  check("an offset near 2^63", far, newBytes(), newBytes());
}

// The previous version's undo file, left by a kill before an upgrade: each
// piece's old bytes and the digest of its new ones. Put back when every
// piece is wholly old or wholly new; else it is no evidence.
TEST(FilePatch, ThePreviousVersionsUndoFileIsStillPutBack) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("pelto.dbf"));
  const QString undo = dir.filePath(QStringLiteral("pelto.dbf-undo"));
  QByteArray before("RALVUND2");
  const auto put = [&before](auto v) {
    before.append(reinterpret_cast<const char*>(&v), sizeof v);
  };
  put(qint64(oldBytes().size()));
  put(quint32(kPieces.size()));
  for (const files::Piece& p : kPieces) {
    put(p.offset);
    put(quint32(p.bytes.size()));
    before += oldBytes().mid(p.offset, p.bytes.size());
    before += QCryptographicHash::hash(p.bytes, QCryptographicHash::Sha256);
  }
  before += QCryptographicHash::hash(before, QCryptographicHash::Sha256);
  QByteArray firstOnly = oldBytes();
  firstOnly.replace(kPieces[0].offset, kPieces[0].bytes.size(), kPieces[0].bytes);
  QByteArray foreign = newBytes();
  foreign[kPieces[1].offset] = 'x';
  const struct {
    const char* what;
    QByteArray target, expected;
  } rows[] = {
      {"both pieces written", newBytes(), oldBytes()},
      {"the first piece written", firstOnly, oldBytes()},
      {"none written", oldBytes(), oldBytes()},
      {"a piece neither old nor new", foreign, foreign},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    test::writeFile(target, r.target);
    test::writeFile(undo, before);
    // Its pieces' digests are longer than these small pieces' new bytes.
    EXPECT_EQ(files::undoUnfinishedPatch(target, undo, files::undoLength(2, 32)), 0);
    EXPECT_EQ(test::readFile(target), r.expected);
    EXPECT_FALSE(QFile::exists(undo));
  }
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
  EXPECT_EQ(
      test::runAsOrdinaryUser([&] { return files::undoUnfinishedPatch(target, undo, kLimit); }), 0);
  EXPECT_EQ(test::readFile(target), oldBytes());
  EXPECT_EQ(files::undoUnfinishedPatch(target, undo, kLimit), 0);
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
  EXPECT_EQ(files::patchInPlace(target, undo, kPieces, kLimit), EMLINK);
  EXPECT_EQ(test::readFile(other), oldBytes());
  EXPECT_FALSE(QFile::exists(undo));
}

// A kill between two pages of a piece's write, or a power cut after some of
// its pages reached the disk, leaves the piece part new and part old: torn
// at every byte of the first piece, from its head or its tail, the second
// piece written or not, the old bytes are put back whole.
TEST(FilePatch, APieceTornAtAnyByteIsPutBackWhole) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("pelto.dbf"));
  const QString undo = dir.filePath(QStringLiteral("pelto.dbf-undo"));
  killedPatch(target, undo, 0, 2);
  const QByteArray kept = test::readFile(undo);
  const files::Piece &first = kPieces[0], &second = kPieces[1];
  for (qsizetype torn = 0; torn <= first.bytes.size(); ++torn)
    for (const bool fromHead : {true, false})
      for (const bool secondWritten : {false, true}) {
        SCOPED_TRACE(std::to_string(torn) +
                     (fromHead ? " new bytes at the head" : " new bytes at the tail") +
                     (secondWritten ? ", the second piece written" : ""));
        QByteArray on = oldBytes();
        const qint64 at = fromHead ? first.offset : first.offset + first.bytes.size() - torn;
        on.replace(at, torn, first.bytes.left(torn));
        if (secondWritten) on.replace(second.offset, second.bytes.size(), second.bytes);
        test::writeFile(target, on);
        test::writeFile(undo, kept);
        EXPECT_EQ(files::undoUnfinishedPatch(target, undo, kLimit), 0);
        EXPECT_EQ(test::readFile(target), oldBytes());
        EXPECT_FALSE(QFile::exists(undo));
      }
}

// A patch over one a kill left unfinished settles that first: its undo file
// is not written over, and the bytes the killed patch wrote are never taken
// for old ones, whether this patch ends or is killed too.
TEST(FilePatch, APatchSettlesTheUnfinishedOneBeforeIt) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("pelto.dbf"));
  const QString undo = dir.filePath(QStringLiteral("pelto.dbf-undo"));
  // One piece where the killed patch wrote, one elsewhere.
  const std::vector<files::Piece> next{{44, QByteArray(4, 'S')}, {8, QByteArray(4, 'T')}};
  QByteArray nextBytes = oldBytes();
  for (const files::Piece& p : next) nextBytes.replace(p.offset, p.bytes.size(), p.bytes);
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed too" : "ended");
    killedPatch(target, undo, 0, 2);
    if (killed) {
      patchtest::killedPatchOf(target, undo, 0, 2, next);
      EXPECT_EQ(files::undoUnfinishedPatch(target, undo, kLimit), 0);
      EXPECT_EQ(test::readFile(target), oldBytes());
    } else {
      EXPECT_EQ(files::patchInPlace(target, undo, next, kLimit), 0);
      EXPECT_EQ(test::readFile(target), nextBytes);
    }
    EXPECT_FALSE(QFile::exists(undo));
  }
}

// The undo file is the patch's own: a link another program puts at its name
// once the unfinished patch before is settled (its undo file removed) is
// replaced, and the file it points to keeps its bytes.
TEST(FilePatch, AnUndoFileIsWrittenAtItsOwnNameNeverThroughALink) {
  QTemporaryDir dir, ulkona;
  const QString target = dir.filePath(QStringLiteral("pelto.dbf"));
  const QString undo = dir.filePath(QStringLiteral("pelto.dbf-undo"));
  const QString muistio = ulkona.filePath(QStringLiteral("muistio.txt"));
  test::writeFile(muistio, "oma teksti");
  killedPatch(target, undo, 0, 2);
  patchtest::HookReset reset;
  bool planted = false;
  files::testing::setStepHook([&](files::testing::Step s) {
    // The first folder sync is the settle's, after its undo file is gone.
    if (s == files::testing::Step::FolderSync && !planted) planted = QFile::link(muistio, undo);
    return 0;
  });
  EXPECT_EQ(files::patchInPlace(target, undo, kPieces, kLimit), 0);
  ASSERT_TRUE(planted);
  EXPECT_EQ(test::readFile(target), newBytes());
  EXPECT_EQ(test::readFile(muistio), "oma teksti");
  EXPECT_FALSE(QFileInfo(undo).exists() || QFileInfo(undo).isSymLink());
}

// No undo file is longer than its limit: pieces whose undo file would be
// are refused before a byte is written, and a longer undo file beside the
// target is no patch's, dropped unread with the target as it is.
TEST(FilePatch, AnUndoFileIsNoLongerThanItsLimit) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("pelto.dbf"));
  const QString undo = dir.filePath(QStringLiteral("pelto.dbf-undo"));
  test::writeFile(target, oldBytes());
  const std::vector<files::Piece> three{
      {0, QByteArray(16, 'A')}, {32, QByteArray(16, 'B')}, {64, QByteArray(16, 'C')}};
  EXPECT_EQ(files::patchInPlace(target, undo, three, kLimit), E2BIG);
  EXPECT_EQ(test::readFile(target), oldBytes());
  EXPECT_FALSE(QFile::exists(undo));

  killedPatch(target, undo, 0, 2);
  EXPECT_EQ(files::undoUnfinishedPatch(target, undo, files::undoLength(1, 16)), 0);
  EXPECT_EQ(test::readFile(target), newBytes());
  EXPECT_FALSE(QFile::exists(undo));
}

// An undo file of exactly its limit is a patch's: the patch writes it, and
// what a kill left of it is put back.
TEST(FilePatch, AnUndoFileOfExactlyItsLimitIsAPatchs) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("pelto.dbf"));
  const QString undo = dir.filePath(QStringLiteral("pelto.dbf-undo"));
  killedPatch(target, undo, 0, 2);
  const qint64 exact = QFileInfo(undo).size();
  EXPECT_EQ(files::undoUnfinishedPatch(target, undo, exact), 0);
  EXPECT_EQ(test::readFile(target), oldBytes());
  EXPECT_FALSE(QFile::exists(undo));
  EXPECT_EQ(files::patchInPlace(target, undo, kPieces, exact), 0);
  EXPECT_EQ(test::readFile(target), newBytes());
}

// A patch whose settling of an unfinished one fails goes no further: that
// one's undo file stays whole for the next try, never written over by this
// patch's, and no byte of this patch is written.
TEST(FilePatch, APatchStopsWhereTheUnfinishedOneCannotBeSettled) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("pelto.dbf"));
  const QString undo = dir.filePath(QStringLiteral("pelto.dbf-undo"));
  const QByteArray old(4096, 'o');
  test::writeFile(target, old);
  // Killed with its piece written far into the file, where the put-back
  // below cannot write: files may not grow past 1024 bytes there.
  patchtest::killedPatchOf(target, undo, 0, 2, {{4000, QByteArray(16, 'F')}});
  const QByteArray killed = test::readFile(target), left = test::readFile(undo);
  const int rc = test::runWithFileSizeLimit(1024, [&] {
    return files::patchInPlace(target, undo, {{8, QByteArray(4, 'T')}}, kLimit);
  });
  EXPECT_EQ(rc, EFBIG);
  EXPECT_EQ(test::readFile(target), killed);
  EXPECT_EQ(test::readFile(undo), left);
  EXPECT_EQ(files::undoUnfinishedPatch(target, undo, kLimit), 0);
  EXPECT_EQ(test::readFile(target), old);
}
