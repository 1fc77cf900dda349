// SPDX-License-Identifier: MIT
#include "engine/runtime/runner.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/audio/sound_device.h"
#include "engine/components/ui.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/i18n/language.h"
#include "engine/input/input_system.h"
#include "engine/platform/frontend.h"
#include "engine/platform/window_library.h"
#include "engine/render/art_manifest.h"
#include "engine/runtime/content_check.h"
#include "engine/runtime/content_record.h"
#include "engine/runtime/stop_signals.h"
#include "engine/services/device.h"
#include "engine/services/toast.h"
#include "engine/store/settings.h"

namespace fs = std::filesystem;

namespace paw {

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;

// A run without --seed draws its seed from the operating system's entropy, so no two sessions
// ask the same things (the grown-up gate's numbers above all); the trace keeps it for a replay.
std::uint64_t entropySeed() {
    std::random_device device;  // /dev/urandom
    return (std::uint64_t(device()) << 32) ^ device();
}

// Script actions that write files need the folder to be there: said before the run starts.
std::vector<std::string> missingOutputFolders(const std::string& scriptFile, const std::vector<ScriptAction>& script) {
    std::vector<std::string> errors;
    for (const ScriptAction& a : script) {
        if (a.kind != ScriptAction::Kind::screenshot && a.kind != ScriptAction::Kind::dump) continue;
        const fs::path folder = fs::path(a.file).parent_path();
        std::error_code ec;
        if (!folder.empty() && !fs::is_directory(folder, ec)) {
            errors.push_back(scriptFile + ":" + std::to_string(a.line) + ": the folder of \"" + a.file + "\" does not exist");
        }
    }
    return errors;
}

nlohmann::json dumpObject(const GameObject& o) {
    nlohmann::json j;
    j["name"] = o.name();
    if (!o.tag().empty()) j["tag"] = o.tag();
    j["active"] = o.activeSelf();
    const Vec3 p = o.position();
    j["position"] = {p.x, p.y, p.z};
    j["rotation"] = o.rotation();
    const Vec3 s = o.localScale();
    j["scale"] = {s.x, s.y, s.z};
    j["size"] = {o.size().x, o.size().y};
    nlohmann::json comps = nlohmann::json::array();
    for (auto& c : o.components()) comps.push_back({{"type", c->classInfo().name()}, {"enabled", c->enabled()}});
    j["components"] = comps;
    // What a player reads there, so tests and tools read the same words.
    if (const Text* label = o.getComponent<Text>()) j["text"] = label->text;
    nlohmann::json children = nlohmann::json::array();
    for (auto& ch : o.children()) children.push_back(dumpObject(*ch));
    if (!children.empty()) j["children"] = children;
    return j;
}
}  // namespace

Runner::Runner(RunOptions options, std::string argv0, GameHooks hooks)
    : options_(std::move(options)), argv0_(std::move(argv0)), hooks_(std::move(hooks)) {}

Runner::~Runner() {
    Trace::get().setListener(nullptr);
    world_.reset();  // components may still talk to the audio device while they go
    AudioDevice::setCurrent(nullptr);
    audio_.reset();
}

int Runner::validate() {
    const ContentRecord record(ContentRecord::defaultPath());
    const std::string digest = record.path().empty() ? std::string() : ContentRecord::digestOf(contentDir_);
    Content checked(contentDir_);
    std::vector<std::string> errors = checkContent(checked);
    // Content found sound here, unchanged meanwhile, is noted: a start need not check it all again.
    if (errors.empty() && !digest.empty() && ContentRecord::digestOf(contentDir_) == digest) record.note(digest, checked);
    if (!options_.script.empty()) {
        try {
            for (auto& e : missingOutputFolders(options_.script, loadScript(options_.script))) errors.push_back(e);
        } catch (const std::exception& e) {
            errors.push_back(e.what());
        }
    }
    for (auto& e : errors) std::fprintf(stderr, "error: %s\n", e.c_str());
    if (errors.empty()) {
        const Content content(contentDir_);
        std::printf("content ok: %zu scenes, %zu templates in %s\n", content.sceneIndices().size(), content.templateNames().size(), contentDir_.c_str());
        return 0;
    }
    return 1;
}

int Runner::run() {
    if (options_.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options_.version) {
        std::printf("pawclinic %s\n", PAW_VERSION);
        return 0;
    }
    std::string binaryDir = executableDir();
    if (binaryDir.empty()) binaryDir = fs::path(argv0_).parent_path().string();
    contentDir_ = resolveContentDir(options_.content, binaryDir);
    if (contentDir_.empty()) {
        std::string looked;
        for (const std::string& c : contentCandidates(binaryDir)) looked += (looked.empty() ? "" : ", ") + c;
        std::fprintf(stderr, "error: no game content found (looked in %s); give --content DIR or set PAWCLINIC_CONTENT\n",
                     looked.empty() ? "nowhere" : looked.c_str());
        return 2;
    }
    if (options_.validate) return validate();
    // The digest of the content reads every scene and template: made on a thread of its
    // own while the trace, the script, the store and the world are opened.
    const ContentRecord record(ContentRecord::defaultPath());
    std::string contentDigest;
    std::jthread digesting;
    if (!record.path().empty()) digesting = std::jthread([&] { contentDigest = ContentRecord::digestOf(contentDir_); });

    Log::setEcho(options_.verbose);
    if (!Trace::get().open(options_.trace)) {
        std::fprintf(stderr, "error: cannot write the trace file %s: %s\n", options_.trace.c_str(), Trace::get().error().c_str());
        return 1;
    }
    if (!options_.script.empty()) {
        try {
            script_ = loadScript(options_.script);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "error: %s\n", e.what());
            return 2;
        }
        if (auto missing = missingOutputFolders(options_.script, script_); !missing.empty()) {
            std::fprintf(stderr, "error: %s\n", missing.front().c_str());
            return 2;
        }
    }
    if (!options_.screenshotDir.empty()) {
        std::error_code ec;
        const fs::file_status st = fs::status(options_.screenshotDir, ec);
        if (fs::exists(st) && !fs::is_directory(st)) {
            std::fprintf(stderr, "error: --screenshot-dir %s is a file, not a folder\n", options_.screenshotDir.c_str());
            return 2;
        }
        if (!fs::exists(st) && (fs::create_directories(options_.screenshotDir, ec), ec)) {
            std::fprintf(stderr, "error: --screenshot-dir %s cannot be created: %s\n", options_.screenshotDir.c_str(), ec.message().c_str());
            return 2;
        }
    }
    // The store never refuses to start: what it cannot save it keeps in memory and says why.
    auto store = std::make_unique<SettingsStore>(options_.store.empty() ? SettingsStore::defaultPath() : options_.store,
                                                 [](const std::string& line) { Log::warning("settings store: " + line); });
    if (!store->warning().empty()) Log::warning(store->warning());
    Settings::install(std::move(store));

    const std::uint64_t seed = options_.seed ? *options_.seed : entropySeed();
    world_ = std::make_unique<World>(seed);
    if (!options_.seed) Trace::get().event("seed", {{"seed", seed}});  // replay with --seed
    // Content this program has found sound as a whole before loads only what is shown,
    // from its parsed form kept beside the note when that is sound.
    auto content = std::make_shared<Content>(contentDir_);
    if (digesting.joinable()) digesting.join();
    content->setCheckedBefore(record.holds(contentDigest));
    if (content->checkedBefore()) {
        std::string why;
        if (auto pack = record.openPack(contentDigest, why)) content->usePack(std::move(pack));
        else if (!why.empty()) Log::warning(why);
    }
    // How long to run: --seconds, else headless runs until the script is over (plus a
    // second to let it settle) or 10 s; a window runs until it is closed.
    double limit = -1;
    if (options_.seconds) limit = *options_.seconds;
    else if (options_.headless) limit = script_.empty() ? 10.0 : script_.back().at + 1.0;
    // Otherwise what a scene uses is checked as it is loaded, and all of the content on a
    // thread of its own, which notes it (and keeps its parsed form) if it is sound. The
    // template files are read on a thread or two from now on, the largest first, so the
    // screens this run shows are read while it starts and plays; a noted content whose
    // parsed form is at hand needs none of that: a screen is taken from it when shown.
    if (!content->checkedBefore() || (limit != 0 && !content->hasPack())) content->prepareTemplatesInBackground();
    world_->setContent(content);
    ScriptPlayer::Hooks hooks;
    hooks.screenshot = [this](const std::string& file) { takeScreenshot(file); };
    hooks.dump = [this](const std::string& file) { dumpTree(file); };
    hooks.quit = [this] { quit_ = true; };
    hooks.missing = [this](const ScriptAction& a, const std::string& object) {
        Log::warning(options_.script + ":" + std::to_string(a.line) + ": no active object \"" + object + "\"");
    };
    player_ = std::make_unique<ScriptPlayer>(*world_, std::move(hooks));
    player_->add(script_);

    FrontendOptions fo;
    fo.contentDir = contentDir_;
    if (!options_.headless) {
        // Only a window a person sees keeps their choices; headless runs are the same everywhere.
        DesktopSettings desktop(DesktopSettings::defaultPath());
        fo.prefs = desktop.load();
        if (!desktop.warning().empty()) Log::warning(desktop.warning());
        fo.prefsPath = desktop.path();
        fo.fullscreen = options_.fullscreen.value_or(fo.prefs.fullscreen);
    }
    // Headless runs read no locale, so a trace is the same on every machine unless asked.
    // A language asked for by name that cannot be shown is said; a locale's is tried quietly.
    std::string language = options_.language.value_or("");
    bool asked = options_.language.has_value();
    if (!options_.headless && !asked) {
        asked = !fo.prefs.language.empty();
        language = asked ? fo.prefs.language : i18n::systemLanguage();
    }
    const std::string folder = i18n::catalogueFolder(contentDir_);
    if (asked || fs::exists(fs::path(folder) / (language + ".po"))) {
        if (const std::string why = i18n::useLanguage(folder, language); !why.empty()) Log::warning(why);
    }
    if (!options_.headless) {
        // A window, its drawing and its sound come from the window library: one line
        // naming the file if it cannot be loaded, before anything is opened.
        std::string why;
        if (!windowLibrary(why)) {
            std::fprintf(stderr, "error: %s\n", why.c_str());
            return 1;
        }
    }
    audio_ = makeAudioDevice(contentDir_, options_.headless);
    AudioDevice::setCurrent(audio_.get());
    audio_->setMasterVolume(float(fo.prefs.volume) / 100.0f);
    audio_->setMuted(fo.prefs.muted);

    Trace::get().setListener([this](const nlohmann::json& e) {
        if (e.value("ev", "") == "screen") {
            screenChanged_ = true;
            lastScreen_ = e.value("name", "");
        }
    });

    int startScene = hooks_.startScene;
    if (!options_.launch.empty()) {
        if (!hooks_.applyLaunch || !hooks_.applyLaunch(options_.launch)) {
            std::fprintf(stderr, "error: --launch: unknown screen \"%s\"\n", options_.launch.c_str());
            return 2;
        }
        startScene = hooks_.launchScene;
    }
    try {
        world_->loadSceneNow(startScene);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    // Begun once the scene is in, so the start has the processor, and taking over what the
    // scene has loaded and checked: only the rest of the content is read again. Noted
    // content whose parsed copy is missing or was found damaged is checked again too, so
    // that the copy is made afresh. A run of no game time quits before any check could end.
    if ((!content->checkedBefore() || !content->hasPack()) && !contentDigest.empty() && limit != 0)
        contentCheck_ = std::make_unique<BackgroundContentCheck>(contentDir_, record, contentDigest, content.get());
    // The window opens on the loaded scene, so its first frame's sprites can be
    // made while video starts.
    fo.firstFrame = world_.get();
    frontend_ = options_.headless ? makeHeadlessFrontend(fo) : makeWindowFrontend(fo);
    if (!frontend_) return 1;  // the frontend has said why

    int code = 0;
    try {
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        auto nextFrame = last;
        bool background = false;
        while (!quit_ && !stopSignal() && !Device::quitRequested()) {
            const double now = world_->time().time();
            if (limit >= 0 && now + 1e-9 >= limit) break;
            if (!frontend_->pumpEvents(*world_)) break;
            if (!options_.headless && !frontend_->foreground()) {
                // In the background (minimised, focus lost) the game's clock and sound
                // stand still and the loop sleeps until the window system says more.
                if (!background) {
                    background = true;
                    if (audio_) audio_->setPaused(true);
                    Log::debug("in the background: clock and sound paused");
                }
                frontend_->waitForEvents(0.25);
                continue;
            }
            if (background) {
                background = false;
                if (audio_) audio_->setPaused(false);
                Log::debug("back in the foreground");
                last = nextFrame = Clock::now();
            }
            player_->applyDue();
            float dt = kHeadlessFrame;
            if (!options_.headless) {
                const auto t = Clock::now();
                dt = std::chrono::duration<float>(t - last).count();
                last = t;
                dt = std::min(std::max(dt, 0.0f), 0.1f);  // a stall must not leap the game forward
            }
            world_->tick(dt);
            SettingsStore& settings = Settings::get();
            settings.retryIfDue();
            if (const std::string notice = settings.takeNotice(); !notice.empty()) Toast::show(notice);
            if (!Trace::get().error().empty()) break;
            if (screenChanged_ && !options_.screenshotDir.empty()) {
                char name[64];
                std::snprintf(name, sizeof name, "%03d_%s.png", ++screenshotCount_, lastScreen_.c_str());
                takeScreenshot((fs::path(options_.screenshotDir) / name).string());
            }
            frameNoteDue_ = frameNoteDue_ || screenChanged_ || framesPresented_ == 0;
            screenChanged_ = false;
            const bool drawn = frontend_->present(*world_);
            ++framesPresented_;
            // The first frame of a screen that a window shows (headless: the first frame).
            if (frameNoteDue_ && (drawn || options_.headless)) {
                noteFrameTime();
                frameNoteDue_ = false;
            }
            // The sound device opens once the first frame is on screen (its bank is
            // rendered meanwhile), so the window shows as soon as it can.
            shownFrame_ = shownFrame_ || drawn;
            if (shownFrame_ && audio_) audio_->afterFrame();
            if (!options_.headless && !(drawn && frontend_->pacedByDisplay())) {
                // No display refresh to wait for (a software renderer, or nothing was
                // shown): sleep to the next sixtieth of a second, keeping the cadence
                // unless the frame ran late.
                const auto frame = std::chrono::microseconds(16667);
                nextFrame += frame;
                const auto t = Clock::now();
                if (nextFrame < t - frame) nextFrame = t;
                std::this_thread::sleep_until(nextFrame);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        Trace::get().event("log", {{"text", std::string("error: ") + e.what()}, {"level", "error"}});
        code = 3;
    }
    if (const int signal = stopSignal()) {
        Trace::get().event("quit", {{"signal", stopSignalName(signal)}});
        code = 128 + signal;
    } else {
        Trace::get().event("quit");
    }
    contentCheck_.reset();  // a check of the content not done by now is given up
    Settings::install(nullptr);  // writes what is pending and closes the file
    Trace::get().close();
    if (!Trace::get().error().empty()) {
        std::fprintf(stderr, "error: cannot write the trace file %s: %s\n", options_.trace.c_str(), Trace::get().error().c_str());
        if (code == 0) code = 1;
    }
    return code;
}

void Runner::noteFrameTime() {
    // PAW_FRAME_TIMES=FILE appends, for the first frame drawn and the first frame of each
    // screen, the wall-clock time in milliseconds since the epoch: a cold-start benchmark
    // subtracts the moment it started the process. Kept out of the trace, which must be
    // the same on every run.
    static const char* file = std::getenv("PAW_FRAME_TIMES");
    if (!file || !*file) return;
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::ofstream out(file, std::ios::app);
    out << nlohmann::json{{"frame", framesPresented_}, {"epochMs", ms}, {"scene", world_->activeScene()}, {"screen", lastScreen_}}.dump()
        << '\n';
}

void Runner::dumpTree(const std::string& file) {
    nlohmann::json roots = nlohmann::json::array();
    for (GameObject* r : world_->roots()) roots.push_back(dumpObject(*r));
    // What a player without a pointer has: the buttons the focus goes through, in order, the
    // focused one, and the keyboard's hand.
    InputSystem& input = world_->service<InputSystem>();
    nlohmann::json order = nlohmann::json::array();
    for (Button* b : input.focus().reachableButtons()) order.push_back(b->gameObject()->path());
    const Button* focused = input.focus().focused();
    const KeyboardHand& hand = input.hand();
    const nlohmann::json keyboard = {
        {"focusOrder", order},
        {"focused", focused ? nlohmann::json(focused->gameObject()->path()) : nlohmann::json()},
        {"hand", {{"shown", hand.shown()}, {"holding", hand.holding()}, {"position", {hand.position().x, hand.position().y}}}}};
    errno = 0;
    std::ofstream out(file);
    out << nlohmann::json{{"t", world_->time().time()}, {"scene", world_->activeScene()}, {"keyboard", keyboard}, {"roots", roots}}.dump(2)
        << '\n';
    out.close();
    if (!out) Log::warning("dump " + file + " could not be written" + (errno ? std::string(": ") + std::strerror(errno) : ""));
}

void Runner::takeScreenshot(const std::string& file) {
    if (frontend_ && frontend_->screenshot(*world_, file)) Trace::get().event("screenshot", {{"file", file}});
    else {
        std::error_code ec;
        const fs::path folder = fs::path(file).parent_path();
        const bool noFolder = !folder.empty() && !fs::is_directory(folder, ec);
        Log::warning("screenshot " + file + " could not be written" + (noFolder ? ": its folder does not exist" : ""));
    }
}

}  // namespace paw
