#pragma once

#include "engine/core/named_enum.h"
#include "engine/scene/component.h"

// A kind of device, or one of the link addresses of BuildSettings.
NAMED_ENUM(BuildFeature, Desktop, Mobile, CommunityUrl, StorePageUrl, MakerPageUrl, FirstOtherGameUrl,
           SecondOtherGameUrl);

// Keeps its object hidden in a build that lacks what it needs.
class BuildRequirement : public Component {
public:
    BuildFeature needs = BuildFeature::Desktop;

    void Fields(auto& field) { field("needs", needs); }

    void OnEnable() override;
};
