#pragma once

#include <string>

// What differs from one build of the game to another: data/settings.json.
struct BuildSettings {
    // Loaded before the scene.
    static BuildSettings current;

    // Reads the data folder's settings into `current`.
    static void Load();

    std::string Key;  // The pass phrase of the save file. Changing it makes every existing save unusable.
    bool isMobile = false;

    // Link addresses. A button whose address is empty is not shown.
    std::string CommunityUrl;
    std::string StorePageUrl;
    std::string MakerPageUrl;
    std::string FirstOtherGameUrl;
    std::string SecondOtherGameUrl;
    std::string AndroidStoreUrl;
    std::string IOSStoreUrl;

    void Fields(auto& field) {
        field("Key", Key);
        field("isMobile", isMobile);
        field("CommunityUrl", CommunityUrl);
        field("StorePageUrl", StorePageUrl);
        field("MakerPageUrl", MakerPageUrl);
        field("FirstOtherGameUrl", FirstOtherGameUrl);
        field("SecondOtherGameUrl", SecondOtherGameUrl);
        field("AndroidStoreUrl", AndroidStoreUrl);
        field("IOSStoreUrl", IOSStoreUrl);
    }
};
