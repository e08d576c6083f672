// Storage of a TXMLDocument, shared by the tree operations and the serialiser.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/xml/Document.h"

namespace xmltree {

constexpr uint32_t kNone = UINT32_MAX;

// Where a text lies in the document's text blocks.
struct TextRef {
    uint32_t block = 0;
    uint32_t offset = 0;
    uint32_t length = 0;
};

// One element: 36 bytes. Children form a singly linked chain with a pointer to the last one, so an
// element gets a new last child in constant time.
struct Node {
    uint32_t name;
    uint32_t parent;
    uint32_t first;
    uint32_t last;
    uint32_t next;
    uint32_t attr;  // first attribute, or kNone
    TextRef text;
};

struct Attr {
    uint32_t name;
    uint32_t next;
    TextRef value;
};

// An interned qualified name and its local part (the id of the unprefixed name).
struct Name {
    std::string qualified;
    uint32_t local;
    uint32_t prefixLength;  // 0 when unprefixed, otherwise the position of ':'
};

// Fixed-size chunks: growing never copies what is there and never holds two copies at once.
template <class T, unsigned Shift>
class ChunkedArray {
  public:
    T& operator[](uint32_t i) { return chunks_[i >> Shift][i & kMask]; }
    const T& operator[](uint32_t i) const { return chunks_[i >> Shift][i & kMask]; }
    uint32_t size() const { return size_; }
    uint32_t push_back(const T& v) {
        if ((size_ & kMask) == 0) chunks_.emplace_back(new T[kChunk]);
        chunks_.back()[size_ & kMask] = v;
        return size_++;
    }

  private:
    static constexpr uint32_t kChunk = 1u << Shift;
    static constexpr uint32_t kMask = kChunk - 1;
    std::vector<std::unique_ptr<T[]>> chunks_;
    uint32_t size_ = 0;
};

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace xmltree

struct TXMLDocument::Impl {
    std::string version = "1.0";
    std::string encoding;
    uint32_t root = xmltree::kNone;
    std::vector<std::pair<std::string, std::string>> namespaces;  // prefix, URI; on the root, in order

    xmltree::ChunkedArray<xmltree::Node, 16> nodes;
    std::vector<xmltree::Attr> attrs;
    std::deque<xmltree::Name> names;  // stable: views of names stay valid while names are added
    std::unordered_map<std::string, uint32_t, xmltree::StringHash, std::equal_to<>> nameIds;
    std::vector<std::unique_ptr<char[]>> blocks;
    uint32_t current = xmltree::kNone;  // the block being filled
    uint32_t currentUsed = 0;

    uint32_t Intern(std::string_view qualified);
    std::string_view NameOf(uint32_t id) const { return names[id].qualified; }
    std::string_view TextOf(const xmltree::TextRef& t) const {
        return t.length == 0 ? std::string_view{}
                             : std::string_view(blocks[t.block].get() + t.offset, t.length);
    }
    xmltree::TextRef Store(std::string_view text);
    uint32_t NewElement(uint32_t parent, uint32_t name);  // appended as the parent's last child
    uint32_t NameUnder(uint32_t parent,
                       std::string_view name);  // a new child's name: prefixes follow namespaces
    bool Matches(uint32_t nodeName, uint32_t wanted) const {
        return nodeName == wanted || names[nodeName].local == wanted;
    }
    uint32_t FindChild(uint32_t parent, uint32_t wanted) const;
    void Unlink(uint32_t node);
};
