// SPDX-License-Identifier: MIT
#pragma once
// A content folder's templates and scenes, parsed and checked, kept in one compact
// file: the trees as they are after loading, fields included, so that a start reads
// a screen in a fraction of what parsing and checking its JSON takes. The file holds
// the digest of the content it was made from (ContentRecord) and a checksum of every
// part; one that is short, damaged, of another format or of other content is refused
// whole, with a line saying why, and the content's own files are read instead.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace paw {

struct Template;

class ContentPack {
public:
    ~ContentPack();
    ContentPack(const ContentPack&) = delete;
    ContentPack& operator=(const ContentPack&) = delete;

    /// Writes every template and scene given (each found sound), for content of `digest`,
    /// whole to a temporary file renamed into place; false when it cannot be written.
    static bool write(const std::string& path, const std::string& digest, const std::vector<std::shared_ptr<const Template>>& templates,
                      const std::map<int, std::shared_ptr<const Template>>& scenes);

    /// Opens a pack for content of `digest`; nullptr when there is none (`why` empty)
    /// or when it cannot be trusted (`why` says what is wrong with which file).
    static std::unique_ptr<ContentPack> open(const std::string& path, const std::string& digest, std::string& why);

    bool hasTemplate(const std::string& name) const { return templates_.count(name) > 0; }
    std::vector<std::string> templateNames() const;
    std::vector<int> sceneIndices() const;
    /// The stem of the scene file of a build index (empty when there is none).
    std::string sceneStem(int buildIndex) const;

    /// The template as it was stored, its file named `file`; nullptr with `why` when
    /// its part is damaged.
    std::shared_ptr<Template> templateNamed(const std::string& name, const std::string& file, std::string& why) const;
    std::shared_ptr<Template> scene(int buildIndex, const std::string& file, std::string& why) const;

    const std::string& path() const { return path_; }

    /// The compact form of one tree, and back (tests and the pack itself); unpacking
    /// throws std::runtime_error on bytes that are not a whole tree.
    static void packTree(const Template& t, std::string& out);
    static std::shared_ptr<Template> unpackTree(std::string_view bytes, const std::string& name, const std::string& file);

private:
    ContentPack();
    struct Part {
        std::uint64_t offset = 0, size = 0, checksum = 0;
        std::string stem;  // scenes: the file's stem
    };
    struct Mapping;
    std::string path_;
    std::unique_ptr<Mapping> map_;
    std::map<std::string, Part> templates_;
    std::map<int, Part> scenes_;
    std::shared_ptr<Template> unpackPart(const Part& p, const std::string& name, const std::string& file, std::string& why) const;
};

}  // namespace paw
