// The element tree behind every generated file: documents of millions of elements are built in memory,
// element by element, and written once. Nodes are small records in a document-owned arena (names interned,
// text in blocks), so a document costs about as much memory as the text it writes. Files that are read
// are parsed with libxml2 instead.
//
// TXMLNode and TXMLNodeCollection are handles: a document pointer and a node number. They are cheap to
// copy and stay valid as long as the document lives; the document cannot be copied or moved.
//
// Rules the bindings rely on:
// - a child is found by its qualified name or by its local name ("Numero" finds "gen:Numero");
// - a missing child is created on first touch and appended last, so the written order of an element's
//   children is the order in which they were first touched;
// - an unprefixed name created under a prefixed element belongs to the parent's namespace: it takes the
//   parent's prefix ("Numero" under "gen:CNPJ" becomes "gen:Numero"), unless the root declares that
//   namespace as the default one too ("Descritor" under "bal:Balancos" stays "Descritor" when "bal" and
//   the default namespace are the same); names under unprefixed elements stay unprefixed;
// - namespaces are declared on the root only, in the order of declaration; no other element carries one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TXMLDocument;

class TXMLNode {
  public:
    TXMLNode() = default;

    bool IsNull() const { return doc_ == nullptr; }
    explicit operator bool() const { return doc_ != nullptr; }
    bool operator==(const TXMLNode& o) const { return doc_ == o.doc_ && id_ == o.id_; }

    TXMLDocument& OwnerDocument() const { return *doc_; }
    TXMLNode ParentNode() const;   // null for the root
    std::string NodeName() const;  // qualified name, as written
    std::string LocalName() const;

    // The element's own text (UTF-8). Setting it replaces the previous text.
    std::string Text() const;
    void SetText(std::string_view text) const;

    // The first child named `name`, created empty at the end when there is none.
    TXMLNode ChildNode(std::string_view name) const;
    // A new child named `name` at the end, whether or not one exists already.
    TXMLNode AddChild(std::string_view name) const;

    // Simple children: read or write the text of ChildNode(name). Integers in decimal digits with a leading
    // minus; reading an integer that is empty or not a number throws std::invalid_argument.
    std::string ChildText(std::string_view name) const { return ChildNode(name).Text(); }
    void SetChildText(std::string_view name, std::string_view text) const { ChildNode(name).SetText(text); }
    int64_t ChildInt(std::string_view name) const;
    void SetChildInt(std::string_view name, int64_t value) const;

    // Attributes of this element ("" when absent).
    std::string Attribute(std::string_view name) const;
    void SetAttribute(std::string_view name, std::string_view value) const;
    int64_t AttributeInt(std::string_view name) const;
    void SetAttributeInt(std::string_view name, int64_t value) const;

    // Root only: declares a namespace prefix ("" for the default namespace). Declaring a prefix again
    // replaces its URI in place.
    void DeclareNamespace(std::string_view prefix, std::string_view uri) const;
    // Root only: a namespace-qualified attribute ("xsi:schemaLocation"); its prefix is declared with `uri`
    // when the root does not declare it yet.
    void SetAttributeNS(std::string_view qualifiedName, std::string_view uri, std::string_view value) const;

  protected:
    TXMLNode(TXMLDocument* doc, uint32_t id) : doc_(doc), id_(id) {}

  private:
    friend class TXMLDocument;
    friend class TXMLNodeCollection;
    TXMLDocument* doc_ = nullptr;
    uint32_t id_ = 0;
};

// The items of one repeated child: ordinary children of the parent element named like the item, in
// document order. Other children of the parent (simple children, items of other lists) are not counted.
// Count and Nodes walk the parent's children; Add is constant time.
class TXMLNodeCollection {
  public:
    TXMLNodeCollection() = default;
    TXMLNodeCollection(const TXMLNode& parent, std::string_view itemName);

    int Count() const;
    TXMLNode Nodes(int index) const;  // zero-based; throws std::out_of_range
    void Clear() const;
    void Delete(int index) const;            // throws std::out_of_range
    int Remove(const TXMLNode& item) const;  // index the item had, or -1 when it is not an item here

    // A new item as the parent's last child.
    TXMLNode AddItem() const;
    // A new item just before the item at `index`; at the end when index >= Count().
    TXMLNode InsertItem(int index) const;

    const TXMLNode& Parent() const { return parent_; }

  private:
    TXMLNode parent_;
    uint32_t name_ = 0;
};

// How a document is written out.
struct TXMLSaveOptions {
    // Declared in the XML declaration and used for the bytes: "ISO-8859-1" (a character outside Latin-1
    // becomes a decimal character reference) or "UTF-8". Empty: the document's encoding.
    std::string encoding;
    // The tag name to write for an element (start and end tag alike), given its name and its level (0 for
    // the root); the view must stay valid until the element is written. Empty: names as they are.
    std::function<std::string_view(const TXMLNode& element, std::string_view name, size_t level)> tagName;
};

class TXMLDocument {
  public:
    TXMLDocument();
    ~TXMLDocument();
    TXMLDocument(const TXMLDocument&) = delete;
    TXMLDocument& operator=(const TXMLDocument&) = delete;

    const std::string& Version() const;
    void SetVersion(std::string version);
    const std::string& Encoding() const;
    void SetEncoding(std::string encoding);

    // Creates the document element; a document has one (std::logic_error on a second).
    TXMLNode CreateDocumentElement(std::string_view name);
    TXMLNode DocumentElement() const;  // null before CreateDocumentElement

    // Serialises the document as lines (without line ends): the XML declaration alone on the first line,
    // then each element on its own line indented by two blanks per level below the root; the text of a
    // simple element stays on its line; an element without children and text is written "<Name/>". A line
    // break inside a text ends the line there. The bytes are already in the chosen encoding.
    void Save(const TXMLSaveOptions& options, const std::function<void(std::string_view line)>& line) const;

    // Elements created so far (including any removed later).
    size_t ElementCount() const;

  private:
    friend class TXMLNode;
    friend class TXMLNodeCollection;
    struct Impl;
    std::unique_ptr<Impl> d_;
};
