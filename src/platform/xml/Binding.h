// Typed element bindings over TXMLNode.
//
// A binding class is a TXMLNode handle with one accessor per child element of its type. Each child is a
// small mixin, declared once per document family with the macros below and shared by every type of the
// family that has that child; a binding class lists its children's mixins in their declared order:
//
//     XML_TEXT(FonteRecursos)
//     XML_INT_NS(gen, Entidade)
//     XML_COMPLEX(MovimentoContabil, TXMLMovimentoContabil_t)
//     struct TXMLExemplo_t
//         : TXMLBinding<TXMLExemplo_t, Text_FonteRecursos, Int_gen_Entidade,
//                       Complex_MovimentoContabil_TXMLMovimentoContabil_t> {
//         using TXMLBinding::TXMLBinding;
//     };
//
// so that `r.FonteRecursos("01")` writes the child and `r.FonteRecursos()` reads it. The list of children
// is also available as data (`TXMLExemplo_t::ChildArray`), for code that walks every type alike.
//
// One naming rule, applied by the macros themselves: the accessor is the child's local name, and the mixin
// is named <kind>_[<prefix>_]<local name>[_<binding class>]: Text_, Int_, TextAttr_ and IntAttr_ for simple
// children and attributes, Complex_ and List_ followed by the child's (or item's) binding class. A mixin
// therefore says what it reads and writes, and two types of a family that share a child share its mixin.
// Each document family keeps its bindings in a C++ namespace of its own, so that families whose schemas
// give the same type name different children (the header of the monthly and of the planning files) do not
// meet.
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

// The accessor pair of one simple child or attribute: `Value` is what the reader yields, `Param` what the
// writer takes, `Read` and `Write` the TXMLNode operations behind them.
#define XML_SIMPLE_MIXIN_(Mixin, Kind, Accessor, QName, Value, Param, Read, Write)     \
    template <class D>                                                                 \
    struct Mixin {                                                                     \
        static constexpr TXMLChildInfo Info{QName, TXMLChildKind::Kind, nullptr};      \
        Value Accessor() const { return static_cast<const D&>(*this).Read(QName); }    \
        void Accessor(Param v) const { static_cast<const D&>(*this).Write(QName, v); } \
    };

// Simple children: text, or an integer in decimal digits.
#define XML_TEXT(Local)                                                                            \
    XML_SIMPLE_MIXIN_(Text_##Local, Text, Local, #Local, std::string, std::string_view, ChildText, \
                      SetChildText)
#define XML_TEXT_NS(Prefix, Local)                                                           \
    XML_SIMPLE_MIXIN_(Text_##Prefix##_##Local, Text, Local, #Prefix ":" #Local, std::string, \
                      std::string_view, ChildText, SetChildText)
#define XML_INT(Local) \
    XML_SIMPLE_MIXIN_(Int_##Local, Integer, Local, #Local, int64_t, int64_t, ChildInt, SetChildInt)
#define XML_INT_NS(Prefix, Local)                                                                   \
    XML_SIMPLE_MIXIN_(Int_##Prefix##_##Local, Integer, Local, #Prefix ":" #Local, int64_t, int64_t, \
                      ChildInt, SetChildInt)

// Attributes of the element itself.
#define XML_TEXT_ATTR(Local)                                                                         \
    XML_SIMPLE_MIXIN_(TextAttr_##Local, TextAttribute, Local, #Local, std::string, std::string_view, \
                      Attribute, SetAttribute)
#define XML_INT_ATTR(Local)                                                                             \
    XML_SIMPLE_MIXIN_(IntAttr_##Local, IntegerAttribute, Local, #Local, int64_t, int64_t, AttributeInt, \
                      SetAttributeInt)

// Reading a complex child creates it when missing and yields its binding.
#define XML_COMPLEX_MIXIN_(Mixin, Accessor, QName, Type)                                      \
    template <class D>                                                                        \
    struct Mixin {                                                                            \
        static constexpr TXMLChildInfo Info{QName, TXMLChildKind::Complex, &Type::ChildList}; \
        Type Accessor() const { return Type(static_cast<const D&>(*this).ChildNode(QName)); } \
    };
#define XML_COMPLEX(Local, Type) XML_COMPLEX_MIXIN_(Complex_##Local##_##Type, Local, #Local, Type)
#define XML_COMPLEX_NS(Prefix, Local, Type) \
    XML_COMPLEX_MIXIN_(Complex_##Prefix##_##Local##_##Type, Local, #Prefix ":" #Local, Type)

// A repeated child: the list of its items.
#define XML_LIST_MIXIN_(Mixin, Accessor, QName, Item)                                                   \
    template <class D>                                                                                  \
    struct Mixin {                                                                                      \
        static constexpr TXMLChildInfo Info{QName, TXMLChildKind::List, &Item::ChildList};              \
        TXMLList<Item> Accessor() const { return TXMLList<Item>(static_cast<const D&>(*this), QName); } \
    };
#define XML_LIST(Local, Item) XML_LIST_MIXIN_(List_##Local##_##Item, Local, #Local, Item)
#define XML_LIST_NS(Prefix, Local, Item) \
    XML_LIST_MIXIN_(List_##Prefix##_##Local##_##Item, Local, #Prefix ":" #Local, Item)
