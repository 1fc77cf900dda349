// SPDX-License-Identifier: MIT
#include "engine/runtime/content_record.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/byte_digest.h"
#include "engine/core/json_read.h"
#include "engine/core/reflection.h"
#include "engine/core/replace_file.h"
#include "engine/core/template.h"
#include "engine/core/template_pack.h"
#include "engine/platform/xdg_dirs.h"

namespace fs = std::filesystem;

namespace paw {
namespace {

constexpr const char* kHeader = "pawclinic content checked 1";
constexpr std::size_t kKept = 8;
constexpr const char* kPackSuffix = "-parsed-";  // the note's name, this, the digest: a pack  // digests kept: a few content folders or builds side by side

using Digest = ByteDigest;

/// Every class a template may name, with its fields and methods as a template sees them.
void addClassTables(Digest& d) {
    const ClassRegistry& registry = ClassRegistry::get();
    for (const std::string& name : registry.names()) {
        const ClassInfo* c = registry.find(name);
        d.text(name);
        d.text(c->base() ? c->base()->name() : "");
        d.word(c->canCreate());
        for (const FieldInfo& f : c->ownFields()) {
            d.text(f.name);
            d.text(f.expected);
            d.word(std::uint64_t(f.required) | std::uint64_t(f.translatable) << 1 | std::uint64_t(f.names) << 2);
        }
        for (const MethodInfo& m : c->ownMethods()) {
            d.text(m.name);
            d.text(m.argExpected);
            d.word(std::uint64_t(m.arg));
        }
    }
}

struct OwnObject {
    const void* address;
    std::string buildId;
};

/// The GNU build id of the loaded object holding this code: it changes with every
/// change to the program, checks included, where the class tables show only names.
int findBuildId(dl_phdr_info* info, std::size_t, void* data) {
    auto* own = static_cast<OwnObject*>(data);
    const auto at = reinterpret_cast<ElfW(Addr)>(own->address);
    bool holds = false;
    for (int i = 0; i < info->dlpi_phnum && !holds; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        const ElfW(Addr) start = info->dlpi_addr + ph.p_vaddr;
        holds = ph.p_type == PT_LOAD && at >= start && at < start + ph.p_memsz;
    }
    if (!holds) return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
        const unsigned char* end = p + ph.p_memsz;
        while (p + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, p, sizeof note);
            const unsigned char* name = p + sizeof note;
            const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
            if (desc + note.n_descsz > end) break;
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                own->buildId.assign(reinterpret_cast<const char*>(desc), note.n_descsz);
                return 1;
            }
            p = desc + ((note.n_descsz + 3) & ~3u);
        }
    }
    return 1;  // our object, without a build id
}

/// The build id, or where there is none the object file's path, size and time.
std::string programIdentity() {
    OwnObject own{reinterpret_cast<const void*>(&findBuildId), {}};
    dl_iterate_phdr(findBuildId, &own);
    if (!own.buildId.empty()) return "build-id " + own.buildId;
    Dl_info info{};
    struct stat st{};
    if (dladdr(own.address, &info) && info.dli_fname && stat(info.dli_fname, &st) == 0)
        return std::string("file ") + info.dli_fname + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
               std::to_string(st.st_mtim.tv_nsec);
    return {};
}

/// Adds a file's whole bytes; false when it cannot be read.
bool addFile(Digest& d, const fs::path& file, std::string& buffer) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        buffer.resize(std::size_t(st.st_size));
        std::size_t got = 0;
        while (got < buffer.size()) {
            const ssize_t n = read(fd, buffer.data() + got, buffer.size() - got);
            if (n <= 0) break;
            got += std::size_t(n);
        }
        ok = got == buffer.size();
    }
    close(fd);
    if (ok) d.bytes(buffer.data(), buffer.size());
    return ok;
}

}  // namespace

std::string ContentRecord::defaultPath() {
    const fs::path base = xdgUserDir("XDG_CACHE_HOME", ".cache");
    return base.empty() ? std::string() : (base / "pawclinic" / "content-checked").string();
}

std::string ContentRecord::digestOf(const std::string& contentRoot) {
    Digest d;
    d.text(kHeader);
    const std::string program = programIdentity();
    if (program.empty()) return {};
    d.text(program);
    addClassTables(d);
    std::string buffer;
    for (const char* folder : {"scenes", "templates"}) {
        // Every entry, sorted: a file added, removed or renamed changes the digest too.
        std::vector<fs::path> files;
        std::error_code ec;
        for (fs::directory_iterator it(fs::path(contentRoot) / folder, ec), end; !ec && it != end; it.increment(ec))
            files.push_back(it->path());
        if (ec) return {};
        std::sort(files.begin(), files.end());
        d.text(folder);
        for (const fs::path& f : files) {
            d.text(f.filename().string());
            if (f.extension() == ".json" && !addFile(d, f, buffer)) return {};
        }
    }
    return d.hex();
}

std::vector<std::string> ContentRecord::digests() const {
    std::vector<std::string> out;
    // A note is a few hundred bytes: anything far larger is not one, and is not read.
    std::error_code ec;
    if (fs::file_size(path_, ec) > 4096 || ec) return out;
    std::ifstream in(path_);
    std::string line;
    if (!in || !std::getline(in, line) || line != kHeader) return out;
    while (std::getline(in, line) && out.size() < kKept) {
        const bool hex = line.size() == 32 && std::all_of(line.begin(), line.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (!hex) return {};  // damaged: trust none of it
        out.push_back(line);
    }
    return out;
}

bool ContentRecord::holds(const std::string& digest) const {
    if (digest.empty() || path_.empty()) return false;
    const std::vector<std::string> all = digests();
    return std::find(all.begin(), all.end(), digest) != all.end();
}

bool ContentRecord::add(const std::string& digest) const {
    if (digest.empty() || path_.empty()) return false;
    std::vector<std::string> all = digests();
    all.erase(std::remove(all.begin(), all.end(), digest), all.end());
    all.insert(all.begin(), digest);
    if (all.size() > kKept) all.resize(kKept);
    std::string text = std::string(kHeader) + '\n';
    for (const std::string& d : all) text += d + '\n';
    if (!replaceFile(path_, {text})) return false;
    const fs::path file(path_);
    std::error_code ec;
    // Parsed content of the digests let go: each is as large as the content.
    const std::string prefix = file.filename().string() + kPackSuffix;
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // Only packs: a temporary file beside them is another writer's, about to be renamed.
        const std::string of = name.substr(prefix.size());
        if (of.size() == 32 && std::find(all.begin(), all.end(), of) == all.end()) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
    return true;
}

std::string ContentRecord::packPath(const std::string& digest) const {
    return path_.empty() || digest.empty() ? std::string() : path_ + kPackSuffix + digest;
}

bool ContentRecord::note(const std::string& digest, const Content& content) const {
    if (digest.empty() || path_.empty()) return false;
    // Without its pack the note still saves the checks; the pack alone saves nothing.
    ContentPack::write(packPath(digest), digest, content.loadedTemplates(), content.loadedScenes());
    return add(digest);
}

std::unique_ptr<ContentPack> ContentRecord::openPack(const std::string& digest, std::string& why) const {
    why.clear();
    if (!holds(digest)) return nullptr;
    return ContentPack::open(packPath(digest), digest, why);
}

BackgroundContentCheck::BackgroundContentCheck(std::string contentRoot, ContentRecord record, std::string digest, const Content* loaded) {
    // Made here, on the caller's thread: the game's content is not touched by the check's.
    auto content = std::make_unique<Content>(contentRoot);
    if (loaded && !loaded->checkedBefore()) content->adoptLoaded(*loaded);
    thread_ = std::thread([this, root = std::move(contentRoot), record = std::move(record), digest = std::move(digest),
                           owned = std::move(content)] {
        try {
            Content& content = *owned;
            content.abandonWhen(&stop_);
            // Noted only if the files are still those the start found: none changed meanwhile.
            if (content.validateAll().empty() && !stop_ && ContentRecord::digestOf(root) == digest) noted_ = record.note(digest, content);
        } catch (const JsonReadAbandoned&) {
            // given up: the game has quit
        } catch (const std::exception&) {
            // what the game meets in this content it reports itself, as it loads it
        }
    });
}

BackgroundContentCheck::~BackgroundContentCheck() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

bool BackgroundContentCheck::wait() {
    if (thread_.joinable()) thread_.join();
    return noted_;
}

}  // namespace paw
