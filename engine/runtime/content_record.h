// SPDX-License-Identifier: MIT
#pragma once
// A note, kept in the user's cache folder, that this very program has checked every
// scene and template of a content folder and found them all sound. When the note
// matches, a start loads only what it shows (a template a field names loads on first
// use), from the parsed form kept beside the note (ContentPack), instead of reading and
// checking every template first; when it does not (new
// content, another build, no note, a damaged one), everything a scene uses is checked
// as it is loaded, and a thread of its own checks all of it while the game plays and
// writes the note once all is found sound.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace paw {

class Content;
class ContentPack;

class ContentRecord {
public:
    /// $XDG_CACHE_HOME/pawclinic/content-checked (else under ~/.cache); empty without a home.
    static std::string defaultPath();

    /// A digest of every scene and template file (names and bytes) and of what this
    /// program checks them against: its class tables and its build. Empty when a file
    /// cannot be read (then nothing is trusted).
    static std::string digestOf(const std::string& contentRoot);

    explicit ContentRecord(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }
    /// Whether the note holds `digest`; false when it is missing, unreadable or damaged.
    bool holds(const std::string& digest) const;
    /// Adds `digest` to the note (the newest first, a few kept), written whole to a
    /// temporary file and renamed into place so a reader never sees half of it. A note
    /// that cannot be written costs the next start time, nothing else: false, quietly.
    /// The parsed content of a digest no longer kept is removed.
    bool add(const std::string& digest) const;
    /// Writes the parsed content (ContentPack) of `content`, every file of which has
    /// been loaded and found sound, then adds `digest`; false when the note is not written.
    bool note(const std::string& digest, const Content& content) const;

    /// Where the parsed content of `digest` is kept, beside the note.
    std::string packPath(const std::string& digest) const;
    /// The parsed content of `digest` if the note holds it and the pack is sound;
    /// nullptr otherwise, with `why` saying what is wrong with a pack that is there.
    std::unique_ptr<ContentPack> openPack(const std::string& digest, std::string& why) const;

private:
    std::string path_;
    std::vector<std::string> digests() const;
};

/// Every scene and template of a content folder checked on a thread of its own (with
/// its own copy of the content, so the game's is never shared), and the note added when
/// all is sound. A check still running when this goes (the game quit first) is given
/// up within a few values read: nothing is noted, and a later start checks again.
class BackgroundContentCheck {
public:
    /// `loaded`: the game's own content, whose loaded files (checked as the check would)
    /// are taken over rather than read again; it must not be checked before.
    BackgroundContentCheck(std::string contentRoot, ContentRecord record, std::string digest, const Content* loaded = nullptr);
    ~BackgroundContentCheck();
    BackgroundContentCheck(const BackgroundContentCheck&) = delete;
    BackgroundContentCheck& operator=(const BackgroundContentCheck&) = delete;
    /// Waits for the check to end; true when the content was noted.
    bool wait();

private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> noted_{false};
    std::thread thread_;
};

}  // namespace paw
