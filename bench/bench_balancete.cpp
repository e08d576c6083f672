// The monthly trial balance and its Contas Contábeis file on generated exercises whose journals grow: a chart
// of six levels (4,800 analytic accounts under 1,351 synthetic ones) and the journal of two entities over the
// year (opening entries on 1 January, routine entries, the closing entries of 31 December), balanced entry by
// entry.
//
// For each size it prints the seconds of the computation of one entity's months 1, 6, 12, 13 and 14 and of
// the consolidated December, then of the whole monthly run of December with the document CONTA-CONTABIL (the
// trial balance recomputed and the file written), the rows and bytes written, the seconds per million journal
// rows of each (flat when the cost grows linearly with the journal), the ratio of December's computation to
// reading once the journal rows it aggregates, and the peak memory of the process.
//
//   bench_balancete [journal rows ...]     (default: 100000 1000000)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "fixtures/FixtureDb.h"
#include "monthly/BalanceteAUDESP.h"
#include "monthly/Construtores.h"
#include "monthly/GeraContasContabeis.h"
#include "monthly/Mensais.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }
double PeakMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

const char* kCnpj = "12.345.678/0001-90";

// The chart: account classes 1 to 6; 4 x 4 groups, 5 x 5 subgroups, 2 analytic accounts at the sixth level.
void GeraPlano(fb::Attachment& att) {
    fb::Transaction t = att.Start();
    fb::Statement st =
        att.Prepare(t,
                    "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, N1, N2, N3, N4, N5, N6) "
                    "VALUES (?, ?, ?, ?, 'P', ?, ?, ?, ?, ?, ?)");
    // The code of a prefix of the nine digits, completed with zeros.
    auto codigo = [](const std::string& prefixo) { return prefixo + std::string(9 - prefixo.size(), '0'); };
    const int tamanhos[] = {1, 2, 3, 5, 7, 9};
    auto insere = [&](const std::string& conta, int nivel) {
        std::vector<fb::Value> v = {conta, "CONTA " + conta};
        bool analitica = nivel == 6;
        v.push_back(analitica ? fb::Value(std::string((conta[0] - '0') % 2 ? "D" : "C")) : fb::Value());
        v.push_back(std::string(analitica ? "A" : "S"));
        for (int k = 1; k <= 6; ++k)
            v.push_back(k <= nivel ? fb::Value(codigo(conta.substr(0, tamanhos[k - 1]))) : fb::Value());
        st.BindAll(v);
        st.Execute(t);
    };
    auto dois = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    for (int a = 1; a <= 6; ++a) {
        std::string p1 = std::to_string(a);
        insere(codigo(p1), 1);
        for (int b = 1; b <= 4; ++b) {
            std::string p2 = p1 + std::to_string(b);
            insere(codigo(p2), 2);
            for (int c = 1; c <= 4; ++c) {
                std::string p3 = p2 + std::to_string(c);
                insere(codigo(p3), 3);
                for (int d = 1; d <= 5; ++d) {
                    std::string p4 = p3 + dois(d);
                    insere(codigo(p4), 4);
                    for (int e = 1; e <= 5; ++e) {
                        std::string p5 = p4 + dois(e);
                        insere(codigo(p5), 5);
                        for (int f = 1; f <= 2; ++f) insere(p5 + dois(f), 6);
                    }
                }
            }
        }
    }
    t.Commit();
}

// The journal: n lines in balanced pairs. The first 1% are opening entries of 1 January, the last 1% closing
// entries of 31 December (kinds 32, 33 and 34), the rest routine entries of the year; 4 of 5 entries are the
// city hall's (unit 1), the others unit 2's. Accounts and amounts from a fixed pseudo-random sequence.
void GeraDiario(fb::Attachment& att, int n) {
    fb::Transaction t = att.Start();
    att.Execute(
        t,
        "EXECUTE BLOCK AS "
        "DECLARE I INTEGER = 0; DECLARE S BIGINT = 20110101; DECLARE K INTEGER; DECLARE DEB VARCHAR(18); "
        "DECLARE CRE VARCHAR(18); DECLARE V NUMERIC(15,2); DECLARE D DATE; DECLARE IE SMALLINT; "
        "DECLARE UG INTEGER; DECLARE R INTEGER; "
        "BEGIN "
        "  WHILE (I < " +
            std::to_string(n) +
            ") DO BEGIN "
            "    S = MOD(S * 1103515245 + 12345, 2147483648); K = MOD(S / 16, 4800); "
            "    DEB = (K / 800 + 1) || (MOD(K, 800) / 200 + 1) || (MOD(K, 200) / 50 + 1) || "
            "          LPAD(MOD(K, 50) / 10 + 1, 2, '0') || LPAD(MOD(K, 10) / 2 + 1, 2, '0') || "
            "          LPAD(MOD(K, 2) + 1, 2, '0'); "
            "    S = MOD(S * 1103515245 + 12345, 2147483648); K = MOD(S / 16, 4800); "
            "    CRE = (K / 800 + 1) || (MOD(K, 800) / 200 + 1) || (MOD(K, 200) / 50 + 1) || "
            "          LPAD(MOD(K, 50) / 10 + 1, 2, '0') || LPAD(MOD(K, 10) / 2 + 1, 2, '0') || "
            "          LPAD(MOD(K, 2) + 1, 2, '0'); "
            "    S = MOD(S * 1103515245 + 12345, 2147483648); V = MOD(S / 16, 10000000) / 100.00; "
            "    S = MOD(S * 1103515245 + 12345, 2147483648); R = MOD(S / 16, 363); "
            "    UG = IIF(MOD(S / 16, 5) = 0, 2, 1); "
            "    IF (I < " +
            std::to_string(n / 100) +
            ") THEN BEGIN D = DATE '2011-01-01'; IE = 1; END "
            "    ELSE IF (I >= " +
            std::to_string(n - n / 100) +
            ") THEN BEGIN D = DATE '2011-12-31'; IE = 32 + MOD(I / 2, 3); END "
            "    ELSE BEGIN D = DATEADD(R + 1 DAY TO DATE '2011-01-01'); IE = IIF(MOD(R, 10) = 0, 10, 4); "
            "END "
            "    INSERT INTO CONDIA_TCE (CODIGO, UG, BALCO, DATAE, DEBIT, CREDI, IE) "
            "      VALUES (:I + 1, :UG, :DEB, :D, :V, 0, :IE); "
            "    INSERT INTO CONDIA_TCE (CODIGO, UG, BALCO, DATAE, DEBIT, CREDI, IE) "
            "      VALUES (:I + 2, :UG, :CRE, :D, 0, :V, :IE); "
            "    I = I + 2; "
            "  END "
            "END");
    t.Commit();
}

int64_t Linhas(TDM& dm, int mes) {
    return data::ToInteger(
        dm.Conexao.Scalar("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = :MES", {{"MES", int64_t(mes)}}));
}

void Run(int n) {
    fixtures::Installation inst(2011);
    fs::path pasta = inst.Dir().Path() / "xml";
    fs::create_directories(pasta);
    {
        std::ofstream ini(fs::path(inst.ExeFolder()) / "AUDESP.INI");
        ini << "[" << kCnpj << "]\r\nDIR2011=" << pasta.string() << "\r\n"
            << "SIAFI_CODIGO=MUNICIPIO DE VAROZA          6789 SP\r\n"
            << "[INSTALACAO]\r\nNAMESPACE=http://tribunal.example\r\n";
    }
    auto t = Clock::now();
    {
        fb::Attachment att = inst.Connect();
        fixtures::RunScript(att, R"(
            INSERT INTO CADCLI (CLNT1, CGC, EST, MEXER, EMPRESA, ADP_TIPOBALANC, CONSIDERA_ANOANT) VALUES
              ('PREFEITURA MUNICIPAL DE VAROZA', '12.345.678/0001-90', 'SP', 2011, 1, 'I', 'N');
            INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (1, 'PREFEITURA', '1', 100, 'S');
            INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (2, 'CAMARA', '2', 200, 'S');
            INSERT INTO DESORC (EMPRESA) VALUES (1);
        )");
        GeraPlano(att);
        GeraDiario(att, n);
    }
    double geracao = Since(t);

    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    dm.CNPJ_CLIENTE = kCnpj;
    BalanceteAUDESP b(dm);
    b.DECIDE_MESMO_CODAUDESP = true;
    std::printf("%8d journal rows (generated in %.1fs)\n", n, geracao);
    double milhoes = n / 1e6;

    // The floor: every journal row that December's computation aggregates, read once and dropped.
    data::DataSet piso("QrGeral", &dm.Conexao);
    piso.SetUnidirectional(true);
    piso.SetCommandText("SELECT BALCO, UG, DATAE, IE, DEBIT, CREDI FROM CONDIA_TCE WHERE DATAE <= :FIM");
    piso.SetParam("FIM", fb::Date{2011, 12, 31});
    t = Clock::now();
    int64_t lidas = 0;
    for (piso.Open(); !piso.Eof(); piso.Next()) ++lidas;
    piso.Close();
    double chao = Since(t);
    std::printf("  floor: %lld journal rows read once %7.2fs\n", static_cast<long long>(lidas), chao);

    for (int mes : {1, 6, 12, 13, 14}) {
        t = Clock::now();
        bool ok = b.CALCULA_BALANCETE(mes, 0, "1");
        double s = Since(t);
        std::printf("  month %2d, entity 1   %7.2fs  %7.2fs/M rows  %6lld rows%s\n", mes, s, s / milhoes,
                    static_cast<long long>(Linhas(dm, mes)), ok ? "" : "  STOPPED");
        if (mes == 12) std::printf("  month 12 to the floor: %.2f\n", s / chao);
    }
    t = Clock::now();
    bool ok = b.CALCULA_BALANCETE(12, 2, "");
    double s = Since(t);
    std::printf("  month 12, consolidated %5.2fs  %7.2fs/M rows  %6lld rows (both units)%s\n", s, s / milhoes,
                static_cast<long long>(Linhas(dm, 12)), ok ? "" : "  STOPPED");

    // The run of December with the Contas Contábeis file; the trial balance is recomputed on the question.
    tela.answers = {ui::Yes};
    LogGravado log(dm);
    Mensais m(dm, log, GERADORES_MENSAIS());
    EscolhasMensais e;
    e.empresa = "1";
    e.mes = 12;
    e.pacote = 0;
    e.documentos = {false, true, false};
    t = Clock::now();
    FimMensal fim = m.btngerarClick(e).fim;
    s = Since(t);
    fs::path arquivo = pasta / GeraContasContabeis::NOME_ARQUIVO("BALANCETE-ISOLADO", "2011", 12, "Dezembro");
    std::printf("  run of month 12, Contas Contábeis %5.2fs  %7.2fs/M rows  file %8.1f KiB%s\n", s,
                s / milhoes, fs::exists(arquivo) ? fs::file_size(arquivo) / 1024.0 : 0.0,
                fim == FimMensal::Limpa ? "" : "  (with findings)");
    for (const std::string& erro : log.Erros()) std::printf("    %s\n", erro.c_str());
    std::printf("  peak %.1f MiB\n", PeakMiB());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {100000, 1000000};
    for (int n : sizes) Run(n);
}
