// The balances file ("Contas Anuais", item "BALANÇOS") run without a screen on synthetic exercises of growing
// size, against its floor: reading once the journal columns its totals sum.
//
// For each scale the exercise is generated once (kept in the work folder and copied afresh for every run);
// the isolated file of the city hall and the joint file of every entity are generated in turn, each timed,
// then the journal is read once by a plain SELECT. Printed: the journal rows, both runs' times, the floor,
// the ratio of each run to it and the peak memory of the process.
//
//   bench_balancos [--pasta FOLDER] [--novo] [pequena|media|grande ...]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ExercicioSintetico.h"
#include "Medida.h"
#include "annual/Anuais.h"
#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "fixtures/FixtureDb.h"
#include "platform/ui/UserInterface.h"

namespace fs = std::filesystem;

namespace {

using bench::PicoMiB;
using bench::Relogio;
using bench::Segundos;

const int kAno = 2011;

// One run of the balances file; the seconds it took (negative when it did not end clean).
double Balancos(const bench::Instalacao& inst, int pacote) {
    ui::ScriptedUi tela;  // every question answered with its default button
    TDM dm(inst.exe, tela);
    dm.CNPJ_CLIENTE = bench::kCnpj;
    LogGeracao log(dm);
    Anuais a(dm, log);
    EscolhasAnuais e;
    e.pacote = pacote;
    e.entidade = pacote == 0 ? "1" : "";
    e.itens[ITEM_BALANCOS] = true;
    auto t = Relogio::now();
    FimAnual fim = a.btngerarClick(e);
    double s = Segundos(t);
    if (fim != FimAnual::Limpa) {
        for (const ui::Message& m : tela.shown) std::fprintf(stderr, "  %s\n", m.text.c_str());
        return -s;
    }
    return s;
}

// The journal columns the totals sum, read once.
double Piso(const bench::Instalacao& inst, int64_t& linhas) {
    auto t = Relogio::now();
    fb::Attachment att = fb::Attachment::Connect(fixtures::Params(inst.base));
    fb::Transaction tr = att.Start();
    fb::Statement st = att.Prepare(tr, "SELECT UG, BALCO, DATAE, DEBIT, CREDI, IE FROM CONDIA_TCE");
    fb::Cursor c = st.Open(tr);
    std::vector<fb::Value> linha;
    linhas = 0;
    while (c.Fetch(linha)) ++linhas;
    c.Close();
    tr.Commit();
    att.Close();
    return Segundos(t);
}

}  // namespace

int main(int argc, char** argv) {
    std::string pasta = "bench-balancos";
    bool novo = false;
    std::vector<std::string> escalas;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--pasta" && i + 1 < argc)
            pasta = argv[++i];
        else if (a == "--novo")
            novo = true;
        else
            escalas.push_back(a);
    }
    if (escalas.empty())
        for (const bench::Escala& e : bench::ESCALAS()) escalas.push_back(e.nome);

    std::printf(
        "colunas: escala, lancamentos | isolado s, conjunto s, piso s | razao isolado, razao conjunto | "
        "pico MiB\n");
    for (const std::string& nome : escalas) {
        const bench::Escala* escala = bench::ESCALA(nome);
        if (!escala) {
            std::fprintf(stderr, "escala desconhecida: %s\n", nome.c_str());
            return 2;
        }
        const std::string raiz = pasta + "/" + nome;
        bench::Instalacao inst = bench::LOCAL_INSTALACAO(raiz, kAno);
        const std::string modelo = inst.base + ".modelo";
        if (novo || !fs::exists(modelo)) {
            fs::remove_all(raiz);
            inst = bench::CRIA_INSTALACAO(raiz, *escala, kAno);
            fs::copy_file(inst.base, modelo, fs::copy_options::overwrite_existing);
        }
        fs::copy_file(modelo, inst.base, fs::copy_options::overwrite_existing);
        fs::remove_all(inst.saida);
        fs::create_directories(inst.saida);

        const double isolado = Balancos(inst, 0);
        const double conjunto = Balancos(inst, 1);
        int64_t linhas = 0;
        const double piso = Piso(inst, linhas);
        if (isolado < 0 || conjunto < 0) {
            std::fprintf(stderr, "%s: a geração não terminou limpa\n", nome.c_str());
            return 1;
        }
        std::printf("%-8s %9lld | %8.2f %8.2f %8.2f | %6.2f %6.2f | %8.1f\n", nome.c_str(),
                    static_cast<long long>(linhas), isolado, conjunto, piso, piso > 0 ? isolado / piso : 0,
                    piso > 0 ? conjunto / piso : 0, PicoMiB());
        std::fflush(stdout);
    }
    return 0;
}
