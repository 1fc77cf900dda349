// Fallbacks that keep the engine linkable where a frontend piece is not built in:
// the real window, drawing and sound define the same functions strongly.
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/platform/frontend.h"

namespace paw {
namespace {
class NullFrontend : public Frontend {
public:
    bool pumpEvents(World&) override { return true; }
    void present(World&) override {}
    bool screenshot(World&, const std::string&) override { return false; }
};
}  // namespace

__attribute__((weak)) std::unique_ptr<Frontend> makeWindowFrontend(const FrontendOptions&) { return nullptr; }
__attribute__((weak)) std::unique_ptr<Frontend> makeHeadlessFrontend(const FrontendOptions&) { return std::make_unique<NullFrontend>(); }
__attribute__((weak)) std::unique_ptr<AudioDevice> makeAudioDevice(const std::string&, bool) { return nullptr; }

}  // namespace paw
