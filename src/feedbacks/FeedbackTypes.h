#pragma once
// Registers the feedback classes (player and kinds) with the component registry; harmless to call
// again.
namespace Quarn {
void RegisterFeedbackTypes();
}
