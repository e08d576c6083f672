// A fresh folder under the system's temporary folder, removed with everything in it at the end of the test.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

class PastaTemporaria {
  public:
    PastaTemporaria() {
        std::random_device rd;
        // create_directory answers false when the name is already taken, so another number is
        // drawn; other failures throw.
        do {
            path_ = std::filesystem::temp_directory_path() / ("zunt_teste_" + std::to_string(rd()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~PastaTemporaria() {
        std::error_code ec;
        // Gives the owner's rights back first, so a folder a test has locked can still be emptied.
        // The error_code forms keep the destructor from throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    // The object owns its folder; a copy would remove the same path a second time.
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    // The folder, ending with "/".
    std::string Caminho() const { return path_.string() + "/"; }
    std::string operator/(const std::string& nome) const { return (path_ / nome).string(); }

    // Binary mode keeps line ends as given, and the temporary stream closes the file before the
    // method returns.
    void Grava(const std::string& nome, const std::string& bytes) const {
        std::ofstream(path_ / nome, std::ios::binary) << bytes;
    }
    std::string Le(const std::string& nome) const {
        std::ifstream in(path_ / nome, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

  private:
    std::filesystem::path path_;
};
