/*
 * Creates the two annual documents: each function hands a fixed model of its frame to
 * CRIA_DOCUMENTO_AUDESP and wraps the returned root in its typed binding.
 */
#include "model/annual/Balancos.h"
#include "model/annual/Conciliacoes.h"

namespace balancos {

TXMLBalancosType CRIA_BALANCOS(TXMLDocument& doc, std::string_view baseNamespace, std::string_view esquema) {
    // The empty prefix and "bal" share one path, so both stand for the same namespace URI; the
    // empty one also supplies the URI in schemaLocation.
    static const TModeloDocumento modelo{
        "bal:Balancos",
        {{"", "balancos"}, {"gen", "generico"}, {"bal", "balancos"}, {"xs", kNamespaceXs}},
        "../balancos/"};
    return TXMLBalancosType(CRIA_DOCUMENTO_AUDESP(doc, modelo, baseNamespace, esquema));
}

}  // namespace balancos

namespace conciliacoes {

TXMLConciliacoesBancarias_t CRIA_CONCILIACOES(TXMLDocument& doc, std::string_view baseNamespace,
                                              std::string_view esquema) {
    static const TModeloDocumento modelo{
        "cb:ConciliacoesBancarias",
        {{"", "conciliacoes"}, {"cb", "conciliacoes"}, {"gen", "generico"}, {"xs", kNamespaceXs}},
        "../conciliacoes/"};
    return TXMLConciliacoesBancarias_t(CRIA_DOCUMENTO_AUDESP(doc, modelo, baseNamespace, esquema));
}

}  // namespace conciliacoes
