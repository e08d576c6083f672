// Schema validation of a large Contas Correntes file, side by side with `xmllint --stream --schema` on the
// same file and schema: for each size, the seconds and the peak memory of each (each run in a process of its
// own; the best of three runs), and the ratio of the times. A flat peak over growing files shows that memory
// does not grow with the file.
// Then the same file with a mismatched end tag at 90% of its bytes: our seconds, and their ratio to the whole
// file's. A file whose fault lies before its end is read once, up to the fault: the goal is about 0.9 (at most
// 1.1 times a single reading up to the fault, 0.99); a second reading of the whole text would show about 2.
//
//   bench_validacao [--arquivo FILE] [records-per-kind ...]     (default: 1000 10000)
//
// The file is a final-closing Contas Correntes document of the sample records (all valid) and the schema is
// the project's test schema of that document. With --arquivo an existing file of that kind is validated
// instead (bench_contas_correntes --manter keeps one).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/SalvaXml.h"
#include "model/monthly/Amostra.h"
#include "xmlview/LeituraXml.h"

namespace fs = std::filesystem;

namespace {

const std::string kPastaEsquemas = ZUNT_XSD_DIR;
const std::string kEsquema = kPastaEsquemas + "/dadoscontabeis/AUDESP_CONTASCORRENTES_14_2011_A.XSD";

struct Medida {
    double segundos = 0;
    double picoMiB = 0;
    bool ok = false;
};

// Runs `trabalho` in a child process; its wall time and peak memory. The child's exit code 0 means success.
Medida EmProcessoProprio(const std::function<int()>& trabalho) {
    std::fflush(stdout);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) _exit(trabalho());
    int estado = 0;
    rusage uso{};
    wait4(pid, &estado, 0, &uso);
    Medida m;
    m.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    m.picoMiB = static_cast<double>(uso.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    m.ok = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    return m;
}

Medida Melhor(const std::function<int()>& trabalho) {
    Medida melhor;
    for (int i = 0; i < 3; ++i) {
        Medida m = EmProcessoProprio(trabalho);
        if (!m.ok) return m;
        if (i == 0 || m.segundos < melhor.segundos) melhor.segundos = m.segundos;
        melhor.picoMiB = std::max(melhor.picoMiB, m.picoMiB);
        melhor.ok = true;
    }
    return melhor;
}

int Gera(int porTipo, const std::string& arquivo) {
    TXMLDocument doc;
    auto cc = mensal::amostra::CONTAS_CORRENTES(doc, "http://tribunal.example", 2011, 14);
    int n = 0;
    for (const auto& t : mensal::TIPOS_CONTA_CORRENTE())
        for (int i = 0; i < porTipo; ++i) mensal::amostra::REGISTRO(cc, t.tipo, n++);
    GRAVA_XML(doc, arquivo, "_14");
    return 0;
}

int Xmllint(const std::string& arquivo) {
    // Quiet: only the outcome counts; xmllint says "validates" on stderr.
    if (freopen("/dev/null", "w", stderr) == nullptr) return 2;
    execlp("xmllint", "xmllint", "--noout", "--stream", "--schema", kEsquema.c_str(), arquivo.c_str(),
           static_cast<char*>(nullptr));
    return 127;
}

int Nosso(const std::string& arquivo) {
    xmlview::ResultadoXml r = xmlview::VALIDA_XML(arquivo, kEsquema, kPastaEsquemas);
    if (!r.ok && !r.erros.empty())
        std::fprintf(stderr, "%d: %s\n", r.erros[0].linha, r.erros[0].causa.c_str());
    return r.ok ? 0 : 1;
}

// The validation of the file with the mismatched tag: it must say so first.
int NossoComFalha(const std::string& arquivo) {
    xmlview::ResultadoXml r = xmlview::VALIDA_XML(arquivo, kEsquema, kPastaEsquemas);
    const bool trocada = !r.erros.empty() && r.erros[0].causa.find("é fechada por") != std::string::npos;
    if (!trocada) std::fprintf(stderr, "%s\n", r.erros.empty() ? "no error" : r.erros[0].causa.c_str());
    return trocada ? 0 : 1;
}

// A copy of the file whose first end tag past 90% of its bytes is misspelt.
std::string ComTagTrocada(const std::string& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    std::string texto((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
    const size_t p = texto.find("</", texto.size() / 10 * 9);
    if (p == std::string::npos) return {};
    texto[p + 2] = texto[p + 2] == 'X' ? 'Y' : 'X';
    const std::string copia = arquivo + ".trocada.xml";
    std::ofstream(copia, std::ios::binary) << texto;
    return copia;
}

void Mede(const std::string& arquivo, const std::string& rotulo) {
    double bytes = static_cast<double>(fs::file_size(arquivo));
    Medida xmllint = Melhor([&] { return Xmllint(arquivo); });
    Medida nosso = Melhor([&] { return Nosso(arquivo); });
    if (!xmllint.ok || !nosso.ok) {
        std::fprintf(stderr, "%s: %s did not validate the file\n", rotulo.c_str(),
                     !nosso.ok ? "VALIDA_XML" : "xmllint");
        std::exit(1);
    }
    const std::string trocada = ComTagTrocada(arquivo);
    Medida comFalha = trocada.empty() ? Medida{} : Melhor([&] { return NossoComFalha(trocada); });
    if (!trocada.empty()) fs::remove(trocada);
    if (!comFalha.ok) {
        std::fprintf(stderr, "%s: VALIDA_XML did not report the mismatched tag first\n", rotulo.c_str());
        std::exit(1);
    }
    std::printf("%12s %9.1f | %8.2f %9.1f | %8.2f %9.1f | %6.2f | %8.2f %6.2f\n", rotulo.c_str(),
                bytes / 1048576.0, xmllint.segundos, xmllint.picoMiB, nosso.segundos, nosso.picoMiB,
                nosso.segundos / xmllint.segundos, comFalha.segundos, comFalha.segundos / nosso.segundos);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> tamanhos;
    std::string existente;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--arquivo" && i + 1 < argc)
            existente = argv[++i];
        else
            tamanhos.push_back(std::atoi(argv[i]));
    }
    if (tamanhos.empty()) tamanhos = {1000, 10000};

    std::printf("%12s %9s | %8s %9s | %8s %9s | %6s | %8s %6s\n", "records", "file MiB", "xmllint s", "peak MiB",
                "ours s", "peak MiB", "ratio", "fault@90%", "/whole");
    if (!existente.empty()) {
        Mede(existente, "file");
        return 0;
    }
    std::string arquivo =
        (fs::temp_directory_path() / ("bench_val_" + std::to_string(getpid()) + ".xml")).string();
    for (int porTipo : tamanhos) {
        if (!EmProcessoProprio([&] { return Gera(porTipo, arquivo); }).ok) {
            std::fprintf(stderr, "the file could not be written\n");
            return 1;
        }
        Mede(arquivo, std::to_string(34 * porTipo));
        fs::remove(arquivo);
    }
}
