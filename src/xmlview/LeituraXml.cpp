#include "xmlview/LeituraXml.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include "platform/ini/CodePage.h"

namespace fs = std::filesystem;

namespace xmlview {
namespace {

// No network, no DTD, no entity substitution: what the file declares is never fetched.
constexpr int kOpcoesSeguras = XML_PARSE_NONET | XML_PARSE_NOWARNING;

// What a read in progress may load. The entity loader below is process-wide (libxml2 has no other hook for
// the schema parser's includes and imports), so outside our reads it hands the request on unchanged.
struct Permissao {
    std::string arquivo;        // the one file being read
    std::string pastaEsquemas;  // schema files below this folder (with a trailing separator)
    std::vector<std::string>* recusas = nullptr;
};
thread_local const Permissao* permissao = nullptr;
xmlExternalEntityLoader carregadorAnterior = nullptr;

std::string Normaliza(const std::string& caminho) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::path(caminho), ec);
    return ec ? fs::path(caminho).lexically_normal().string() : p.string();
}

std::string Maiusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

bool Permitido(const Permissao& p, const char* url, xmlParserCtxtPtr ctxt) {
    if (url == nullptr) return false;
    std::string u = url;
    if (u.rfind("file://", 0) == 0) u = u.substr(7);
    else if (u.find("://") != std::string::npos) return false;  // network, whatever the scheme
    // A request made while a document is being read is for a DTD or an external entity: never loaded.
    if (ctxt != nullptr && (ctxt->inputNr > 0 || ctxt->input_id > 1)) return false;
    std::string caminho = Normaliza(u);
    if (!p.arquivo.empty() && caminho == p.arquivo) return true;
    if (p.pastaEsquemas.empty() || caminho.rfind(p.pastaEsquemas, 0) != 0) return false;
    return Maiusculas(fs::path(caminho).extension().string()) == ".XSD";
}

xmlParserInputPtr Carregador(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
    if (permissao == nullptr) return carregadorAnterior(url, id, ctxt);
    if (!Permitido(*permissao, url, ctxt)) {
        if (permissao->recusas) permissao->recusas->push_back(url ? url : "");
        return nullptr;
    }
    return carregadorAnterior(url, id, ctxt);
}

void InstalaCarregador() {
    static std::once_flag uma;
    std::call_once(uma, [] {
        xmlInitParser();
        carregadorAnterior = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(Carregador);
    });
}

// Collects libxml2's messages while it lives; the callback only appends (it never throws out of C code:
// a failed allocation there ends the program, as any in libxml2 itself would).
class Coletor {
public:
    explicit Coletor(const Permissao& p) {
        InstalaCarregador();
        anterior_ = permissao;
        permissao = &p;
        xmlSetStructuredErrorFunc(this, &Coletor::Recebe);
    }
    ~Coletor() {
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        permissao = anterior_;
    }
    Coletor(const Coletor&) = delete;
    Coletor& operator=(const Coletor&) = delete;

    static void Recebe(void* dados, xmlErrorPtr e) noexcept {
        if (e == nullptr || e->level == XML_ERR_WARNING) return;
        try {
            auto* self = static_cast<Coletor*>(dados);
            Bruto b;
            b.linha = e->line;
            b.coluna = e->domain == XML_FROM_SCHEMASV ? 0 : e->int2;
            b.causa = e->message ? e->message : "";
            while (!b.causa.empty() && (b.causa.back() == '\n' || b.causa.back() == '\r')) b.causa.pop_back();
            if (e->node != nullptr && e->domain == XML_FROM_SCHEMASV) {
                auto* n = static_cast<xmlNode*>(e->node);
                if (n->type == XML_ATTRIBUTE_NODE) {
                    b.nome = reinterpret_cast<const char*>(n->name);
                    b.atributo = true;
                    if (n->parent) b.linha = xmlGetLineNo(n->parent);
                } else {
                    if (n->ns && n->ns->prefix)
                        b.nome = std::string(reinterpret_cast<const char*>(n->ns->prefix)) + ":";
                    b.nome += reinterpret_cast<const char*>(n->name);
                    if (b.linha <= 0) b.linha = xmlGetLineNo(n);
                }
            }
            self->brutos.push_back(std::move(b));
        } catch (...) {
            // Nothing may leave a C callback; a message lost to memory exhaustion is the lesser harm.
        }
    }

    struct Bruto {
        int linha = 0, coluna = 0;
        std::string causa, nome;
        bool atributo = false;
    };
    std::vector<Bruto> brutos;

private:
    const Permissao* anterior_;
};

std::vector<std::string> Linhas(const std::string& texto) {
    std::vector<std::string> linhas;
    size_t inicio = 0;
    for (size_t i = 0; i <= texto.size(); ++i) {
        if (i == texto.size() || texto[i] == '\n') {
            std::string l = texto.substr(inicio, i - inicio);
            if (!l.empty() && l.back() == '\r') l.pop_back();
            linhas.push_back(std::move(l));
            inicio = i + 1;
        }
    }
    return linhas;
}

std::string Apara(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// Turns the collected messages into errors with their source line; a validation message names an element
// or attribute but no column, so its position is where that name starts on its line.
std::vector<ErroXml> Converte(const std::vector<Coletor::Bruto>& brutos, const std::string& texto) {
    std::vector<ErroXml> erros;
    std::vector<std::string> linhas = Linhas(texto);
    for (const auto& b : brutos) {
        ErroXml e;
        e.linha = b.linha;
        e.posicao = b.coluna;
        e.causa = codepage::Utf8OrCp1252ToUtf8(b.causa);
        if (b.linha >= 1 && static_cast<size_t>(b.linha) <= linhas.size()) {
            const std::string& l = linhas[b.linha - 1];
            e.texto = codepage::Utf8OrCp1252ToUtf8(Apara(l));
            if (e.posicao == 0 && !b.nome.empty()) {
                size_t p = b.atributo ? l.find(" " + b.nome + "=") : l.find("<" + b.nome);
                if (p == std::string::npos && !b.atributo) p = l.find(":" + b.nome);
                // Counted from 1, at the "<" of the element or the first letter of the attribute.
                if (p != std::string::npos) e.posicao = static_cast<int>(p) + (b.atributo ? 2 : 1);
            }
            if (e.posicao == 0) e.posicao = static_cast<int>(l.find_first_not_of(" \t") + 1);
        }
        erros.push_back(std::move(e));
    }
    return erros;
}

std::string LeTudo(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

DocXml Le(const std::string& texto, const std::string& url, std::vector<ErroXml>& erros,
          std::vector<std::string>* recusas) {
    Permissao p;
    p.recusas = recusas;
    Coletor c(p);
    // Read from memory: even the document itself never goes through a resolver.
    xmlDoc* d = xmlReadMemory(texto.data(), static_cast<int>(texto.size()), url.empty() ? nullptr : url.c_str(),
                              nullptr, kOpcoesSeguras);
    auto novos = Converte(c.brutos, texto);
    erros.insert(erros.end(), novos.begin(), novos.end());
    if (d && !novos.empty()) {
        xmlFreeDoc(d);
        d = nullptr;
    }
    return DocXml(d);
}

}  // namespace

DocXml LE_ARQUIVO_XML(const std::string& arquivo, std::vector<ErroXml>& erros) {
    std::error_code ec;
    if (!fs::is_regular_file(arquivo, ec)) {
        erros.push_back({0, 0, "Arquivo não encontrado: " + arquivo, {}});
        return nullptr;
    }
    return Le(LeTudo(arquivo), Normaliza(arquivo), erros, nullptr);
}

DocXml LE_TEXTO_XML(const std::string& texto, std::vector<ErroXml>& erros) { return Le(texto, {}, erros, nullptr); }

std::string REFERENCIA_ESQUEMA(xmlDoc* doc) {
    xmlNode* raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (raiz == nullptr) return {};
    static const xmlChar* kXsi = BAD_CAST "http://www.w3.org/2001/XMLSchema-instance";
    auto valor = [&](const char* nome) -> std::optional<std::string> {
        xmlChar* v = xmlGetNsProp(raiz, BAD_CAST nome, kXsi);
        if (v == nullptr) return std::nullopt;
        std::string s = reinterpret_cast<const char*>(v);
        xmlFree(v);
        return s;
    };
    if (auto local = valor("schemaLocation")) {
        std::string s = Apara(*local);
        size_t branco = s.find_first_of(" \t\r\n");
        return branco == std::string::npos ? s : Apara(s.substr(branco + 1));
    }
    return valor("noNamespaceSchemaLocation").value_or("");
}

ResultadoXml VALIDA_XML(const std::string& arquivo, const std::string& esquema, const std::string& pastaEsquemas) {
    ResultadoXml r;
    DocXml doc = LE_ARQUIVO_XML(arquivo, r.erros);
    if (!doc) return r;
    if (esquema.empty()) {
        r.ok = true;
        return r;
    }
    r.esquema = esquema;
    Permissao p;
    p.pastaEsquemas = Normaliza(pastaEsquemas);
    if (!p.pastaEsquemas.empty() && p.pastaEsquemas.back() != '/') p.pastaEsquemas += '/';
    std::vector<std::string> recusas;
    p.recusas = &recusas;

    std::string textoEsquema = LeTudo(esquema);
    xmlSchemaPtr schema = nullptr;
    // The compiled schema may point into its document: both live until the validation is over.
    DocXml docEsquema;
    {
        Coletor c(p);
        // The schema document itself is read with the same safe options; its includes and imports go
        // through the loader, which lets only schema files of the folder through.
        docEsquema.reset(xmlReadMemory(textoEsquema.data(), static_cast<int>(textoEsquema.size()),
                                       Normaliza(esquema).c_str(), nullptr, kOpcoesSeguras));
        if (docEsquema) {
            xmlSchemaParserCtxtPtr pc = xmlSchemaNewDocParserCtxt(docEsquema.get());
            xmlSchemaSetParserStructuredErrors(pc, &Coletor::Recebe, &c);
            schema = xmlSchemaParse(pc);
            xmlSchemaFreeParserCtxt(pc);
        }
        for (auto& e : Converte(c.brutos, textoEsquema)) {
            e.causa = "Schema " + esquema + ": " + e.causa;
            r.erros.push_back(std::move(e));
        }
        for (const auto& u : recusas) r.erros.push_back({0, 0, "Referência externa recusada: " + u, {}});
        if (!docEsquema && r.erros.empty()) r.erros.push_back({0, 0, "Schema ilegível: " + esquema, {}});
    }
    if (schema == nullptr) return r;

    std::string texto = LeTudo(arquivo);
    {
        Coletor c(p);
        xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
        xmlSchemaSetValidStructuredErrors(vc, &Coletor::Recebe, &c);
        int rc = xmlSchemaValidateDoc(vc, doc.get());
        xmlSchemaFreeValidCtxt(vc);
        auto novos = Converte(c.brutos, texto);
        r.erros.insert(r.erros.end(), novos.begin(), novos.end());
        if (rc != 0 && r.erros.empty()) r.erros.push_back({0, 0, "Falha interna na validação", {}});
    }
    xmlSchemaFree(schema);
    r.ok = r.erros.empty();
    return r;
}

}  // namespace xmlview
