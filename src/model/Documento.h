// The frame every AUDESP document is created in, whatever its family (monthly, planning, annual): the
// document settings, the root with the court's namespaces declared in their order and the schema reference.
// The generators then fill `Descritor` and their sections and hand the document to SALVA_XML.
//
// Each family keeps its bindings in a C++ namespace of its own (`mensal` for the three monthly documents);
// what all families share lives here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/fb/Value.h"
#include "platform/xml/Binding.h"
#include "platform/xml/Document.h"

// The XML Schema namespace, which some families declare on their root as "xs" without using it.
inline constexpr std::string_view kNamespaceXs = "http://www.w3.org/2001/XMLSchema";

// A namespace the root declares: its prefix ("" for the default namespace) and either the path of one of
// the court's namespaces under "/audesp/xml/" ("generico") or a whole URI (kNamespaceXs).
struct TNamespaceDocumento {
    std::string_view prefixo;
    std::string_view caminho;
};

// What distinguishes one document's frame from another's.
struct TModeloDocumento {
    std::string_view raiz;  // the root's name as written ("CadastrosContabeis", "bal:Balancos")
    std::vector<TNamespaceDocumento> namespaces;  // declared on the root in this order, the default one first
    std::string_view pastaEsquema;                // the schema folder reference ("../cadcontabeis/")
};

// The court's namespace of a path: `baseNamespace` (the installation's NAMESPACE setting, the scheme and
// host of the court) + "/audesp/xml/" + path. A missing or relative base is an error that names the
// setting (std::runtime_error): the files would otherwise carry relative namespaces that no schema accepts.
std::string NAMESPACE_AUDESP(std::string_view baseNamespace, std::string_view caminho);

// Creates the document's root in the new document `doc` (std::logic_error when it has one): version "1.0",
// encoding "ISO-8859-1", the namespaces of the model declared on the root in their order, then
// xsi:schemaLocation = the default namespace, a blank, the schema folder reference, `esquema` (the schema's
// base name, which the caller computes: month, year + 1...) and ".XSD".
TXMLNode CRIA_DOCUMENTO_AUDESP(TXMLDocument& doc, const TModeloDocumento& modelo,
                               std::string_view baseNamespace, std::string_view esquema);

// An amount in the form the files carry: two decimals, "." as separator, no thousands separator, a
// leading "-" when negative; rounded half away from zero. The program formats every amount itself, so a
// process setting never turns the separator into a comma.
std::string FORMATA_VALOR_XML(const fb::Decimal& valor);

// An amount child (mixin Amount_<name>): read and written as text, or written from an exact amount in the
// form above.
#define XML_AMOUNT(Local)                                                                              \
    template <class D>                                                                                 \
    struct Amount_##Local {                                                                            \
        static constexpr TXMLChildInfo Info{#Local, TXMLChildKind::Text, nullptr};                     \
        std::string Local() const { return static_cast<const D&>(*this).ChildText(#Local); }           \
        void Local(std::string_view v) const { static_cast<const D&>(*this).SetChildText(#Local, v); } \
        void Local(const fb::Decimal& v) const {                                                       \
            static_cast<const D&>(*this).SetChildText(#Local, FORMATA_VALOR_XML(v));                   \
        }                                                                                              \
    };
