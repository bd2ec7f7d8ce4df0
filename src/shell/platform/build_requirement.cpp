/*
 * Switches an object off whenever it is enabled in a build that lacks the one feature it names. A
 * link feature counts as present when its address is not empty.
 */
#include "shell/platform/build_requirement.h"

#include "engine/scene/registry.h"
#include "root/build_settings.h"

REGISTER_COMPONENT(BuildRequirement);

namespace {

bool Has(const BuildSettings& build, BuildFeature feature) {
    switch (feature) {
        case BuildFeature::Desktop: return !build.isMobile;
        case BuildFeature::Mobile: return build.isMobile;
        case BuildFeature::CommunityUrl: return !build.CommunityUrl.empty();
        case BuildFeature::StorePageUrl: return !build.StorePageUrl.empty();
        case BuildFeature::MakerPageUrl: return !build.MakerPageUrl.empty();
        case BuildFeature::FirstOtherGameUrl: return !build.FirstOtherGameUrl.empty();
        case BuildFeature::SecondOtherGameUrl: return !build.SecondOtherGameUrl.empty();
    }
    // Reached only by a number outside the enum, which counts as a missing feature and hides the
    // object.
    return false;
}

}  // namespace

void BuildRequirement::OnEnable() {
    if (!Has(BuildSettings::current, needs)) Owner().SetActive(false);
}
