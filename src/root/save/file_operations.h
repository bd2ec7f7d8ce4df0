#pragma once

#include <string>
#include <string_view>

// The system calls that writing a save is made of. They answer as POSIX does, with -1 and errno on failure.
// Tests derive from this to fail each of them in turn.
class FileOperations {
public:
    virtual ~FileOperations() = default;

    // The real ones.
    static FileOperations& System();

    // Opens for writing, emptying or creating the file.
    virtual int Create(const std::string& path);
    // May take only the first part of `bytes`; answers how many.
    virtual long Write(int file, std::string_view bytes);
    virtual int Flush(int file);
    virtual int Close(int file);
    virtual int Rename(const std::string& from, const std::string& to);
    virtual int Delete(const std::string& path);
    // Makes a rename inside the folder survive a loss of power.
    virtual int FlushFolder(const std::string& path);
};
