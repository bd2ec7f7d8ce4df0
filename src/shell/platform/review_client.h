#pragma once

#include <memory>
#include <optional>

#include "engine/core/named_enum.h"

NAMED_ENUM(ReviewError, None, StoreUnavailable, RequestFailed, LaunchFailed);

// A store's review dialog: its flow is requested and then launched, one step at a time.
class ReviewClient {
public:
    // The client of this platform's store.
    static std::unique_ptr<ReviewClient> Create();
    virtual ~ReviewClient() = default;

    virtual void RequestReviewFlow() = 0;
    virtual void LaunchReviewFlow() = 0;
    // How the latest step ended; empty while it is under way.
    virtual std::optional<ReviewError> Outcome() = 0;
};
