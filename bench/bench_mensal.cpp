// The monthly package run without a screen on synthetic exercises of growing size, against its floor.
//
// For each scale: the exercise is generated once (kept in the work folder and copied afresh for every run);
// the package (the run with the builders the program has, every document checked) runs in a process of its
// own, with the program's connection open before the clock starts, and reports the wall time, each part's
// time (the Cadastros file, each section of the other files, each current-account kind), the peak memory,
// the rows written into the working tables and the files written. Then, in another process, the floor: the
// rows the package needs, read once through the Firebird object API itself (attached before the clock
// starts, with the character set the program attaches with, in the engine mode the program runs), and each
// file's bytes written and forced to the disk. The run's ratio to the floor, its peak memory against its
// largest file and its cost per journal row are printed, then the SHA-256 of every file written and a digest
// of the rows the run leaves in the database: runs before and after a change of the program must print the
// same digests (the files carry the day they were made: compare runs of one day).
//
//   bench_mensal [--pasta FOLDER] [--mes 1..14] [--documentos 111] [--conjunto] [--novo]
//                [pequena|media|grande ...]
//
// --documentos: which of CADASTROS-CONTABEIS, CONTA-CONTABIL and CONTA-CORRENTE are checked, one digit each
// (default all; the registers are never checked in month 14). --conjunto: the joint package (the isolated
// one by default).
//
// A builder that reads more of the database adds its reads to LEITURAS below.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ExercicioSintetico.h"
#include "Medida.h"
#include "common/Funcoes.h"
#include "common/LogGeracao.h"
#include "database/Conexao.h"
#include "database/TDM.h"
#include "fixtures/FixtureDb.h"
#include "monthly/Mensais.h"
#include "monthly/TabelasContaCorrente.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

namespace fs = std::filesystem;

namespace {

using bench::Relogio;
using bench::Segundos;

const int kAno = 2011;

// The last day of the period and the first day after it.
fb::Date FimDoPeriodo(int mes) {
    return mes >= 13 ? fb::Date{kAno, 12, 31} : fb::Date{kAno, mes, ULTIMO_DIA_MES(mes, kAno)};
}
fb::Date AposOPeriodo(int mes) { return FimDoPeriodo(mes).AddDays(1); }

// What the package needs from the database, each row once: the statement and how its parameters come from
// the month. The package's entity is entity 1.
struct Leitura {
    const char* sql;
    std::vector<fb::Value> (*parametros)(int mes);
};
std::vector<fb::Value> Nenhum(int) { return {}; }
std::vector<fb::Value> AteOFim(int mes) { return {AposOPeriodo(mes)}; }
// The commitments up to the period's end; the histories (a text blob) only of the Cadastros file's month.
std::vector<fb::Value> Empenhos(int mes) {
    fb::Date inicio = mes >= 13 ? fb::Date{kAno, 12, 31} : fb::Date{kAno, mes, 1};
    if (mes == 14) inicio = AposOPeriodo(mes);  // no Cadastros file in month 14
    return {inicio, AposOPeriodo(mes)};
}
const Leitura LEITURAS[] = {
    // The run: its checks, the closing entries, the zero-balance check of the partial closing, the register.
    {"SELECT * FROM CADCLI", Nenhum},
    {"SELECT EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP, DATA_EXT FROM TABEMPRESA", Nenhum},
    {"SELECT PODER, ORGAO, CODAUDESP FROM TABORGAO", Nenhum},
    {"SELECT PODER, ORGAO, UNIDADE, CODLO, CODAUDESP FROM TABUNIDADE", Nenhum},
    {"SELECT EMPRESA, PODER, ORGAO, CODLO FROM DESORC", Nenhum},
    {"SELECT FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO FROM DESDIS", Nenhum},
    {"SELECT ENTIDADE_ZUNT, MES, EXERC, TIPO FROM DESCRITOR", Nenhum},
    {"SELECT FONGRUPO FROM FONGRUPO", Nenhum},
    // The journal of the entity up to the period's end, with the columns the trial balance and the kinds'
    // keys take.
    {"SELECT SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO, FONGRUPO, CODRE, DATA_XML, "
     "ANO_DOC, NDOC, TPEM_NDOC, FORN_TIPO, FORN_IDENT, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, "
     "CDPROJATIV, UO, UE, CODLO, LICIT, NUMLIC, NUMCONTRATO, ANO_CONTRATO, PROCESSO, REGIMEDESPESA, "
     "ORGAORECEBEDOR, ORGAOCONCESSOR, NUMCONV, ANO_CONV, GRUPO_DES, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, "
     "DVCONTA_XML, AD_PERIODO, CODCONTRIBUICAO, CONTA, CODIF, CONTRATO FROM CONDIA_TCE "
     "WHERE UG = 1 AND DATAE < ?",
     AteOFim},
    // Cadastros Contábeis: the registers and the commitments that name them.
    {"SELECT VINGRUPO, VINCODIGO, VINCODIGONOME FROM VINCODIGO", Nenhum},
    {"SELECT AGENCIA, NOMEAGENCIA FROM AGENCIA", Nenhum},
    {"SELECT BANCO, NOME FROM BANCOS", Nenhum},
    {"SELECT CODIF, NOME, CODTIP, INSMF, ENDER, NUMERO, COMPL, CEPCI, UF, CEP FROM DESFOR", Nenhum},
    {"SELECT PKEMP, PKEMPA, NEMPG, TPEM, DATAE, FICHA, CODIF, VADEM, CONTRATO, CONVENIO, "
     "IIF(DATAE >= ?, PRODU, NULL) FROM DESPES WHERE DATAE < ?",
     Empenhos},
    {"SELECT CODIGO, EMPRESA, ANO, TIPOCO, CODIF, OBJETO, DTASSI, VIGENF FROM CONTRATOS", Nenhum},
    {"SELECT * FROM CADCONV", Nenhum},
    {"SELECT CONVENIO, DTLAN, TERMO, DESCRICAO FROM CADCONVADITAMENTO", Nenhum},
    {"SELECT CONTRATO, DTLAN, TERMO, DESCRICAO FROM CONTRATOSADITAMENTO", Nenhum},
    // The trial balance, the Contas Contábeis file and the kinds: the chart with its parent levels and marks.
    {"SELECT BALCO, TITCO, D_C, TIPO, ESPECIFIC, N1, N2, N3, N4, N5, N6, N7 FROM CONPLA_TCE", Nenhum},
};

// The rows of the working tables (what a run writes).
std::vector<std::string> TabelasDeTrabalho() {
    std::vector<std::string> tabelas = {"DESCRITOR", "CONPLA_TCE_MES"};
    for (const TabelaContaCorrente& t : TABELAS_CONTA_CORRENTE) tabelas.emplace_back(t.tabela);
    return tabelas;
}

bool Existe(fb::Attachment& att, fb::Transaction& tr, const std::string& tabela) {
    fb::Statement existe = att.Prepare(tr, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?");
    existe.Bind(0, tabela);
    fb::Cursor c = existe.Open(tr);
    std::vector<fb::Value> linha;
    c.Fetch(linha);
    c.Close();
    return data::ToInteger(linha[0]) != 0;
}

int64_t LinhasDeTrabalho(fb::Attachment& att) {
    int64_t n = 0;
    fb::Transaction tr = att.Start();
    for (const std::string& t : TabelasDeTrabalho()) {
        if (!Existe(att, tr, t)) continue;
        fb::Statement conta = att.Prepare(tr, "SELECT COUNT(*) FROM " + t);
        fb::Cursor k = conta.Open(tr);
        std::vector<fb::Value> linha;
        k.Fetch(linha);
        k.Close();
        n += data::ToInteger(linha[0]);
    }
    tr.Commit();
    return n;
}

// A value as text with its kind, so that 1 and "1" differ.
std::string Texto(const fb::Value& v) {
    return std::to_string(v.index()) + ":" + (fb::IsNull(v) ? std::string() : data::ToText(v)) + "|";
}

// The digest of the rows a run leaves: the working tables, the journal and the client row, each row as text;
// rows in any order (a sum of their SHA-256 prefixes) with their count.
struct DigestoTabela {
    char tabela[40];
    int64_t linhas;
    uint64_t soma;
};
struct DigestosDaBase {
    double picoMiB = 0;
    int n = 0;
    DigestoTabela t[48];
};
DigestosDaBase DigestosDasLinhas(const bench::Instalacao& inst) {
    DigestosDaBase d;
    fb::ConnectParams p = PARAMETROS_CONEXAO(inst.exe);
    p.database = inst.base;
    fb::Attachment att = fb::Attachment::Connect(p);
    fb::Transaction tr = att.Start(fb::Attachment::Access::ReadOnly);
    std::vector<std::string> tabelas = TabelasDeTrabalho();
    tabelas.insert(tabelas.end(), {"CONDIA_TCE", "CADCLI"});
    const std::string arquivo = inst.saida + "linha.tmp";
    for (const std::string& t : tabelas) {
        if (d.n == 48 || !Existe(att, tr, t)) continue;
        DigestoTabela& x = d.t[d.n++];
        std::snprintf(x.tabela, sizeof x.tabela, "%s", t.c_str());
        x.linhas = 0;
        x.soma = 0;
        fb::Statement st = att.Prepare(tr, "SELECT * FROM " + t);
        fb::Cursor c = st.Open(tr);
        std::vector<fb::Value> linha;
        while (c.Fetch(linha)) {
            std::string s;
            for (const fb::Value& v : linha) s += Texto(v);
            x.soma += bench::PREFIXO_SHA256(s);
            ++x.linhas;
        }
    }
    return d;
}

constexpr int kPartes = 96, kArquivos = 8;
struct Parte {
    char nome[72];
    double segundos;
};
struct Figuras {
    double segundos = 0, cpu = 0, picoMiB = 0;
    int64_t linhas = 0, bytes = 0, maiorArquivo = 0, lidas = 0;
    int fim = 0, achados = 0;
    int nPartes = 0, nArquivos = 0;
    Parte partes[kPartes];
    int64_t tamanhos[kArquivos];
};

// The log of the run, keeping the time of each part: the Cadastros file as one, each section of the other
// files (the time before a file's first section as its preparation), each current-account kind.
class LogDasPartes : public LogGeracao {
  public:
    using LogGeracao::LogGeracao;
    std::vector<std::pair<std::string, double>> partes;
    void Fecha() { Marca(""); }

  protected:
    void ArquivoAlterado() override { Marca(Arquivo() + " (preparo)"); }
    void LinhaInserida(size_t linha) override {
        const std::string arquivo = Arquivo();
        const std::string& secao = Linhas()[linha].descricao;
        // The trial balance is computed and checked in the Contas Contábeis file's first section.
        if (arquivo == "ContasContabeis" && secao == "Descritor")
            Marca("ContasContabeis Descritor e balancete");
        else if (Tipo(linha))
            // A kind: with the rows of its movement query (known once they are read, see below).
            Marca(RotuloDoTipo(linha));
        else
            Marca(arquivo == "Cadastros" ? arquivo : arquivo + " " + secao);
    }
    // A kind adds its row as it starts reading its movement query and takes the count once read: the part
    // goes on, under the label with the count.
    void RegistrosAlterados(size_t linha) override {
        if (Tipo(linha) && linha + 1 == Linhas().size()) atual_ = RotuloDoTipo(linha);
    }

  private:
    bool Tipo(size_t linha) const {
        return Arquivo() == "ContasCorrentes" && Linhas()[linha].descricao.rfind("(", 0) == 0;
    }
    std::string RotuloDoTipo(size_t linha) const {
        return Arquivo() + " " + Linhas()[linha].descricao + " [" + Linhas()[linha].registros + "]";
    }
    std::string Arquivo() const {
        const std::string& a = ArquivoAtual();
        if (a.find("Cadastros") != std::string::npos) return "Cadastros";
        if (a.find("CONTA-CONTABIL") != std::string::npos) return "ContasContabeis";
        if (a.find("CONTAS-CORRENTES") != std::string::npos) return "ContasCorrentes";
        return a.empty() ? "(inicio)" : a;
    }
    void Marca(const std::string& nova) {
        auto agora = Relogio::now();
        if (!atual_.empty()) {
            double s = std::chrono::duration<double>(agora - desde_).count();
            auto it = std::find_if(partes.begin(), partes.end(), [&](auto& p) { return p.first == atual_; });
            if (it == partes.end())
                partes.emplace_back(atual_, s);
            else
                it->second += s;
        }
        atual_ = nova;
        desde_ = agora;
    }
    std::string atual_ = "(inicio)";
    Relogio::time_point desde_ = Relogio::now();
};

Figuras Pacote(const bench::Instalacao& inst, int mes, int pacote, const std::array<bool, 3>& documentos) {
    ui::ScriptedUi tela;  // every question answered with its default button
    TDM dm(inst.exe, tela);
    dm.CNPJ_CLIENTE = bench::kCnpj;
    int64_t antes = LinhasDeTrabalho(dm.Conexao.Attachment());  // the connection is open from here on
    LogDasPartes log(dm);
    Mensais m(dm, log, GERADORES_MENSAIS());
    EscolhasMensais e;
    e.empresa = "1";
    e.mes = mes;
    e.pacote = pacote;
    e.documentos = {documentos[0] && mes != 14, documentos[1], documentos[2]};
    auto t = Relogio::now();
    const double cpu = bench::CpuSegundos();
    log.partes.clear();
    ResultadoMensal r = m.btngerarClick(e);
    log.Fecha();
    Figuras f;
    f.segundos = Segundos(t);
    f.cpu = bench::CpuSegundos() - cpu;
    f.fim = static_cast<int>(r.fim);
    f.achados = static_cast<int>(log.Erros().size());
    f.linhas = LinhasDeTrabalho(dm.Conexao.Attachment()) - antes;
    for (const auto& [nome, s] : log.partes) {
        if (f.nPartes == kPartes) break;
        Parte& p = f.partes[f.nPartes++];
        std::snprintf(p.nome, sizeof p.nome, "%s", nome.c_str());
        p.segundos = s;
    }
    for (const auto& a : fs::directory_iterator(inst.saida)) {
        int64_t b = static_cast<int64_t>(a.file_size());
        f.bytes += b;
        f.maiorArquivo = std::max(f.maiorArquivo, b);
        if (f.nArquivos < kArquivos) f.tamanhos[f.nArquivos++] = b;
    }
    return f;
}

Figuras Piso(const bench::Instalacao& inst, int mes, const Figuras& pacote) {
    fb::ConnectParams p = PARAMETROS_CONEXAO(inst.exe);
    p.database = inst.base;
    bench::LeituraCrua leitura(p);
    auto t = Relogio::now();
    const double cpu = bench::CpuSegundos();
    Figuras f;
    for (const Leitura& l : LEITURAS) f.lidas += leitura.Le(l.sql, l.parametros(mes));
    for (int i = 0; i < pacote.nArquivos; ++i)
        bench::GRAVA_COM_FSYNC(inst.saida + "piso" + std::to_string(i) + ".tmp", pacote.tamanhos[i]);
    f.segundos = Segundos(t);
    f.cpu = bench::CpuSegundos() - cpu;
    return f;
}

const char* NomeFim(int fim) {
    switch (static_cast<FimMensal>(fim)) {
        case FimMensal::Recusada:
            return "recusada";
        case FimMensal::Cancelada:
            return "cancelada";
        case FimMensal::ComErros:
            return "com-achados";
        case FimMensal::Limpa:
            return "limpa";
        case FimMensal::ErroDescritor:
            return "erro-descritor";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    std::array<bool, 3> documentos = {true, true, true};
    int pacote = 0;
    const bench::Opcoes o = bench::LE_OPCOES(argc, argv, "bench-mensal", 13, [&](int& i, int n, char** v) {
        if (std::string(v[i]) == "--conjunto") {
            pacote = 1;
            return true;
        }
        if (std::string(v[i]) != "--documentos" || i + 1 >= n || std::strlen(v[i + 1]) != 3) return false;
        ++i;
        for (int d = 0; d < 3; ++d) documentos[d] = v[i][d] == '1';
        return true;
    });
    // The engine as the program runs it (several processes on one file), for the package and the floor alike.
    fixtures::MOTOR_DOS_TESTES();
    const int mes = o.mes;
    std::printf(
        "mes %d; colunas: escala, lancamentos, geracao s | pacote s, piso s, razao | pico MiB, maior "
        "arquivo, pico/arquivo, limite MiB (2 x maior + 64) | linhas escritas, bytes escritos, us por "
        "lancamento | fim, achados\n",
        mes);
    for (const bench::Escala* escala : o.escalas) {
        const bench::ExercicioDaEscala ex = bench::PREPARA_ESCALA(o.pasta, *escala, kAno, o.novo);
        const bench::Instalacao& inst = ex.inst;
        bench::RESTAURA(ex);

        Figuras p = bench::EmProcesso<Figuras>([&] { return Pacote(inst, mes, pacote, documentos); });
        const auto digestos = bench::DIGESTOS(inst.saida);
        DigestosDaBase linhas = bench::EmProcesso<DigestosDaBase>([&] { return DigestosDasLinhas(inst); });
        Figuras f = bench::EmProcesso<Figuras>([&] { return Piso(inst, mes, p); });
        double razao = f.segundos > 0 ? p.segundos / f.segundos : 0;
        double limite = 2.0 * static_cast<double>(p.maiorArquivo) / 1048576.0 + 64.0;
        std::printf("%-8s %9d %8.1f | %8.2f %8.2f %6.2f | %8.1f %12lld ", escala->nome.c_str(),
                    ex.lancamentos, ex.geracao, p.segundos, f.segundos, razao, p.picoMiB,
                    static_cast<long long>(p.maiorArquivo));
        if (p.maiorArquivo > 0)
            std::printf("%7.2f", p.picoMiB * 1048576.0 / static_cast<double>(p.maiorArquivo));
        else
            std::printf("%7s", "-");
        std::printf(" %8.1f%s | %9lld %12lld %8.3f | %s, %d\n", limite, p.picoMiB <= limite ? "" : " (acima)",
                    static_cast<long long>(p.linhas), static_cast<long long>(p.bytes),
                    p.segundos * 1e6 / std::max(1, ex.lancamentos), NomeFim(p.fim), p.achados);
        std::printf("  partes (s):\n");
        for (int i = 0; i < p.nPartes; ++i)
            std::printf("    %-60s %8.3f\n", p.partes[i].nome, p.partes[i].segundos);
        std::printf("  piso: %lld linhas lidas\n", static_cast<long long>(f.lidas));
        std::printf("  tempo de processador: pacote %.2f s, piso %.2f s, razao %.2f\n", p.cpu, f.cpu,
                    f.cpu > 0 ? p.cpu / f.cpu : 0.0);
        std::printf("  arquivos (sha-256):\n");
        for (const auto& [nome, d] : digestos) std::printf("    %s  %s\n", d.c_str(), nome.c_str());
        std::printf("  linhas na base (linhas, digesto):\n");
        for (int i = 0; i < linhas.n; ++i)
            std::printf("    %-28s %9lld %016llx\n", linhas.t[i].tabela,
                        static_cast<long long>(linhas.t[i].linhas),
                        static_cast<unsigned long long>(linhas.t[i].soma));
        std::fflush(stdout);
    }
    return 0;
}
