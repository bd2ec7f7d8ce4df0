/*
 * Drives WriteFileRobustly through injected failures and checks what a reader would then find on
 * disk. FaultyFiles numbers the calls it counts from 0 and asks errorAt about each; a run without
 * faults gives the count, and the tests then fail, or kill the process at, one number after
 * another. FullDisk narrows this to a disk that fills up during the write in place. TornSaveTest
 * puts a file torn in that way before the save manager and checks what the player is told.
 */
#include "root/save/robust_write.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "root/save/file_operations.h"
#include "root/save/save_fixture.h"
#include "root/save/save_text.h"
#include "root/save/stream_form.h"

namespace {

// Lengths and letters differ, so a cut or mixed file equals neither text. At 1024 bytes a call,
// the new one takes three writes: 1024, 1024 and 452.
const std::string kOld(3000, 'o');
const std::string kNew(2500, 'n');
// Not an error number: the write answers that it took nothing, as some do on a full disk.
constexpr int kTakesNothing = -1;

// Writes a kilobyte at a time, and asks before every call whether it should fail.
class FaultyFiles : public FileOperations {
public:
    int Create(const std::string& path) override { return Fails() ? -1 : FileOperations::Create(path); }
    long Write(int file, std::string_view bytes) override {
        // Fails has just put errorAt's answer in errno, so the marker can be told from a real
        // error here: it becomes a count of 0, anything else a -1.
        if (Fails()) return errno == kTakesNothing ? 0 : -1;
        return FileOperations::Write(file, bytes.substr(0, 1024));
    }
    int Flush(int) override { return Fails() ? -1 : 0; }
    // The real close comes first, so an injected failure leaves no descriptor open.
    int Close(int file) override { return FileOperations::Close(file) != 0 || Fails() ? -1 : 0; }
    int Rename(const std::string& from, const std::string& to) override {
        // EXDEV is the answer for a rename across file systems. The short circuit below then skips
        // Fails, so such a rename is not counted and errno stays as set here.
        if (!canRename) errno = EXDEV;
        return !canRename || Fails() ? -1 : FileOperations::Rename(from, to);
    }
    int Delete(const std::string& path) override { return Fails() ? -1 : FileOperations::Delete(path); }
    int FlushFolder(const std::string&) override { return Fails() ? -1 : 0; }

    std::function<int(int call)> errorAt = [](int) { return 0; };
    bool canRename = true;
    int calls = 0;

private:
    // Uses up one number whether or not the call fails, and overwrites errno, with 0 when the call
    // may go on.
    bool Fails() { return (errno = errorAt(calls++)) != 0; }
};

// Emptying and deleting files still works on a full disk, which fills up at the given call.
struct FullDisk : FaultyFiles {
    explicit FullDisk(int fullFrom) {
        canRename = false;
        errorAt = [=](int call) { return call >= fullFrom ? ENOSPC : 0; };
    }
    // Counted by hand, since both overrides bypass Fails; the numbering then agrees with the
    // FaultyFiles run in which LastDirectWrite found its number.
    int Create(const std::string& file) override { return ++calls, FileOperations::Create(file); }
    int Delete(const std::string& file) override { return ++calls, FileOperations::Delete(file); }
};

// The calls of a save that cannot rename, down to the last write of the file in place; five calls end it.
int LastDirectWrite(const std::string& folder, std::string_view contents) {
    FaultyFiles files;
    files.canRename = false;
    WriteFileRobustly(folder + "/counted/tvk.su", contents, folder, files);
    // Numbers start at 0, so the last five of 20 calls would be 15 to 19, and 15 is the write
    // itself. The count holds only for contents of the same length, which decides the number of
    // writes.
    return files.calls - 5;
}

class RobustWriteTest : public testing::Test {
protected:
    // The loops reuse one folder, so each run first puts the old save back and drops a temporary
    // file left by the run before.
    bool WriteOverOld(FaultyFiles& files) {
        folder.Write("tvk.su", kOld);
        std::filesystem::remove(path + ".tmp");
        return WriteFileRobustly(path, kNew, cache, files);
    }

    // The result is a count, so the numbers a test can fail at run from 0 to one below it.
    int CallsOfASave(bool canRename) {
        FaultyFiles files;
        files.canRename = canRename;
        EXPECT_TRUE(WriteOverOld(files));
        EXPECT_EQ(FileBytes(path), kNew);
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
        return files.calls;
    }

    // Only the direct write can tear the save, and then the temporary file stands in.
    bool IsOldOrStoodInFor(bool canRename) const {
        return FileBytes(path) == kOld || (!canRename && FileBytes(path + ".tmp") == kNew);
    }

    Log::Capture log;
    // Must be declared before path and cache, which are built from it.
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/tvk.su";
    const std::string cache = folder.Path() + "/cache";
};

}  // namespace

TEST_F(RobustWriteTest, AnyOneFailureIsOvercome) {
    for (int failing = CallsOfASave(true) - 1; failing >= 0; --failing) {
        for (const int error : {ENOSPC, EACCES, EINTR, kTakesNothing}) {
            FaultyFiles files;
            // The count runs on into the second attempt, so the equality strikes one call and the
            // retry meets no fault.
            files.errorAt = [=](int call) { return call == failing ? error : 0; };
            EXPECT_TRUE(WriteOverOld(files)) << failing;
            EXPECT_TRUE(FileBytes(path) == kNew) << failing;
        }
    }
    EXPECT_TRUE(log.Contains("[SaveLoadManager] Save attempt 1/2 hit IOException at '" + path + "': No space left"));
    EXPECT_TRUE(log.Contains("Save attempt 1/2 hit UnauthorizedAccessException"));
}

TEST_F(RobustWriteTest, ALastingFailureLeavesAWholeSave) {
    for (const bool canRename : {true, false}) {
        for (int first = CallsOfASave(canRename) - 1; first >= 0; --first) {
            for (const int error : {ENOSPC, kTakesNothing}) {
                FaultyFiles files;
                files.canRename = canRename;
                // From this call on nothing counted succeeds. Either answer is accepted, but true
                // binds the file to the new bytes, and false to the old ones or a whole temporary
                // file.
                files.errorAt = [=](int call) { return call >= first ? error : 0; };
                const bool isWritten = WriteOverOld(files);
                EXPECT_TRUE(isWritten ? FileBytes(path) == kNew : IsOldOrStoodInFor(canRename))
                    << canRename << " " << first << " " << error;
            }
        }
    }
    EXPECT_TRUE(log.Contains("Atomic save rename failed (IOException)"));
    EXPECT_TRUE(log.Contains("Save totally failed and fallback write also failed"));
}

TEST_F(RobustWriteTest, ASecondAttemptKeepsTheTemporaryFileThatStandsInForATornSave) {
    // The disk fills at the last write in place, when the old save is already overwritten.
    // Creating files still works, so a second attempt that made the temporary file anew could
    // empty the one whole copy.
    FullDisk files(LastDirectWrite(folder.Path(), kNew));
    EXPECT_FALSE(WriteOverOld(files));
    EXPECT_TRUE(FileBytes(path) != kOld && FileBytes(path) != kNew);
    EXPECT_EQ(FileBytes(path + ".tmp"), kNew);
}

TEST_F(RobustWriteTest, KillingTheProcessAtAnyCallLeavesTheOldOrTheNewSave) {
    for (const bool canRename : {true, false}) {
        for (int fatal = CallsOfASave(canRename) - 1; fatal >= 0; --fatal) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                FaultyFiles files;
                files.canRename = canRename;
                // SIGKILL cannot be caught, so raise does not return and the child dies before the
                // chosen call takes effect; only a close has already been carried out by then.
                files.errorAt = [=](int call) { return call == fatal ? raise(SIGKILL) : 0; };
                // Reached only if the fatal call never came, which the WIFSIGNALED check reports.
                // _exit skips the exit handlers and buffered output inherited from the parent.
                _exit(WriteOverOld(files));
            }
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFSIGNALED(status));
            EXPECT_TRUE(FileBytes(path) == kNew || IsOldOrStoodInFor(canRename)) << canRename << " " << fatal;
        }
    }
}

TEST_F(RobustWriteTest, TwoFailedAttemptsLeaveARecoveryCopy) {
    // Nothing can be created below a plain file, so both attempts fail whatever the access rights
    // are.
    folder.Write("blocked", "a file where the folder should be");
    EXPECT_FALSE(WriteFileRobustly(folder.Path() + "/blocked/tvk.su", kNew, cache, FileOperations::System()));
    EXPECT_EQ(FileBytes(cache + "/tvk.su"), kNew);
    EXPECT_TRUE(log.Contains("Save attempt 1/2") && log.Contains("Save attempt 2/2"));
    EXPECT_TRUE(log.Contains("Wrote a recovery copy to '" + cache + "/tvk.su'."));
}

TEST_F(RobustWriteTest, AFolderAtTheSavePathMakesWay) {
    // The file inside keeps the folder from being empty, so neither a rename onto it nor a plain
    // rmdir would clear the path.
    folder.Write("tvk.su/inner", "");
    EXPECT_TRUE(WriteFileRobustly(path, kNew, cache, FileOperations::System()));
    EXPECT_EQ(FileBytes(path), kNew);
}

using testing::HasSubstr;
using testing::Not;

namespace {

// A save that a full disk cut short, over a whole one.
class TornSaveTest : public SaveTest {
protected:
    TornSaveTest() {
        manager.Save();
        // Tells the two saves apart: a 7 can only come from the later one, whose whole copy is the
        // temporary file.
        Player().MonstersLevel = 7;
        const std::string latest = StreamForm::Wrap(SaveLoadManager::Encrypt(WriteSaveText(Player())));
        FullDisk files(LastDirectWrite(home.Path(), latest));
        EXPECT_FALSE(WriteFileRobustly(SaveLoadManager::SavePath(), latest, home.Path() + "/cache", files));
    }

    // Hides SaveTest::Refusal, which gives only the reason and saves afterwards; this one returns
    // the whole exception and leaves the files alone.
    UnusableSave Refusal() {
        try {
            StartUp();
        } catch (const UnusableSave& refusal) {
            return refusal;
        }
        ADD_FAILURE() << "The torn save was taken";
        return {"", ""};
    }

    Log::Capture log;
    // Initialised after SaveTest's constructor has set the home, so the path lies in this test's
    // folder.
    const std::string temporary = SaveLoadManager::SavePath() + ".tmp";
};

}  // namespace

TEST_F(TornSaveTest, TheRefusalNamesTheTemporaryFileThatHoldsTheLatestProgress) {
    const UnusableSave refusal = Refusal();
    EXPECT_THAT(refusal.reason, HasSubstr("cut short"));
    EXPECT_EQ(refusal.latestProgress, temporary);
    EXPECT_THAT(refusal.advice, HasSubstr("latest progress is whole in '" + temporary + "'"));
    EXPECT_THAT(refusal.advice, HasSubstr("rename that one to tvk.su"));

    // As the player is told.
    std::filesystem::rename(temporary, SaveLoadManager::SavePath());
    StartUp();
    EXPECT_EQ(Player().MonstersLevel, 7);
}

TEST_F(TornSaveTest, WithoutAWholeTemporaryFileTheRefusalOnlyOffersAFreshStart) {
    // Read before the loop removes the file. The first round then leaves no temporary file, the
    // second one of half the length, which must not be offered either.
    const std::string whole = FileBytes(temporary);
    for (const std::string& standIn : {std::string(), whole.substr(0, whole.size() / 2)}) {
        std::filesystem::remove(temporary);
        if (!standIn.empty()) home.Write("tvk.su.tmp", standIn);
        const UnusableSave refusal = Refusal();
        EXPECT_EQ(refusal.latestProgress, "");
        EXPECT_THAT(refusal.advice, Not(HasSubstr(".tmp")));
        EXPECT_THAT(refusal.advice, HasSubstr("To start afresh"));
    }
}
