// SPDX-License-Identifier: MIT
#include "engine/core/template_pack.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "engine/core/byte_digest.h"
#include "engine/core/json_read.h"
#include "engine/core/reflection.h"
#include "engine/core/replace_file.h"
#include "engine/core/template.h"

namespace fs = std::filesystem;

namespace paw {
namespace {

// The format's name and version: a pack of another layout is refused, never misread.
constexpr char kMagic[8] = {'P', 'A', 'W', 'P', 'A', 'C', 'K', '1'};
// The digest is stored without a length, so it must be exactly this long for the fixed offsets
// below to hold.
constexpr std::size_t kDigestSize = 32;
// The head: the format, the content's digest, the index's size and a checksum of the head
// and the index; then the index (where each tree lies, with its own checksum); then the trees.
constexpr std::size_t kIndexSizeAt = sizeof kMagic + kDigestSize, kChecksumAt = kIndexSizeAt + 8, kHeadSize = kChecksumAt + 8;
// No pack of this game's content comes near this; a larger file is not one.
constexpr std::uint64_t kMaxPackBytes = 256ull << 20;

// The values go into the file as single bytes, so reordering them changes what existing packs mean
// and calls for a new kMagic. Booleans need no payload: the tag alone tells no from yes.
enum class JsonTag : unsigned char { null, no, yes, integer, unsignedInteger, real, string, array, object };

// Appends to a string it does not own. Field names are not stored, so Reader must take the same
// items in the same order.
class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}
    void byte(unsigned char b) { out_.push_back(char(b)); }
    // Seven bits go in each byte, lowest first, with the top bit set while more follow: 300
    // becomes 0xAC 0x02, and anything below 128 takes one byte.
    void count(std::uint64_t n) {
        for (; n >= 0x80; n >>= 7) byte(static_cast<unsigned char>(n | 0x80));
        byte(static_cast<unsigned char>(n));
    }
    template <class T>
    void raw(T v) {
        // Copies the value's bytes in the machine's own order, so floats and doubles come back bit
        // for bit.
        char b[sizeof v];
        std::memcpy(b, &v, sizeof v);
        out_.append(b, sizeof v);
    }
    void text(const std::string& s) {
        count(s.size());
        out_.append(s);
    }

    void json(const nlohmann::json& v) {
        using T = nlohmann::json::value_t;
        switch (v.type()) {
            case T::null: byte(static_cast<unsigned char>(JsonTag::null)); break;
            case T::boolean: byte(static_cast<unsigned char>(v.get<bool>() ? JsonTag::yes : JsonTag::no)); break;
            // Signed and unsigned integers keep separate tags so that a value read back has the
            // same nlohmann type as before.
            case T::number_integer:
                byte(static_cast<unsigned char>(JsonTag::integer));
                raw(v.get<std::int64_t>());
                break;
            case T::number_unsigned:
                byte(static_cast<unsigned char>(JsonTag::unsignedInteger));
                raw(v.get<std::uint64_t>());
                break;
            case T::number_float:
                byte(static_cast<unsigned char>(JsonTag::real));
                raw(v.get<double>());
                break;
            case T::string:
                byte(static_cast<unsigned char>(JsonTag::string));
                text(v.get_ref<const std::string&>());
                break;
            case T::array:
                byte(static_cast<unsigned char>(JsonTag::array));
                count(v.size());
                for (const auto& e : v) json(e);
                break;
            case T::object:
                byte(static_cast<unsigned char>(JsonTag::object));
                count(v.size());
                for (const auto& [k, e] : v.items()) {
                    text(k);
                    json(e);
                }
                break;
            default: throw std::logic_error("a template field holds a value JSON text cannot give");
        }
    }

    // Reader::node mirrors this order; a change here needs the same change there and a new kMagic.
    // A node comes before its children, and each list is preceded by its count.
    void node(const TemplateNode& n) {
        text(n.name);
        text(n.tag);
        byte(n.active);
        for (float f : {n.position.x, n.position.y, n.position.z, n.rotation, n.scale.x, n.scale.y, n.scale.z, n.size.x, n.size.y}) raw(f);
        text(n.jsonPath);
        count(n.components.size());
        for (const TemplateComponent& c : n.components) {
            // A ClassInfo pointer means nothing in another run, so the class goes in by name and
            // is looked up again on reading. The pointer must not be null here.
            text(c.cls->name());
            byte(c.enabled);
            text(c.jsonPath);
            json(c.fields);
        }
        count(n.children.size());
        for (const TemplateNode& ch : n.children) node(ch);
    }

private:
    std::string& out_;
};

// Walks bytes it does not own, which must outlive it. Each read first checks what is left and
// throws std::runtime_error if that is too little, so short input ends in an exception, not a read
// past the end.
class Reader {
public:
    explicit Reader(std::string_view in) : p_(in.data()), end_(in.data() + in.size()) {}
    bool done() const { return p_ == end_; }
    unsigned char byte() {
        need(1);
        return static_cast<unsigned char>(*p_++);
    }
    std::uint64_t count() {
        std::uint64_t n = 0;
        // Takes ten bytes at most, at shifts 0 to 63. For 0xAC 0x02 the first byte gives 44 and
        // the second 2 << 7 = 256, together 300.
        for (int shift = 0; shift < 64; shift += 7) {
            const unsigned char b = byte();
            n |= std::uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return n;
        }
        throw std::runtime_error("a count runs on");
    }
    /// A count of things each at least `least` bytes long, which the bytes left can hold.
    std::size_t items(std::size_t least) {
        const std::uint64_t n = count();
        // Dividing avoids the overflow that n * least could have. With 100 bytes left and a least
        // of 40, a count of 2 passes and 3 throws, before the caller allocates room for the items.
        if (n > std::uint64_t(end_ - p_) / least) throw std::runtime_error("a count larger than what follows");
        return std::size_t(n);
    }
    template <class T>
    T raw() {
        need(sizeof(T));
        T v;
        std::memcpy(&v, p_, sizeof v);
        p_ += sizeof v;
        return v;
    }
    std::string text() {
        const std::size_t n = items(1);
        std::string s(p_, n);
        p_ += n;
        return s;
    }

    nlohmann::json json(int depth = 0) {
        // Each level of nesting is a level of recursion, so the limit keeps input from using up
        // the stack.
        if (depth > kMaxJsonDepth) throw std::runtime_error("values nested too deep");
        switch (static_cast<JsonTag>(byte())) {
            case JsonTag::null: return nullptr;
            case JsonTag::no: return false;
            case JsonTag::yes: return true;
            case JsonTag::integer: return raw<std::int64_t>();
            case JsonTag::unsignedInteger: return raw<std::uint64_t>();
            case JsonTag::real: return raw<double>();
            case JsonTag::string: return text();
            case JsonTag::array: {
                nlohmann::json a = nlohmann::json::array();
                auto& items = a.get_ref<nlohmann::json::array_t&>();
                // The local items hides the method, hence this->. A value has at least its tag
                // byte, so 1 is the floor.
                const std::size_t n = this->items(1);
                items.reserve(n);
                for (std::size_t i = 0; i < n; ++i) items.push_back(json(depth + 1));
                return a;
            }
            case JsonTag::object: {
                nlohmann::json o = nlohmann::json::object();
                auto& members = o.get_ref<nlohmann::json::object_t&>();
                for (std::size_t i = 0, n = items(2); i < n; ++i) {
                    std::string key = text();
                    // Keys were written in the sorted order of the object's map, so the end is the
                    // right hint and saves a search. A key that comes twice keeps its first value.
                    members.emplace_hint(members.end(), std::move(key), json(depth + 1));
                }
                return o;
            }
        }
        throw std::runtime_error("an unknown kind of value");
    }

    void node(TemplateNode& n, int depth = 0) {
        if (depth > kMaxJsonDepth) throw std::runtime_error("objects nested too deep");
        n.name = text();
        n.tag = text();
        n.active = byte() != 0;
        float f[9];
        for (float& x : f) x = raw<float>();
        n.position = {f[0], f[1], f[2]};
        n.rotation = f[3];
        n.scale = {f[4], f[5], f[6]};
        n.size = {f[7], f[8]};
        n.jsonPath = text();
        // Four bytes is the least a component takes: class name length, enabled byte, path length
        // and the tag of its fields.
        n.components.resize(items(4));
        for (TemplateComponent& c : n.components) {
            const std::string type = text();
            c.cls = ClassRegistry::get().find(type);
            if (!c.cls) throw std::runtime_error("unknown component class \"" + type + "\"");
            c.enabled = byte() != 0;
            c.jsonPath = text();
            c.fields = json();
            if (!c.fields.is_object()) throw std::runtime_error("a component's fields are not an object");
        }
        // The smallest node takes 42 bytes: 3 for name, tag and active flag, 36 for nine floats, 3
        // for the path and the two counts. A floor of 40 therefore refuses no whole node; adding
        // or removing fields means checking it again.
        n.children.resize(items(40));
        for (TemplateNode& ch : n.children) node(ch, depth + 1);
    }

private:
    const char* p_;
    const char* end_;
    void need(std::size_t n) const {
        if (std::size_t(end_ - p_) < n) throw std::runtime_error("cut short");
    }
};

}  // namespace

/// The file mapped read-only: a start touches only the pages of the trees it loads. A
/// pack is only ever replaced by a rename, never written in place, so the mapped file
/// keeps its bytes for as long as the game runs.
struct ContentPack::Mapping {
    const char* data = nullptr;
    std::size_t size = 0;
    ~Mapping() {
        if (data) munmap(const_cast<char*>(data), size);
    }
};

// Defined here, where Mapping is complete, because the unique_ptr to it must be able to delete it.
ContentPack::ContentPack() = default;
ContentPack::~ContentPack() = default;

namespace {
/// Maps the whole file; false when it cannot be read or is far too large to be a pack.
bool mapWhole(const std::string& path, const char*& data, std::size_t& size, bool& missing) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Only an absent file counts as missing, which open() passes over without a message. errno is
    // read at once, before another call can change it.
    missing = fd < 0 && errno == ENOENT;
    if (fd < 0) return false;
    struct stat st{};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && std::uint64_t(st.st_size) <= kMaxPackBytes;
    // mmap refuses a length of zero, so an empty file succeeds with data left null, and open()
    // turns it away by its size.
    if (ok && st.st_size > 0) {
        void* p = mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        ok = p != MAP_FAILED;
        if (ok) {
            data = static_cast<const char*>(p);
            size = std::size_t(st.st_size);
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace

void ContentPack::packTree(const Template& t, std::string& out) { Writer(out).node(t.root); }

std::shared_ptr<Template> ContentPack::unpackTree(std::string_view bytes, const std::string& name, const std::string& file) {
    auto t = std::make_shared<Template>();
    t->name = name;
    t->file = file;
    Reader r(bytes);
    r.node(t->root);
    // Leftover bytes mean the input does not match the layout, even if each field could be read.
    if (!r.done()) throw std::runtime_error("bytes left after the tree");
    return t;
}

bool ContentPack::write(const std::string& path, const std::string& digest, const std::vector<std::shared_ptr<const Template>>& templates,
                        const std::map<int, std::shared_ptr<const Template>>& scenes) {
    // Any other length would shift the index size and checksum from their fixed places.
    if (digest.size() != kDigestSize) return false;
    // The parts first, then the index that says where each lies, then the two joined.
    std::string body;
    std::string index;
    Writer w(index);
    // Starts count from the beginning of the body, because the index's final length, and so the
    // body's place in the file, is not known yet. Trees of 100 and 50 bytes get starts 0 and 100.
    auto part = [&](const Template& t) {
        const std::size_t start = body.size();
        packTree(t, body);
        w.count(start);
        w.count(body.size() - start);
        w.raw(ByteDigest::of(body.data() + start, body.size() - start));
    };
    w.count(templates.size());
    for (const auto& t : templates) {
        w.text(t->name);
        part(*t);
    }
    w.count(scenes.size());
    for (const auto& [buildIndex, t] : scenes) {
        w.count(std::uint64_t(buildIndex));
        w.text(t->name);
        part(*t);
    }
    std::string head(kMagic, sizeof kMagic);
    head += digest;
    Writer h(head);
    h.raw(std::uint64_t(index.size()));
    // At this point head holds 48 bytes: format, digest and index size, the same range open()
    // checks. The checksum is computed before it is appended, so it does not cover itself.
    h.raw(ByteDigest::of(head.data(), head.size()) ^ ByteDigest::of(index.data(), index.size()));

    return replaceFile(path, {head, index, body});
}

// Each check makes the next one's reads valid: size and format, content digest, index size,
// checksum, then the index entries. The trees' own checksums wait for unpackPart, so opening does
// not read the trees. A refusal drops the partly filled pack, which also unmaps the file.
std::unique_ptr<ContentPack> ContentPack::open(const std::string& path, const std::string& digest, std::string& why) {
    why.clear();
    auto pack = std::unique_ptr<ContentPack>(new ContentPack());
    pack->path_ = path;
    bool missing = false;
    pack->map_ = std::make_unique<Mapping>();
    if (!mapWhole(path, pack->map_->data, pack->map_->size, missing)) {
        if (!missing) why = "the parsed content " + path + " cannot be read; reading the content files instead";
        return nullptr;
    }
    const std::string_view b(pack->map_->data ? pack->map_->data : "", pack->map_->size);
    auto refuse = [&](const std::string& what) {
        why = "the parsed content " + path + " " + what + "; it is not used, the content files are read instead";
        return nullptr;
    };
    if (b.size() < kHeadSize || std::memcmp(b.data(), kMagic, sizeof kMagic) != 0)
        return refuse("is not a parsed content file of this format");
    if (b.compare(sizeof kMagic, kDigestSize, digest) != 0) return refuse("was made from other content");
    std::uint64_t indexSize = 0, checksum = 0;
    std::memcpy(&indexSize, b.data() + kIndexSizeAt, sizeof indexSize);
    std::memcpy(&checksum, b.data() + kChecksumAt, sizeof checksum);
    // The file is known to hold a whole head by now, so the subtraction cannot wrap.
    if (indexSize > b.size() - kHeadSize) return refuse("is cut short");
    const std::string_view index(b.data() + kHeadSize, std::size_t(indexSize));
    if ((ByteDigest::of(b.data(), kChecksumAt) ^ ByteDigest::of(index.data(), index.size())) != checksum) return refuse("is damaged");
    try {
        const std::uint64_t bodyStart = kHeadSize + indexSize, bodySize = b.size() - bodyStart;
        Reader ir(index);
        auto part = [&](Part& p) {
            const std::uint64_t at = ir.count();
            p.size = ir.count();
            p.checksum = ir.raw<std::uint64_t>();
            // Testing at first keeps bodySize - at from wrapping, and no sum is formed that could
            // overflow. In a body of 150 bytes, a part at 100 may have size 50 but not 51.
            if (at > bodySize || p.size > bodySize - at) throw std::runtime_error("a part lies outside the file");
            // From here on the offset counts from the start of the file: with a 200-byte index the
            // body starts at 56 + 200 = 256, so a part at 100 lies at 356.
            p.offset = bodyStart + at;
        };
        for (std::size_t i = 0, n = ir.items(3); i < n; ++i) {
            std::string name = ir.text();
            part(pack->templates_[std::move(name)]);
        }
        for (std::size_t i = 0, n = ir.items(3); i < n; ++i) {
            const std::uint64_t buildIndex = ir.count();
            // Checked while still 64 bits wide, before the narrowing to int.
            if (buildIndex > 999999) throw std::runtime_error("a scene's build index is out of range");
            Part& p = pack->scenes_[int(buildIndex)];
            p.stem = ir.text();
            part(p);
        }
        if (!ir.done()) throw std::runtime_error("bytes left after the index");
    } catch (const std::runtime_error& e) {
        return refuse(std::string("is damaged (") + e.what() + ")");
    }
    return pack;
}

std::vector<std::string> ContentPack::templateNames() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : templates_) out.push_back(name);
    return out;
}

std::vector<int> ContentPack::sceneIndices() const {
    std::vector<int> out;
    for (const auto& [index, _] : scenes_) out.push_back(index);
    return out;
}

std::string ContentPack::sceneStem(int buildIndex) const {
    const auto it = scenes_.find(buildIndex);
    return it == scenes_.end() ? std::string() : it->second.stem;
}

std::shared_ptr<Template> ContentPack::unpackPart(const Part& p, const std::string& name, const std::string& file, std::string& why) const {
    const std::string_view bytes(map_->data + p.offset, std::size_t(p.size));
    if (ByteDigest::of(bytes.data(), bytes.size()) != p.checksum) {
        why = "the parsed content " + path_ + " is damaged (the part of " + name + "); the content files are read instead";
        return nullptr;
    }
    try {
        return unpackTree(bytes, name, file);
    } catch (const std::runtime_error& e) {
        // A matching checksum does not rule this out: the tree may name a component class that is
        // not registered in this program.
        why = "the parsed content " + path_ + " is damaged (the part of " + name + ": " + e.what() + "); the content files are read instead";
        return nullptr;
    }
}

std::shared_ptr<Template> ContentPack::templateNamed(const std::string& name, const std::string& file, std::string& why) const {
    const auto it = templates_.find(name);
    // Leaves why untouched, so a caller that passes it in empty can tell a name the pack lacks
    // from a damaged part.
    if (it == templates_.end()) return nullptr;
    return unpackPart(it->second, name, file, why);
}

std::shared_ptr<Template> ContentPack::scene(int buildIndex, const std::string& file, std::string& why) const {
    const auto it = scenes_.find(buildIndex);
    if (it == scenes_.end()) return nullptr;
    // The stored stem becomes the template's name, since the caller gives only a build index.
    return unpackPart(it->second, it->second.stem, file, why);
}

}  // namespace paw
