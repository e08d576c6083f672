// The Contas Correntes step of the monthly run on synthetic exercises of growing size, against its floor.
//
// For each scale: the exercise is generated once (kept in the work folder and copied afresh for every run);
// the monthly run with only CONTA-CORRENTE checked runs in a process of its own and reports its wall time,
// its peak memory, the working-table rows it wrote and the bytes of its file; then, in another process, the
// floor (Piso below): the rows the step needs read once through the Firebird API and the file's bytes
// written with fsync. Both are measured --vezes times (3 by default; the shortest counts, as
// the machine may be busy with other work) and the step's ratio to the floor and its cost per journal row are
// printed, with the processor time of both and the SHA-256 of the file of the last run.
//
//   bench_passo_contas_correntes [--pasta FOLDER] [--mes 1..14] [--vezes N] [--novo] [pequena|media|grande
//   ...]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ExercicioSintetico.h"
#include "Medida.h"
#include "common/LogGeracao.h"
#include "database/Conexao.h"
#include "database/TDM.h"
#include "fixtures/FixtureDb.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/Mensais.h"
#include "monthly/TabelasContaCorrente.h"
#include "monthly/currentaccounts/TipoContaCorrente.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

namespace fs = std::filesystem;

namespace {

using bench::Relogio;
using bench::Segundos;

const int kAno = 2011;

struct Figuras {
    double segundos = 0, cpu = 0, picoMiB = 0;
    int64_t linhas = 0, bytes = 0, lidas = 0, registros = 0;
    int fim = 0, achados = 0, tipos = 0;
};


// The rows of the month in the working tables of the kinds the program generates.
int64_t LinhasDoMes(fb::Attachment& att, int mes) {
    int64_t n = 0;
    char mm[8];
    std::snprintf(mm, sizeof mm, "%02d", mes);
    for (const TabelaContaCorrente& t : TABELAS_CONTA_CORRENTE)
        if (TIPO_CONTA_CORRENTE(t.tipo))
            n += fixtures::Inteiro(att,
                                   "SELECT COUNT(*) FROM " + std::string(t.tabela) + " WHERE MES = '" + mm + "'");
    return n;
}

Figuras Passo(const bench::Instalacao& inst, int mes) {
    ui::ScriptedUi tela;  // every question answered with its default button
    TDM dm(inst.exe, tela);
    dm.CNPJ_CLIENTE = bench::kCnpj;
    dm.Conexao.Open();  // the program's connection is open long before a run
    LogGeracao log(dm);
    Mensais m(dm, log, GERADORES_MENSAIS());
    EscolhasMensais e;
    e.empresa = "1";
    e.mes = mes;
    e.pacote = 0;
    e.documentos = {false, false, true};
    auto t = Relogio::now();
    const double cpu = bench::CpuSegundos();
    ResultadoMensal r = m.btngerarClick(e);
    Figuras f;
    f.segundos = Segundos(t);
    f.cpu = bench::CpuSegundos() - cpu;
    f.fim = static_cast<int>(r.fim);
    for (const std::string& l : log.Erros())
        if (l.rfind("A conta corrente (", 0) != 0) ++f.achados;  // the kinds not generated yet are left out
    f.linhas = LinhasDoMes(dm.Conexao.Attachment(), mes);
    for (const auto& a : fs::directory_iterator(inst.saida)) f.bytes += static_cast<int64_t>(a.file_size());
    return f;
}

// The floor: what the step needs, read once through the Firebird object API itself (attached before the
// clock starts, with the character set the program attaches with): the entity's journal up to the period's
// end with the columns of the amounts and of the kinds' keys, the chart with its kind marks and the registers
// the kinds join; then the file's bytes written and forced to the disk.
Figuras Piso(const bench::Instalacao& inst, int mes, int64_t bytes) {
    fb::ConnectParams p = PARAMETROS_CONEXAO(inst.exe);
    p.database = inst.base;
    bench::LeituraCrua leitura(p);
    const fb::Date apos =
        (mes >= 13 ? fb::Date{kAno, 12, 31} : fb::Date{kAno, mes, ULTIMO_DIA_MES(mes, kAno)}).AddDays(1);
    auto t = Relogio::now();
    const double cpu = bench::CpuSegundos();
    Figuras f;
    f.lidas += leitura.Le(
        "SELECT SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO, FONGRUPO, CODRE, DATA_XML, "
        "ANO_DOC, NDOC, TPEM_NDOC, FORN_TIPO, FORN_IDENT, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, "
        "CDPROJATIV, UO, UE, CODLO, LICIT, NUMLIC, NUMCONTRATO, ANO_CONTRATO, PROCESSO, REGIMEDESPESA, "
        "ORGAORECEBEDOR, ORGAOCONCESSOR, NUMCONV, ANO_CONV, GRUPO_DES, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, "
        "DVCONTA_XML, AD_PERIODO, CODCONTRIBUICAO FROM CONDIA_TCE WHERE UG = 1 AND DATAE < ?",
        {apos});
    for (const char* sql : {"SELECT BALCO, TITCO, D_C, TIPO, ESPECIFIC FROM CONPLA_TCE",
                            "SELECT EMPRESA, NOME, TIPO, CODAUDESP FROM TABEMPRESA",
                            "SELECT FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO FROM DESDIS",
                            "SELECT FONGRUPO FROM FONGRUPO", "SELECT VINGRUPO, VINCODIGO FROM VINCODIGO",
                            "SELECT CODIF, NOME, CODTIP, INSMF FROM DESFOR"})
        f.lidas += leitura.Le(sql);
    bench::GRAVA_COM_FSYNC(inst.saida + "piso.tmp", bytes);
    f.segundos = Segundos(t);
    f.cpu = bench::CpuSegundos() - cpu;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int vezes = 3;
    const bench::Opcoes o =
        bench::LE_OPCOES(argc, argv, "bench-contas-correntes", 6, [&](int& i, int n, char** v) {
            if (std::string(v[i]) != "--vezes" || i + 1 >= n) return false;
            vezes = std::max(1, std::atoi(v[++i]));
            return true;
        });
    // The engine as the program runs it (several processes on one file), for the step and the floor alike.
    fixtures::MOTOR_DOS_TESTES();
    const int mes = o.mes;
    std::printf(
        "mes %d; colunas: escala, lancamentos | passo s, piso s, razao | linhas do piso, linhas escritas, "
        "bytes "
        "do arquivo | pico MiB, us por lancamento | fim, achados\n",
        mes);
    for (const bench::Escala* escala : o.escalas) {
        const std::string& nome = escala->nome;
        const bench::ExercicioDaEscala ex = bench::PREPARA_ESCALA(o.pasta, *escala, kAno, o.novo);
        const bench::Instalacao& inst = ex.inst;
        const int lancamentos = ex.lancamentos;
        Figuras p, f;
        for (int vez = 0; vez < vezes; ++vez) {
            bench::RESTAURA(ex);
            Figuras pv = bench::EmProcesso<Figuras>([&] { return Passo(inst, mes); });
            Figuras fv = bench::EmProcesso<Figuras>([&] { return Piso(inst, mes, pv.bytes); });
            if (vez == 0 || pv.segundos < p.segundos) p = pv;
            if (vez == 0 || fv.segundos < f.segundos) f = fv;
        }
        std::printf("%-8s %9d | %8.2f %8.2f %6.2f | %9lld %9lld %12lld | %8.1f %8.3f | %d, %d\n",
                    nome.c_str(), lancamentos, p.segundos, f.segundos,
                    f.segundos > 0 ? p.segundos / f.segundos : 0.0, static_cast<long long>(f.lidas),
                    static_cast<long long>(p.linhas), static_cast<long long>(p.bytes), p.picoMiB,
                    p.segundos * 1e6 / std::max(1, lancamentos), p.fim, p.achados);
        std::printf("  tempo de processador: passo %.2f s, piso %.2f s, razao %.2f\n", p.cpu, f.cpu,
                    f.cpu > 0 ? p.cpu / f.cpu : 0.0);
        for (const auto& [nome, d] : bench::DIGESTOS(inst.saida))
            std::printf("  %s  %s\n", d.c_str(), nome.c_str());
        std::fflush(stdout);
    }
    return 0;
}
