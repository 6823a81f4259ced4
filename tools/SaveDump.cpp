// savedump [--data-dir DIR]: prints the game's save file in DIR (default: the game's data
// folder) as the JSON text it holds. Only works on the device that wrote it.
#include "engine/storage/DataFolder.h"
#include "engine/storage/DeviceId.h"
#include "framework/persistence/SaveCipher.h"

#include <CLI/CLI.hpp>
#include <iostream>

int main(int argc, char** argv) {
    std::filesystem::path dataDir = hf::DataFolder::Default();
    CLI::App app{"Print the deciphered save file of Holdfast"};
    app.add_option("--data-dir", dataDir, "The folder the game saves to");
    CLI11_PARSE(app, argc, argv);

    const std::filesystem::path file = dataDir / "save";
    std::string bytes;
    if (!hf::DataFolder::ReadFile(file, bytes, 1u << 20)) {
        std::cerr << "savedump: cannot read " << file.string() << "\n";
        return 1;
    }
    try {
        const std::string id = hf::SaveCipher::DeviceIdFor(dataDir, hf::DeviceId::DefaultMachineIdFiles());
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        std::cout << hf::SaveCipher::Decipher(id, {data, bytes.size()}).text() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "savedump: " << file.string() << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
