/*
 * Builds the common frame of the documents and formats their amounts. NAMESPACE_AUDESP turns the
 * installation's base address and a path into a full namespace, and CRIA_DOCUMENTO_AUDESP uses it
 * for the entries of the model that are not already whole URIs, then declares them on the root.
 */
#include "model/Documento.h"

#include <stdexcept>

namespace {

constexpr std::string_view kXsi = "http://www.w3.org/2001/XMLSchema-instance";

std::string_view Apara(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '/')) s.remove_suffix(1);
    return s;
}

// A URI scheme ("http", "https", "urn"...) followed by ':' and something after it.
bool Absoluto(std::string_view uri) {
    // A path such as "generico" has no colon and is therefore not absolute; a colon at either end
    // is refused as well.
    size_t dois = uri.find(':');
    if (dois == std::string_view::npos || dois == 0 || dois + 1 == uri.size()) return false;
    auto letra = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letra(uri[0])) return false;
    for (char c : uri.substr(0, dois))
        if (!letra(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
    return true;
}

}  // namespace

std::string NAMESPACE_AUDESP(std::string_view baseNamespace, std::string_view caminho) {
    std::string_view base = Apara(baseNamespace);
    if (base.empty())
        throw std::runtime_error(
            "A configuração NAMESPACE (seção INSTALACAO do AUDESP.INI) não foi informada: sem ela os "
            "arquivos XML "
            "não têm os namespaces do tribunal.");
    if (!Absoluto(base))
        throw std::runtime_error(
            "A configuração NAMESPACE (seção INSTALACAO do AUDESP.INI) deve ser um endereço completo, com o "
            "esquema "
            "e o servidor do tribunal (como http://servidor): \"" +
            std::string(baseNamespace) + "\"");
    return std::string(base) + "/audesp/xml/" + std::string(caminho);
}

TXMLNode CRIA_DOCUMENTO_AUDESP(TXMLDocument& doc, const TModeloDocumento& modelo,
                               std::string_view baseNamespace, std::string_view esquema) {
    // Every namespace is built first: a missing setting leaves the document untouched.
    std::vector<std::string> uris;
    // Stays empty unless the model has an entry with an empty prefix, and the schema reference
    // below needs it.
    std::string padrao;
    for (const TNamespaceDocumento& n : modelo.namespaces) {
        uris.push_back(Absoluto(n.caminho) ? std::string(n.caminho)
                                           : NAMESPACE_AUDESP(baseNamespace, n.caminho));
        if (n.prefixo.empty()) padrao = uris.back();
    }
    doc.SetVersion("1.0");
    TXMLNode raiz = doc.CreateDocumentElement(modelo.raiz);
    doc.SetEncoding("ISO-8859-1");
    for (size_t i = 0; i < uris.size(); ++i) raiz.DeclareNamespace(modelo.namespaces[i].prefixo, uris[i]);
    raiz.SetAttributeNS("xsi:schemaLocation", kXsi,
                        padrao + " " + std::string(modelo.pastaEsquema) + std::string(esquema) + ".XSD");
    return raiz;
}

std::string FORMATA_VALOR_XML(const fb::Decimal& valor) {
    // At scale 18 the divisor below reaches 10^16, which still fits 64 bits, as does twice the
    // remainder.
    if (valor.scale < 0 || valor.scale > 18) throw std::invalid_argument("escala de valor inválida");
    // Work on the magnitude in unsigned arithmetic (the most negative units have no positive int64).
    bool negativo = valor.units < 0;
    uint64_t magnitude =
        negativo ? 0 - static_cast<uint64_t>(valor.units) : static_cast<uint64_t>(valor.units);
    // 128 bits, because an amount with scale 0 is multiplied by 100 and could overflow 64 bits.
    unsigned __int128 centavos;
    if (valor.scale <= 2) {
        centavos = static_cast<unsigned __int128>(magnitude);
        for (int s = valor.scale; s < 2; ++s) centavos *= 10;
    } else {
        uint64_t divisor = 1;
        for (int s = 2; s < valor.scale; ++s) divisor *= 10;
        centavos = magnitude / divisor;
        // 12.345 arrives as 12345 with scale 3: the divisor is 10, the quotient 1234 and the
        // remainder 5, so it rounds up to 1235 and is written "12.35".
        if ((magnitude % divisor) * 2 >= divisor) ++centavos;  // half away from zero
    }
    std::string digitos;
    // At least three digits are produced, so 5 cents become "005" and then "0.05".
    do {
        digitos.insert(digitos.begin(), static_cast<char>('0' + static_cast<int>(centavos % 10)));
        centavos /= 10;
    } while (centavos > 0 || digitos.size() < 3);
    digitos.insert(digitos.size() - 2, 1, '.');
    // A value that rounds to zero is written without a sign.
    if (negativo && digitos.find_first_not_of("0.") != std::string::npos) digitos.insert(0, 1, '-');
    return digitos;
}
