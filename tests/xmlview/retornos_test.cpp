// libxml2 calls back into our code (the loader of schema includes, the message collectors). A failure
// there, here memory running out, must never unwind through libxml2's C code nor be lost: it is raised once
// libxml2 has returned, and the next validation works as ever.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

#include "fixtures/FixtureDb.h"
#include "xmlview/LeituraXml.h"

namespace {
// Allocations of this many bytes or more fail while a test asks for it.
std::atomic<size_t> falhaAPartirDe{SIZE_MAX};
}  // namespace

void* operator new(size_t n) {
    if (n >= falhaAPartirDe.load(std::memory_order_relaxed)) throw std::bad_alloc();
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace fs = std::filesystem;

namespace {

struct FaltaDeMemoria {
    explicit FaltaDeMemoria(size_t limite) { falhaAPartirDe = limite; }
    ~FaltaDeMemoria() { falhaAPartirDe = SIZE_MAX; }
};

void Escreve(const fs::path& arquivo, const std::string& texto) {
    fs::create_directories(arquivo.parent_path());
    std::ofstream(arquivo, std::ios::binary) << texto;
}

// A schema of some 7 KB whose entity &a5; grows to 56,000 characters where libxml2 reads it (in C memory), so
// that only the copy a callback makes of it is large (libxml2 cuts its messages at 64,000 characters). `uso`
// goes before the root's declaration, `filho` is its child.
std::string Esquema(const std::string& uso, const std::string& filho) {
    std::string entidades = "<!ENTITY a4 \"" + std::string(7000, 'A') + "\"><!ENTITY a5 \"";
    for (int k = 0; k < 8; ++k) entidades += "&a4;";
    entidades += "\">";
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE xs:schema [" + entidades +
           "]>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n" + uso +
           "<xs:element name=\"R\"><xs:complexType><xs:sequence>" + filho +
           "</xs:sequence></xs:complexType></xs:element>\n</xs:schema>\n";
}

TEST(RetornosDaLibxml2, FailureInsideACallbackIsRaisedAfterLibxml2Returns) {
    fixtures::TempDir dir;
    fs::path pasta = dir.Path() / "xsd";
    std::string documento = (dir.Path() / "documento.xml").string();
    Escreve(documento, "<?xml version=\"1.0\"?>\n<R><Y/></R>\n");
    struct Caso {
        const char* nome;
        std::string esquema;
    };
    const Caso casos[] = {
        // The message collector: the message names the expected element, whose name is the long text.
        {"coletor de mensagens", Esquema("", "<xs:element name=\"Z&a5;\" type=\"xs:string\"/>")},
        // The loader of includes and imports: the import names a location of that length.
        {"carregador de importacoes",
         Esquema("<xs:import namespace=\"urn:fora\" schemaLocation=\"&a5;.xsd\"/>\n",
                 "<xs:element name=\"B\" type=\"xs:string\"/>")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Escreve(pasta / "esquema.xsd", c.esquema);
        {
            FaltaDeMemoria falta(40000);
            EXPECT_THROW(xmlview::VALIDA_XML(documento, (pasta / "esquema.xsd").string(), pasta.string()),
                         std::bad_alloc);
        }
        // Everything was put back: the same validation now runs to its end.
        xmlview::ResultadoXml r =
            xmlview::VALIDA_XML(documento, (pasta / "esquema.xsd").string(), pasta.string());
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.erros.empty());
    }
}

}  // namespace
