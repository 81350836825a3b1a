#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace Kelvane::DataStorage::Testing {

// The .NET binary formatter's side of the save file (SaveInterop.cs), compiled with the Mono compiler into a folder
// and run under Mono: it reads the save files we write and writes files for us to read.
class SaveChecker {
public:
    explicit SaveChecker(std::string folder)
        : folder_(std::move(folder)), program_(folder_ + "/Kelvane.exe") {}  // named after the classes' library

    // Compiles the checker; the compiler's exit status and output.
    std::pair<int, std::string> Compile() const {
        const std::string source = std::string(TORVASK_SOURCE_DIR) + "/tests/framework/storage/SaveInterop.cs";
        return Shell("mcs -nologo -out:'" + program_ + "' '" + source + "'");
    }
    // Runs the checker with a command and a save file, then further arguments; its exit status and output.
    std::pair<int, std::string> Run(const std::string& command, const std::string& file,
                                    const std::string& arguments = "") const {
        return Shell("mono '" + program_ + "' " + command + " '" + file + "' " + arguments);
    }

private:
    std::pair<int, std::string> Shell(const std::string& command) const {
        const std::string log = folder_ + "/command.log";
        const int status = std::system((command + " > '" + log + "' 2>&1").c_str());
        std::ifstream file(log);
        std::stringstream text;
        text << file.rdbuf();
        return {status, text.str()};
    }

    std::string folder_;
    std::string program_;
};

}  // namespace Kelvane::DataStorage::Testing
