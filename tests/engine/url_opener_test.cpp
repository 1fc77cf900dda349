// SPDX-License-Identifier: MIT
// Opening an address outside the game: what is refused, that the opener gets the
// address exactly as given, and that the desktop opener runs no shell (a fake
// xdg-open on PATH records the arguments it received).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/trace.h"
#include "engine/platform/frontend.h"
#include "engine/services/device.h"

namespace paw {
namespace {

namespace fs = std::filesystem;

// Checks which addresses Device::openUrl hands on and what a real program receives from
// openWithDesktop. The fixture replaces the opener with one that records each address and reports
// success. The opener is set through static calls and outlives a test, so TearDown clears it: its
// lambda holds a pointer to the fixture. The desktop test does not use the fixture and puts a
// script of its own first on PATH instead.
class UrlOpening : public ::testing::Test {
protected:
    std::vector<std::string> opened;
    void SetUp() override {
        Device::setUrlOpener([this](const std::string& a) {
            opened.push_back(a);
            return true;
        });
    }
    void TearDown() override { Device::setUrlOpener(nullptr); }
};

TEST_F(UrlOpening, AnAddressIsOpenedExactlyAsGivenOrNotAtAll) {
    const std::string kept[] = {"https://play.google.com/store/apps/details?id=com.pawclinic.vetgame", "market://details?id=a.b",
                                "https://example.org/a b?q=\"x\";rm -rf ~;'y'", "mailto:vet@example.org"};
    for (const std::string& a : kept) {
        SCOPED_TRACE(a);
        EXPECT_TRUE(Device::openUrl(a));
    }
    // Comparing the whole list shows that each address arrived once, in order and with its spaces
    // and quotes unchanged.
    EXPECT_EQ(opened, std::vector<std::string>(std::begin(kept), std::end(kept)));
    // Emptied so that the check at the end sees only what the refused addresses may have added.
    opened.clear();
    // No scheme, an option for the opener, control characters, nothing after the scheme.
    for (const std::string& a : {std::string(""), std::string("--help"), std::string("-x https://a"), std::string("www.example.org"),
                                 std::string("https://a\nb"), std::string("1http://a"), std::string("https:"),
                                 std::string("ht tp://a"), std::string("https://a\tb")}) {
        SCOPED_TRACE(a);
        EXPECT_FALSE(Device::openUrl(a));
        EXPECT_FALSE(Device::isOpenableAddress(a));
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(UrlOpening, WithoutAnOpenerAnAddressIsOnlyTraced) {
    Device::setUrlOpener(nullptr);
    Trace::get().clearRecent();
    EXPECT_FALSE(Device::openUrl("https://example.org/"));
    bool traced = false;
    // Entries of other kinds may lack these keys, so value gives an empty string instead of
    // failing.
    for (auto& e : Trace::get().recent()) traced |= e.value("ev", "") == "url" && e.value("address", "") == "https://example.org/";
    EXPECT_TRUE(traced);
}

TEST(DesktopOpener, HandsTheAddressToTheOpenerAsOneArgumentWithoutAShell) {
    // The process id keeps test runs at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("paw-url-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path record = dir / "args.txt";
    {
        std::ofstream script(dir / "xdg-open");
        // Writes the number of arguments and the first one to a side file and then renames it, so
        // the record is complete as soon as it exists.
        script << "#!/bin/sh\n{ echo \"$#\"; printf '%s\\n' \"$1\"; } > '" << record.string() << ".part'\nmv '" << record.string()
               << ".part' '" << record.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    // The old PATH stays behind the new directory because the script itself needs mv.
    setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);
    // Split at its spaces, this would arrive as several arguments; read by a shell, it would
    // create the file "pwned".
    const std::string address = "https://example.org/a b?q=\"x\";touch '" + (dir / "pwned").string() + "';`touch x`";
    const bool ok = openWithDesktop(address);
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_TRUE(ok);
    // The opener runs detached; give it a moment.
    for (int i = 0; i < 200 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // If the wait of about two seconds ran out, both strings stay empty and the comparisons fail.
    std::ifstream in(record);
    std::string count, received;
    std::getline(in, count);
    std::getline(in, received);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(received, address);
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace paw
