// Any bytes as the save file, desktop or mobile, taken through the whole of loading. Bytes that begin with "{" are the
// text behind the cipher instead. Run it from the project's folder, for the definitions.

#include <cstdint>
#include <cstdlib>

#include "engine/core/data_node.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "root/build_settings.h"
#include "root/save/player_data.h"
#include "root/save/save_load_manager.h"
#include "root/save/save_text.h"
#include "root/save/stream_form.h"
#include "rules/database_manager.h"
#include "support/temporary_folder.h"

namespace {

// A whole record takes as long to write and load as a hundred inputs.
constexpr std::size_t kInputsPerRewrite = 64;

class Loader {
public:
    Loader() {
        Application::SetHome(home_.Path());
        DataFolder::Set("data");
        BuildSettings::Load();
        DatabaseManager::AwakeMe();
    }

    bool AcceptsText(std::string_view text) {
        const std::string enciphered = SaveLoadManager::Encrypt(text);
        return AcceptsFile(BuildSettings::current.isMobile ? enciphered : StreamForm::Wrap(enciphered));
    }

    bool AcceptsFile(std::string_view bytes) {
        home_.Write("tvk.su", bytes);
        try {
            saves_.Load();
            if (Player().IsNewPlayer) DatabaseManager::AssignNewPlayerData();
            saves_.ManageVersioning();
            saves_.CompleteRecord();
            return true;
        } catch (const UnusableSave&) {
            return false;
        }
    }

private:
    TemporaryFolder home_;
    Scene scene_;
    SaveLoadManager& saves_ = Object::Create("Saves").Add<SaveLoadManager>();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Loader loader;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    BuildSettings::current.isMobile = size % 2;
    const bool isAccepted = bytes.starts_with('{') ? loader.AcceptsText(bytes) : loader.AcceptsFile(bytes);
    // What is accepted must load again once it has been saved.
    if (isAccepted && size % kInputsPerRewrite == 0 && !loader.AcceptsText(WriteSaveText(Player()))) std::abort();
    return 0;
}
