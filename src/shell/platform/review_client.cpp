#include "shell/platform/review_client.h"

namespace {

// For the platforms that have no store to ask, which are all that the game is built for so far.
class AbsentStore final : public ReviewClient {
public:
    void RequestReviewFlow() override {}
    void LaunchReviewFlow() override {}
    std::optional<ReviewError> Outcome() override { return ReviewError::StoreUnavailable; }
};

}  // namespace

std::unique_ptr<ReviewClient> ReviewClient::Create() {
    return std::make_unique<AbsentStore>();
}
