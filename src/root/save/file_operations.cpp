/*
 * Passes file work straight to the operating system and returns its raw results, where a negative
 * number means failure. Nothing is retried, so Write may take fewer bytes than it was given and
 * the caller has to check the count.
 */
#include "root/save/file_operations.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

FileOperations& FileOperations::System() {
    static FileOperations system;
    return system;
}

int FileOperations::Create(const std::string& path) {
    return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

long FileOperations::Write(int file, std::string_view bytes) {
    return write(file, bytes.data(), bytes.size());
}

int FileOperations::Flush(int file) {
    return fsync(file);
}

int FileOperations::Close(int file) {
    return close(file);
}

int FileOperations::Rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str());
}

int FileOperations::Delete(const std::string& path) {
    return unlink(path.c_str());
}

int FileOperations::FlushFolder(const std::string& path) {
    // A rename changes the folder's entries, which flushing the file itself does not cover.
    const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return -1;
    const int result = fsync(folder);
    close(folder);
    return result;
}
