#include "time/AttemptRefill.h"

AttemptRefill::Outcome AttemptRefill::Decide(int attempts, std::int64_t secondsCounted) {
    if (attempts > 0) return {State::Ready, 0};
    if (secondsCounted >= kRefillSeconds) return {State::Refilled, 0};
    return {State::Counting, kRefillSeconds - secondsCounted};
}
