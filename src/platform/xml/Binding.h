// Typed element bindings over TXMLNode.
//
// A binding class is a TXMLNode handle with one accessor per child element of its type. Each child is a
// small mixin, declared once with the macros below and shared by every type that has that child; a binding
// class lists its children's mixins in their declared order:
//
//     XML_TEXT_CHILD(FonteRecursos_, FonteRecursos, "FonteRecursos")
//     XML_INTEGER_CHILD(Entidade_, Entidade, "Entidade")
//     struct TXMLExemplo_t : TXMLBinding<TXMLExemplo_t, FonteRecursos_, Entidade_> {
//         using TXMLBinding::TXMLBinding;
//     };
//
// so that `r.FonteRecursos("01")` writes the child and `r.FonteRecursos()` reads it. The list of children
// is also available as data (`TXMLExemplo_t::Children`), for code that walks every type alike.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/xml/Document.h"

enum class TXMLChildKind { Text, Integer, TextAttribute, IntegerAttribute, Complex, List };

// One child of a binding type, in declared order. For complex children and lists, `children` gives the
// child type's own list.
struct TXMLChildInfo {
    std::string_view name;  // qualified name as registered ("gen:Orgao", "Numero", "Tipo")
    TXMLChildKind kind;
    std::span<const TXMLChildInfo> (*children)();
};

template <class Self, template <class> class... Children>
class TXMLBinding : public TXMLNode, public Children<Self>... {
  public:
    TXMLBinding() = default;
    explicit TXMLBinding(const TXMLNode& node) : TXMLNode(node) {}

    static constexpr std::array<TXMLChildInfo, sizeof...(Children)> ChildArray{Children<Self>::Info...};
    static std::span<const TXMLChildInfo> ChildList() { return ChildArray; }
};

// A repeated child: a TXMLNodeCollection whose items are bound to `Item`.
template <class Item>
class TXMLList : public TXMLNodeCollection {
  public:
    using TXMLNodeCollection::TXMLNodeCollection;

    Item Add() const { return Item(AddItem()); }
    Item Insert(int index) const { return Item(InsertItem(index)); }
    Item operator[](int index) const { return Item(Nodes(index)); }
    Item Items(int index) const { return Item(Nodes(index)); }
};

#define XML_TEXT_CHILD(Mixin, Accessor, QName)                                                           \
    template <class D>                                                                                   \
    struct Mixin {                                                                                       \
        static constexpr TXMLChildInfo Info{QName, TXMLChildKind::Text, nullptr};                        \
        std::string Accessor() const { return static_cast<const D&>(*this).ChildText(QName); }           \
        void Accessor(std::string_view v) const { static_cast<const D&>(*this).SetChildText(QName, v); } \
    };

#define XML_INTEGER_CHILD(Mixin, Accessor, QName)                                              \
    template <class D>                                                                         \
    struct Mixin {                                                                             \
        static constexpr TXMLChildInfo Info{QName, TXMLChildKind::Integer, nullptr};           \
        int64_t Accessor() const { return static_cast<const D&>(*this).ChildInt(QName); }      \
        void Accessor(int64_t v) const { static_cast<const D&>(*this).SetChildInt(QName, v); } \
    };

#define XML_TEXT_ATTRIBUTE(Mixin, Accessor, QName)                                                       \
    template <class D>                                                                                   \
    struct Mixin {                                                                                       \
        static constexpr TXMLChildInfo Info{QName, TXMLChildKind::TextAttribute, nullptr};               \
        std::string Accessor() const { return static_cast<const D&>(*this).Attribute(QName); }           \
        void Accessor(std::string_view v) const { static_cast<const D&>(*this).SetAttribute(QName, v); } \
    };

#define XML_INTEGER_ATTRIBUTE(Mixin, Accessor, QName)                                              \
    template <class D>                                                                             \
    struct Mixin {                                                                                 \
        static constexpr TXMLChildInfo Info{QName, TXMLChildKind::IntegerAttribute, nullptr};      \
        int64_t Accessor() const { return static_cast<const D&>(*this).AttributeInt(QName); }      \
        void Accessor(int64_t v) const { static_cast<const D&>(*this).SetAttributeInt(QName, v); } \
    };

// Reading a complex child creates it when missing and yields its binding.
#define XML_COMPLEX_CHILD(Mixin, Accessor, QName, Type)                                       \
    template <class D>                                                                        \
    struct Mixin {                                                                            \
        static constexpr TXMLChildInfo Info{QName, TXMLChildKind::Complex, &Type::ChildList}; \
        Type Accessor() const { return Type(static_cast<const D&>(*this).ChildNode(QName)); } \
    };

#define XML_LIST_CHILD(Mixin, Accessor, QName, Item)                                                    \
    template <class D>                                                                                  \
    struct Mixin {                                                                                      \
        static constexpr TXMLChildInfo Info{QName, TXMLChildKind::List, &Item::ChildList};              \
        TXMLList<Item> Accessor() const { return TXMLList<Item>(static_cast<const D&>(*this), QName); } \
    };
