#pragma once

#include <string>
#include <string_view>

// A fresh folder that is removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Makes the folders on the way.
    void Write(std::string_view file, std::string_view contents) const;

private:
    std::string path_;
};
