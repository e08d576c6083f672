// The monthly trial balance on the synthetic exercises of the benchmarks (10 thousand, 100 thousand and 1
// million journal rows): for each scale, the seconds of the computation of the city hall's months 1, 6, 12,
// 13 and 14 and of the consolidated December, the rows each wrote, the microseconds per journal row (flat
// when the cost grows linearly with the journal), December's ratio to its floor (every journal row up to 31
// December read once by a plain SELECT, fetched and dropped) and the peak memory of the process (the embedded
// engine runs inside it). The Contas Contábeis file itself is measured by bench_mensal --documentos 010.
//
//   bench_balancete [pequena|media|grande ...]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ExercicioSintetico.h"
#include "Medida.h"
#include "database/TDM.h"
#include "fixtures/FixtureDb.h"
#include "monthly/BalanceteAUDESP.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

namespace {

using bench::PicoMiB;
using bench::Relogio;
using bench::Segundos;

const int kAno = 2011;

int64_t Linhas(TDM& dm, int mes, bool consolidado) {
    return data::ToInteger(
        dm.Conexao.Scalar(std::string("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = :MES AND UG ") +
                              (consolidado ? "= 0" : "<> 0"),
                          {{"MES", int64_t(mes)}}));
}

// Every journal row up to the end of the year, read once and dropped.
double Piso(const bench::Instalacao& inst, int64_t& lidas) {
    auto t = Relogio::now();
    fb::Attachment att = fb::Attachment::Connect(fixtures::Params(inst.base));
    fb::Transaction tr = att.Start();
    fb::Statement st =
        att.Prepare(tr, "SELECT UG, BALCO, DATAE, DEBIT, CREDI, IE FROM CONDIA_TCE WHERE DATAE <= ?");
    st.Bind(0, fb::Date{kAno, 12, 31});
    fb::Cursor c = st.Open(tr);
    std::vector<fb::Value> linha;
    lidas = 0;
    while (c.Fetch(linha)) ++lidas;
    tr.Commit();
    att.Close();
    return Segundos(t);
}

void Mede(const bench::Escala& escala) {
    fixtures::TempDir pasta;
    bench::Resumo resumo;
    bench::Instalacao inst = bench::CRIA_INSTALACAO(pasta.Str(), escala, kAno, &resumo);
    int64_t lidas = 0;
    double piso = Piso(inst, lidas);
    std::printf("%-8s %9d journal rows (generated in %.1fs); floor: %lld rows read once in %.2fs\n",
                escala.nome.c_str(), resumo.lancamentos, resumo.segundos, static_cast<long long>(lidas),
                piso);

    ui::ScriptedUi tela;
    TDM dm(inst.exe, tela);
    BalanceteAUDESP b(dm);
    b.DECIDE_MESMO_CODAUDESP = true;
    struct Caso {
        int mes, tipo;
        const char* entidade;
    };
    for (const Caso& c : {Caso{1, 0, "1"}, Caso{6, 0, "1"}, Caso{12, 0, "1"}, Caso{13, 0, "1"},
                          Caso{14, 0, "1"}, Caso{12, 2, ""}}) {
        auto t = Relogio::now();
        bool ok = b.CALCULA_BALANCETE(c.mes, c.tipo, c.entidade);
        double s = Segundos(t);
        std::printf("  month %2d %-12s %7.2fs %8.3f us/row %6lld rows", c.mes,
                    c.tipo == 2 ? "consolidated" : "entity 1", s, s * 1e6 / std::max(1, resumo.lancamentos),
                    static_cast<long long>(Linhas(dm, c.mes, c.tipo == 2)));
        if (c.mes == 12 && c.tipo == 0) std::printf("  floor ratio %.2f", piso > 0 ? s / piso : 0);
        std::printf("%s\n", ok ? "" : "  STOPPED");
    }
    std::printf("  peak %.1f MiB\n", PicoMiB());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> escalas;
    for (int i = 1; i < argc; ++i) escalas.push_back(argv[i]);
    if (escalas.empty())
        for (const bench::Escala& e : bench::ESCALAS()) escalas.push_back(e.nome);
    for (const std::string& nome : escalas) {
        const bench::Escala* escala = bench::ESCALA(nome);
        if (!escala) {
            std::fprintf(stderr, "escala desconhecida: %s\n", nome.c_str());
            return 2;
        }
        Mede(*escala);
    }
    return 0;
}
