#include "model/Documento.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>

#include "model/monthly/Documentos.h"

namespace {

std::string Texto(const TXMLDocument& doc) {
    std::string texto;
    doc.Save({}, [&](std::string_view l) { texto += std::string(l) + "\n"; });
    return texto;
}

// A planning descriptor as the planning files have it, beside the monthly one of the same name: the year is
// an integer there and the month a text that keeps its leading zero.
namespace planejamento_teste {
XML_INT_NS(gen, AnoExercicio)
XML_TEXT_NS(gen, TipoDocumento)
XML_TEXT_NS(gen, MesExercicio)
struct TXMLDescritor_t_gen
    : TXMLBinding<TXMLDescritor_t_gen, Int_gen_AnoExercicio, Text_gen_TipoDocumento, Text_gen_MesExercicio> {
    using TXMLBinding::TXMLBinding;
};
XML_COMPLEX(Descritor, TXMLDescritor_t_gen)
struct TXMLLOAAtualizada_t : TXMLBinding<TXMLLOAAtualizada_t, Complex_Descritor_TXMLDescritor_t_gen> {
    using TXMLBinding::TXMLBinding;
};
const TModeloDocumento kLOAAtualizada{"LOAAtualizada",
                                      {{"", "planejamento"}, {"aux", "auxiliar"}, {"gen", "generico"}},
                                      "../pecasplanejamento/"};
}  // namespace planejamento_teste

TEST(FrameDocumento, PlanningDocumentHasItsOwnDescriptorType) {
    TXMLDocument doc;
    planejamento_teste::TXMLLOAAtualizada_t raiz(CRIA_DOCUMENTO_AUDESP(
        doc, planejamento_teste::kLOAAtualizada, "http://tribunal.example", "AUDESP_LOA_ATUALIZADA_2011_A"));
    raiz.Descritor().AnoExercicio(2011);
    raiz.Descritor().TipoDocumento("PLAN-LOA-ATUALIZADA");
    raiz.Descritor().MesExercicio("08");
    EXPECT_EQ(raiz.Descritor().AnoExercicio(), 2011);
    EXPECT_EQ(Texto(doc),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
              "<LOAAtualizada xmlns=\"http://tribunal.example/audesp/xml/planejamento\" "
              "xmlns:aux=\"http://tribunal.example/audesp/xml/auxiliar\" "
              "xmlns:gen=\"http://tribunal.example/audesp/xml/generico\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xsi:schemaLocation=\"http://tribunal.example/audesp/xml/planejamento "
              "../pecasplanejamento/AUDESP_LOA_ATUALIZADA_2011_A.XSD\">\n"
              "  <Descritor>\n"
              "    <gen:AnoExercicio>2011</gen:AnoExercicio>\n"
              "    <gen:TipoDocumento>PLAN-LOA-ATUALIZADA</gen:TipoDocumento>\n"
              "    <gen:MesExercicio>08</gen:MesExercicio>\n"
              "  </Descritor>\n"
              "</LOAAtualizada>\n");
    // The monthly header of the same name is another type.
    static_assert(!std::is_same_v<planejamento_teste::TXMLDescritor_t_gen, mensal::TXMLDescritor_t_gen>);
}

// The annual files: a prefixed root, their own namespace declared both as the default and with a prefix,
// "xs" declared only, the schema of the following year.
TEST(FrameDocumento, AnnualRootIsPrefixedAndDeclaresXs) {
    const TModeloDocumento balancos{
        "bal:Balancos",
        {{"", "balancos"}, {"gen", "generico"}, {"bal", "balancos"}, {"xs", kNamespaceXs}},
        "../balancos/"};
    TXMLDocument doc;
    TXMLNode raiz =
        CRIA_DOCUMENTO_AUDESP(doc, balancos, "https://tribunal.example/", "AUDESP_BALANCOS_2012_A");
    raiz.ChildNode("Descritor").SetChildInt("gen:AnoReferencia", 2011);
    EXPECT_EQ(Texto(doc),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
              "<bal:Balancos xmlns=\"https://tribunal.example/audesp/xml/balancos\" "
              "xmlns:gen=\"https://tribunal.example/audesp/xml/generico\" "
              "xmlns:bal=\"https://tribunal.example/audesp/xml/balancos\" "
              "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xsi:schemaLocation=\"https://tribunal.example/audesp/xml/balancos "
              "../balancos/AUDESP_BALANCOS_2012_A.XSD\">\n"
              "  <Descritor>\n"
              "    <gen:AnoReferencia>2011</gen:AnoReferencia>\n"
              "  </Descritor>\n"
              "</bal:Balancos>\n");
}

// Without the court's address the files would carry relative namespaces: the setting is named instead, and
// the document is left without a root.
TEST(FrameDocumento, MissingOrRelativeNamespaceSettingIsAnErrorNamingIt) {
    for (const char* base : {"", "   ", "www.tribunal.example", "/audesp", "://tribunal.example"}) {
        TXMLDocument doc;
        try {
            mensal::CRIA_CONTAS_CORRENTES(doc, base, 2011, 3);
            ADD_FAILURE() << "accepted \"" << base << "\"";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("NAMESPACE (seção INSTALACAO do AUDESP.INI)"),
                      std::string::npos)
                << e.what();
        }
        EXPECT_TRUE(doc.DocumentElement().IsNull()) << base;
    }
    TXMLDocument doc;
    EXPECT_NO_THROW(mensal::CRIA_CONTAS_CORRENTES(doc, " urn:tribunal ", 2011, 3));
}

}  // namespace
