// The fuzzing harness's starting corpus: files of every kind written by the program's own model and writer,
// each with the first byte that asks for it to be validated and loaded, and once more to be walked as it is.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Entrada.h"
#include "incorporation/cenario/CenarioCarga.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s <pasta do corpus>\n", argv[0]);
        return 2;
    }
    setenv("ZUNT_TEST_DATA", ZUNT_DADOS_TESTE, 0);
    using namespace cenario_carga;
    Municipio m;
    struct Semente {
        const char* nome;
        int tipo, mes;
        bool anoAnterior;
        void (*monta)(TXMLDocument&);
    };
    const Semente sementes[] = {
        {"cadastros_03", 0, 3, false, [](TXMLDocument& d) { CADASTROS(d); }},
        {"balancete_13", 1, 13, false, [](TXMLDocument& d) { CONTAS_CONTABEIS(d, 13, 3); }},
        {"correntes_03", 2, 3, false, [](TXMLDocument& d) { CONTAS_CORRENTES(d, 3, 1); }},
        {"correntes_14", 2, 14, false, [](TXMLDocument& d) { CONTAS_CORRENTES(d, 14, 1); }},
        {"correntes_14_2010", 2, 14, true, [](TXMLDocument& d) { CONTAS_CORRENTES(d, 14, 1, 2010); }},
    };
    for (const Semente& s : sementes) {
        TXMLDocument doc;
        s.monta(doc);
        std::ifstream f(Grava(m, doc, s.nome, s.mes), std::ios::binary);
        std::string texto((std::istreambuf_iterator<char>(f)), {});
        for (bool semValidar : {false, true}) {
            std::ofstream o(std::string(argv[1]) + "/" + s.nome + (semValidar ? "_texto" : ""),
                            std::ios::binary);
            o << static_cast<char>(fuzz_carga::PRIMEIRO_BYTE(s.tipo, s.mes, s.anoAnterior, semValidar))
              << texto;
        }
    }
    return 0;
}
