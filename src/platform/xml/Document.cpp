/*
 * Keeps an XML tree as records that refer to each other by 32-bit index, with kNone standing for
 * no record, while a TXMLNode is only a document pointer and an index into its nodes. Names are
 * interned into one table, so a search compares ids instead of strings. Text is appended to blocks
 * and referred to by block, offset and length. Children form a singly linked list with a first and
 * a last, which makes appending immediate but makes removal walk the siblings. Collections hold no
 * items: they walk the parent's children on every call, so edits made through other handles show
 * at once.
 */
#include <charconv>
#include <cstring>
#include <stdexcept>

#include "platform/xml/DocumentImpl.h"

using namespace xmltree;

namespace {

// Text is kept in blocks of 1 MiB; a text longer than a sixteenth of a block gets a block of its own.
constexpr uint32_t kBlockSize = 1u << 20;
// This is 65,536 bytes. A text of exactly that size still goes into a shared block, so moving on
// to a new shared block leaves less than that unused at the end of the old one.
constexpr uint32_t kOwnBlock = kBlockSize / 16;

std::string FormatInt(int64_t value) {
    // The longest int64_t, -9223372036854775808, takes 20 characters, so the conversion always
    // fits and its error code needs no test.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

int64_t ParseInt(std::string_view text, std::string_view what) {
    int64_t value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end pointer must be compared
    // too: "12a" would otherwise read as 12. Leading spaces, a leading "+" and values beyond 64
    // bits are refused as well.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
        throw std::invalid_argument("'" + std::string(text) + "' não é um valor inteiro válido (" +
                                    std::string(what) + ")");
    return value;
}

}  // namespace

// ---- storage ------------------------------------------------------------------------------------------

uint32_t TXMLDocument::Impl::Intern(std::string_view qualified) {
    if (auto it = nameIds.find(qualified); it != nameIds.end()) return it->second;
    auto colon = qualified.find(':');
    uint32_t local = kNone;
    // The local part is interned before this name takes its id, because the recursion may itself
    // append to names. In a fresh table "gen:Orgao" puts "Orgao" at 0 and itself at 1, with local
    // 0 and prefix length 3.
    if (colon != std::string_view::npos) local = Intern(qualified.substr(colon + 1));
    auto id = static_cast<uint32_t>(names.size());
    names.push_back({std::string(qualified), local == kNone ? id : local,
                     colon == std::string_view::npos ? 0u : static_cast<uint32_t>(colon)});
    nameIds.emplace(std::string(qualified), id);
    return id;
}

TextRef TXMLDocument::Impl::Store(std::string_view text) {
    if (text.empty()) return {};
    // Checked before the cast below, which would silently cut the length to 32 bits.
    if (text.size() > UINT32_MAX) throw std::length_error("texto longo demais para um elemento XML");
    auto length = static_cast<uint32_t>(text.size());
    uint32_t block;
    uint32_t offset = 0;
    if (length > kOwnBlock) {
        // A text with its own block leaves current and currentUsed alone, so the shared block goes
        // on being filled afterwards.
        blocks.emplace_back(new char[length]);
        block = static_cast<uint32_t>(blocks.size() - 1);
    } else {
        // With 1,048,000 bytes used, a text of 1,000 would pass the 1,048,576 limit, so a new
        // block starts and the remaining 576 bytes stay unused. A text is never split between
        // blocks.
        if (current == kNone || currentUsed + length > kBlockSize) {
            blocks.emplace_back(new char[kBlockSize]);
            current = static_cast<uint32_t>(blocks.size() - 1);
            currentUsed = 0;
        }
        block = current;
        offset = currentUsed;
        currentUsed += length;
    }
    std::memcpy(blocks[block].get() + offset, text.data(), length);
    return {block, offset, length};
}

// Appends the new element after the parent's last child, so creation order is document order. With
// kNone as parent the element is linked to nothing, which is how the root is made.
uint32_t TXMLDocument::Impl::NewElement(uint32_t parent, uint32_t name) {
    uint32_t id = nodes.push_back(Node{name, parent, kNone, kNone, kNone, kNone, {}});
    if (parent != kNone) {
        Node& p = nodes[parent];
        if (p.last == kNone)
            p.first = id;
        else
            nodes[p.last].next = id;
        p.last = id;
    }
    return id;
}

uint32_t TXMLDocument::Impl::NameUnder(uint32_t parent, std::string_view name) {
    // A name that already has a prefix is taken as given, and so is one without a parent to
    // inherit from.
    if (name.find(':') != std::string_view::npos || parent == kNone) return Intern(name);
    const Name& p = names[nodes[parent].name];
    if (p.prefixLength == 0) return Intern(name);
    // The child belongs to its parent's namespace. When the root declares that namespace as the default
    // one too, the child is written without a prefix; otherwise it takes the parent's.
    std::string qualified = p.qualified.substr(0, p.prefixLength + 1);
    const std::string* prefixUri = nullptr;
    const std::string* defaultUri = nullptr;
    for (const auto& [prefix, uri] : namespaces) {
        if (prefix.empty())
            defaultUri = &uri;
        else if (std::string_view(prefix) == std::string_view(qualified).substr(0, p.prefixLength))
            prefixUri = &uri;
    }
    // Under "gen:Entidade", a child "Nome" becomes "gen:Nome", unless gen and the default
    // namespace are both declared with the same URI, when it stays "Nome".
    if (prefixUri && defaultUri && *prefixUri == *defaultUri) return Intern(name);
    qualified += name;
    return Intern(qualified);
}

uint32_t TXMLDocument::Impl::FindChild(uint32_t parent, uint32_t wanted) const {
    for (uint32_t c = nodes[parent].first; c != kNone; c = nodes[c].next)
        if (Matches(nodes[c].name, wanted)) return c;
    return kNone;
}

// The node must be linked under its parent at this moment, since the search for its predecessor
// has no other stop. The record and its parent index remain, which lets InsertItem link the same
// node in again.
void TXMLDocument::Impl::Unlink(uint32_t node) {
    Node& n = nodes[node];
    Node& p = nodes[n.parent];
    uint32_t prev = kNone;
    for (uint32_t c = p.first; c != node; c = nodes[c].next) prev = c;
    if (prev == kNone)
        p.first = n.next;
    else
        nodes[prev].next = n.next;
    // Removing an only child sets last to kNone, the value NewElement takes to mean an empty list.
    if (p.last == node) p.last = prev;
    n.next = kNone;
}

// ---- document -----------------------------------------------------------------------------------------

TXMLDocument::TXMLDocument() : d_(std::make_unique<Impl>()) {}
TXMLDocument::~TXMLDocument() = default;

const std::string& TXMLDocument::Version() const { return d_->version; }
void TXMLDocument::SetVersion(std::string version) { d_->version = std::move(version); }
const std::string& TXMLDocument::Encoding() const { return d_->encoding; }
void TXMLDocument::SetEncoding(std::string encoding) { d_->encoding = std::move(encoding); }
// Counts element records created, including those since detached, because Unlink and Clear change
// links without shrinking nodes.
size_t TXMLDocument::ElementCount() const { return d_->nodes.size(); }

TXMLNode TXMLDocument::CreateDocumentElement(std::string_view name) {
    if (d_->root != kNone) throw std::logic_error("o documento XML já tem um elemento raiz");
    d_->root = d_->NewElement(kNone, d_->Intern(name));
    return TXMLNode(this, d_->root);
}

TXMLNode TXMLDocument::DocumentElement() const {
    if (d_->root == kNone) return {};
    // A handle carries a non-const document pointer, so even one obtained from a const document
    // can change the tree.
    return TXMLNode(const_cast<TXMLDocument*>(this), d_->root);
}

// ---- node ---------------------------------------------------------------------------------------------

TXMLNode TXMLNode::ParentNode() const {
    uint32_t p = doc_->d_->nodes[id_].parent;
    return p == kNone ? TXMLNode() : TXMLNode(doc_, p);
}

std::string TXMLNode::NodeName() const {
    auto& d = *doc_->d_;
    return std::string(d.NameOf(d.nodes[id_].name));
}

std::string TXMLNode::LocalName() const {
    auto& d = *doc_->d_;
    return std::string(d.NameOf(d.names[d.nodes[id_].name].local));
}

std::string TXMLNode::Text() const {
    auto& d = *doc_->d_;
    return std::string(d.TextOf(d.nodes[id_].text));
}

void TXMLNode::SetText(std::string_view text) const {
    auto& d = *doc_->d_;
    // The new text is stored apart and the reference redirected; the old bytes stay in their
    // block.
    d.nodes[id_].text = d.Store(text);
}

TXMLNode TXMLNode::ChildNode(std::string_view name) const {
    auto& d = *doc_->d_;
    // The search uses the name as given, while creation passes through NameUnder and may add the
    // parent's prefix. With several matching children the first one is returned.
    uint32_t found = d.FindChild(id_, d.Intern(name));
    if (found == kNone) found = d.NewElement(id_, d.NameUnder(id_, name));
    return TXMLNode(doc_, found);
}

TXMLNode TXMLNode::AddChild(std::string_view name) const {
    auto& d = *doc_->d_;
    return TXMLNode(doc_, d.NewElement(id_, d.NameUnder(id_, name)));
}

int64_t TXMLNode::ChildInt(std::string_view name) const { return ParseInt(ChildText(name), name); }

void TXMLNode::SetChildInt(std::string_view name, int64_t value) const {
    SetChildText(name, FormatInt(value));
}

std::string TXMLNode::Attribute(std::string_view name) const {
    auto& d = *doc_->d_;
    // Looks the name up without interning it, so a read adds nothing to the table; a name not in
    // the table can't belong to any attribute. An absent attribute and an empty one both read as
    // "".
    auto it = d.nameIds.find(name);
    if (it == d.nameIds.end()) return {};
    for (uint32_t a = d.nodes[id_].attr; a != kNone; a = d.attrs[a].next)
        if (d.attrs[a].name == it->second) return std::string(d.TextOf(d.attrs[a].value));
    return {};
}

void TXMLNode::SetAttribute(std::string_view name, std::string_view value) const {
    auto& d = *doc_->d_;
    uint32_t id = d.Intern(name);
    uint32_t last = kNone;
    for (uint32_t a = d.nodes[id_].attr; a != kNone; a = d.attrs[a].next) {
        if (d.attrs[a].name == id) {
            d.attrs[a].value = d.Store(value);
            return;
        }
        last = a;
    }
    // The index is taken before push_back, so it is the position of the new record. Linking it
    // after the last one keeps attributes in the order they were first set.
    auto index = static_cast<uint32_t>(d.attrs.size());
    d.attrs.push_back({id, kNone, d.Store(value)});
    if (last == kNone)
        d.nodes[id_].attr = index;
    else
        d.attrs[last].next = index;
}

// A missing attribute reads as "", which ParseInt refuses, so this throws instead of yielding 0.
int64_t TXMLNode::AttributeInt(std::string_view name) const { return ParseInt(Attribute(name), name); }

void TXMLNode::SetAttributeInt(std::string_view name, int64_t value) const {
    SetAttribute(name, FormatInt(value));
}

void TXMLNode::DeclareNamespace(std::string_view prefix, std::string_view uri) const {
    auto& d = *doc_->d_;
    // The document has a single namespace list, which NameUnder consults for every element
    // whatever its depth.
    if (id_ != d.root) throw std::logic_error("namespaces são declarados só no elemento raiz");
    for (auto& [p, u] : d.namespaces)
        if (p == prefix) {
            // Redeclaring a prefix replaces its URI, but names already chosen by NameUnder are not
            // revised.
            u = uri;
            return;
        }
    d.namespaces.emplace_back(prefix, uri);
}

void TXMLNode::SetAttributeNS(std::string_view qualifiedName, std::string_view uri,
                              std::string_view value) const {
    auto& d = *doc_->d_;
    auto colon = qualifiedName.find(':');
    if (colon == std::string_view::npos)
        throw std::invalid_argument("atributo sem prefixo: " + std::string(qualifiedName));
    std::string_view prefix = qualifiedName.substr(0, colon);
    bool declared = false;
    for (auto& [p, u] : d.namespaces)
        if (p == prefix) {
            // Unlike DeclareNamespace, a different URI for a known prefix is an error here, raised
            // before anything is written.
            if (u != uri)
                throw std::logic_error("prefixo já declarado com outro namespace: " + std::string(prefix));
            declared = true;
        }
    // DeclareNamespace accepts only the root, so on any other element the prefix must have been
    // declared beforehand.
    if (!declared) DeclareNamespace(prefix, uri);
    SetAttribute(qualifiedName, value);
}

// ---- collection ---------------------------------------------------------------------------------------

TXMLNodeCollection::TXMLNodeCollection(const TXMLNode& parent, std::string_view itemName)
    : parent_(parent), name_(parent.doc_->d_->Intern(itemName)) {}

int TXMLNodeCollection::Count() const {
    auto& d = *parent_.doc_->d_;
    int n = 0;
    for (uint32_t c = d.nodes[parent_.id_].first; c != kNone; c = d.nodes[c].next)
        if (d.Matches(d.nodes[c].name, name_)) ++n;
    return n;
}

// Finds the item by walking from the first child, counting only matching names, so a loop over
// indexes repeats the walk each time. A negative index goes straight to the exception.
TXMLNode TXMLNodeCollection::Nodes(int index) const {
    auto& d = *parent_.doc_->d_;
    int n = 0;
    if (index >= 0)
        for (uint32_t c = d.nodes[parent_.id_].first; c != kNone; c = d.nodes[c].next)
            if (d.Matches(d.nodes[c].name, name_) && n++ == index) return TXMLNode(parent_.doc_, c);
    throw std::out_of_range("índice fora da lista: " + std::to_string(index));
}

void TXMLNodeCollection::Clear() const {
    auto& d = *parent_.doc_->d_;
    Node& p = d.nodes[parent_.id_];
    uint32_t kept = kNone;  // last child kept so far
    for (uint32_t c = p.first, next; c != kNone; c = next) {
        // Saved first because a removed child has its own next cleared below.
        next = d.nodes[c].next;
        if (d.Matches(d.nodes[c].name, name_)) {
            d.nodes[c].next = kNone;
            continue;
        }
        if (kept == kNone)
            p.first = c;
        else
            d.nodes[kept].next = c;
        kept = c;
    }
    if (kept == kNone)
        p.first = kNone;
    else
        d.nodes[kept].next = kNone;
    // Without this, the next append would link to a removed child; when nothing was kept it
    // becomes kNone.
    p.last = kept;
}

void TXMLNodeCollection::Delete(int index) const { parent_.doc_->d_->Unlink(Nodes(index).id_); }

int TXMLNodeCollection::Remove(const TXMLNode& item) const {
    auto& d = *parent_.doc_->d_;
    int n = 0;
    for (uint32_t c = d.nodes[parent_.id_].first; c != kNone; c = d.nodes[c].next) {
        if (!d.Matches(d.nodes[c].name, name_)) continue;
        // Ids are unique only within one document, so the document must match too. The result is
        // the position among matching items, or -1 when the item isn't in this list.
        if (item.doc_ == parent_.doc_ && c == item.id_) {
            d.Unlink(c);
            return n;
        }
        ++n;
    }
    return -1;
}

TXMLNode TXMLNodeCollection::AddItem() const {
    auto& d = *parent_.doc_->d_;
    return TXMLNode(parent_.doc_, d.NewElement(parent_.id_, d.NameUnder(parent_.id_, d.NameOf(name_))));
}

TXMLNode TXMLNodeCollection::InsertItem(int index) const {
    if (index < 0) throw std::out_of_range("índice fora da lista: " + std::to_string(index));
    // An index at or past the end appends instead of throwing, unlike Nodes.
    if (index >= Count()) return AddItem();
    auto& d = *parent_.doc_->d_;
    uint32_t before = Nodes(index).id_;
    // Creating through AddItem gives the item the same naming as an appended one. Inserting X at 1
    // into A, B goes through A, B, X, then A, B, and ends as A, X, B.
    TXMLNode item = AddItem();
    // Move the new last child to just before `before`.
    d.Unlink(item.id_);
    Node& p = d.nodes[parent_.id_];
    uint32_t prev = kNone;
    for (uint32_t c = p.first; c != before; c = d.nodes[c].next) prev = c;
    // The item lands in front of an existing child, so the parent's last, already restored by
    // Unlink, needs no change.
    d.nodes[item.id_].next = before;
    if (prev == kNone)
        p.first = item.id_;
    else
        d.nodes[prev].next = item.id_;
    return item;
}
