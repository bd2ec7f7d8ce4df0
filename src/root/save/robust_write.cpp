/*
 * Saves a text by writing a temporary file beside the target and renaming it over the target. If
 * the rename is refused, the target is written directly while the temporary file stays as a whole
 * copy. One RobustWrite object serves both attempts, because it remembers whether that copy is
 * complete. When both attempts fail, the text goes to the recovery folder.
 */
#include "root/save/robust_write.h"

#include <fmt/core.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <typeinfo>

#include "engine/core/log.h"
#include "root/save/file_operations.h"

namespace fs = std::filesystem;

namespace {

constexpr int kAttempts = 2;

// Must be called straight after the failing call, before anything else can change errno.
[[noreturn]] void ThrowLastError() {
    throw std::system_error(errno, std::generic_category());
}

const char* KindName(std::error_code error) {
    const bool isRefused = error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
    return isRefused ? "UnauthorizedAccessException" : "IOException";
}

void MakeWritable(const fs::path& path) {
    // The file may not exist yet, and a real obstacle shows up in the calls that follow, so an
    // error here is dropped.
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ignored);
}

class RobustWrite {
public:
    RobustWrite(const std::string& filePath, std::string_view contents, FileOperations& files)
        : path_(filePath), temporary_(filePath + ".tmp"), contents_(contents), files_(files) {}

    bool TryAttempt(int number) {
        // The order of the handlers matters: system_error, which includes the errors of
        // std::filesystem, derives from std::exception and would otherwise be caught as
        // unexpected.
        try {
            Attempt();
            return true;
        } catch (const std::system_error& error) {
            Log::Warning(fmt::format("[SaveLoadManager] Save attempt {}/{} hit {} at '{}': {}", number, kAttempts,
                                     KindName(error.code()), path_, error.what()));
        } catch (const std::exception& error) {
            Log::Error(fmt::format("[SaveLoadManager] Save attempt {}/{} hit unexpected {} at '{}': {}", number,
                                   kAttempts, typeid(error).name(), path_, error.what()));
        }
        return false;
    }

    void WriteRecoveryCopy(const fs::path& folder) {
        try {
            const std::string copy = folder / fs::path(path_).filename();
            fs::create_directories(folder);
            WriteWhole(copy);
            // Logged as an error although the copy succeeded, since the save itself is not where
            // it belongs.
            Log::Error(fmt::format("[SaveLoadManager] Could not write save to '{}'. Wrote a recovery copy to '{}'.",
                                   path_, copy));
        } catch (const std::exception& error) {
            Log::Error(
                fmt::format("[SaveLoadManager] Save totally failed and fallback write also failed: {}", error.what()));
        }
    }

private:
    void Attempt() {
        MakeRoom();
        // After a direct write that failed, the temporary file is the only whole save: it must not be written again.
        if (!isTemporaryWhole_) WriteTemporary();
        // errno is captured as the argument, before logging or writing can overwrite it.
        if (files_.Rename(temporary_, path_) != 0) WriteDirectly({errno, std::generic_category()});
        files_.FlushFolder(Folder());  // Not every file system can, and the file is in place either way.
    }

    // Made absolute first, because a bare file name has an empty parent path.
    fs::path Folder() const { return fs::absolute(path_).parent_path(); }

    void MakeRoom() {
        fs::create_directories(Folder());
        std::error_code error;
        // A folder in the target's place would make the rename fail. A path that does not exist
        // answers false here.
        if (fs::is_directory(path_, error)) {
            fs::remove_all(path_, error);
            if (error)
                Log::Warning(fmt::format("[SaveLoadManager] Save path is a directory and could not be deleted: {}",
                                         error.message()));
        }
        MakeWritable(path_);
    }

    void WriteTemporary() {
        MakeWritable(temporary_);
        files_.Delete(temporary_);
        WriteWhole(temporary_);
        // Reached only once the file is written, flushed and closed without error; a second
        // attempt then goes straight to the rename.
        isTemporaryWhole_ = true;
    }

    void WriteDirectly(std::error_code renameError) {
        Log::Warning(fmt::format("[SaveLoadManager] Atomic save rename failed ({}): {}. Falling back to direct write.",
                                 KindName(renameError), renameError.message()));
        // Creating the target empties it, so the old save is gone from here on. The temporary file
        // may be deleted only after this has returned.
        WriteWhole(path_);
        files_.Delete(temporary_);
    }

    void WriteWhole(const std::string& path) {
        const int file = files_.Create(path);
        if (file < 0) ThrowLastError();
        try {
            WriteAndFlush(file);
        } catch (...) {
            // The exception already carries its error code, so closing cannot disturb it.
            files_.Close(file);
            throw;
        }
        // Closing can report a write error that came late, so its failure fails the attempt.
        if (files_.Close(file) != 0) ThrowLastError();
    }

    void WriteAndFlush(int file) {
        for (std::string_view rest = contents_; !rest.empty();) {
            // If 4 of 10 bytes are taken, the next round offers the other 6. After an interrupted
            // call the same bytes are offered again.
            const long written = files_.Write(file, rest);
            // Writing nothing sets no errno. Treating it as a full disk ends the loop, which a
            // leftover EINTR would keep going.
            if (written == 0) errno = ENOSPC;
            if (written > 0) {
                rest.remove_prefix(written);
            } else if (errno != EINTR) {
                ThrowLastError();
            }
        }
        // The data must be on disk before the rename, or a loss of power could leave the new name
        // on an incomplete file.
        if (files_.Flush(file) != 0) ThrowLastError();
    }

    std::string path_;
    std::string temporary_;
    std::string_view contents_;
    FileOperations& files_;
    bool isTemporaryWhole_ = false;
};

}  // namespace

bool WriteFileRobustly(const std::string& filePath, std::string_view contents, const std::string& recoveryFolder,
                       FileOperations& files) {
    RobustWrite write(filePath, contents, files);
    for (int number = 1; number <= kAttempts; ++number) {
        if (write.TryAttempt(number)) return true;
    }
    write.WriteRecoveryCopy(recoveryFolder);
    return false;
}
