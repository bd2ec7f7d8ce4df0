/*
 * Makes a uniquely named folder in the system's temporary directory and deletes it on destruction.
 */
#include "support/temporary_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

TemporaryFolder::TemporaryFolder() : path_(std::filesystem::temp_directory_path() / "tolvrik-XXXXXX") {
    // Fills in the six X in place, so path_ then holds the real name.
    if (!mkdtemp(path_.data())) throw std::runtime_error("Cannot make a temporary folder");
}

TemporaryFolder::~TemporaryFolder() {
    // Keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TemporaryFolder::Write(std::string_view file, std::string_view contents) const {
    const std::filesystem::path path = std::filesystem::path(path_) / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}
