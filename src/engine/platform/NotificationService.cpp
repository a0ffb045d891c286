/*
 * Holds the run's installed service as a plain pointer, null until Install sets one.
 */
#include "engine/platform/NotificationService.h"

namespace qv {

namespace {

NotificationService* installed = nullptr;

}  // namespace

NotificationService* NotificationService::current() { return installed; }

void NotificationService::Install(NotificationService* service) { installed = service; }

}  // namespace qv
