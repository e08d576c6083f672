// The monthly package run without a screen on synthetic exercises of growing size, against its floor.
//
// For each scale: the exercise is generated once (kept in the work folder and copied afresh for every run);
// the package (the run with the builders the program has, every document checked) runs in a process of its
// own, which reports the wall time, the peak memory, the rows written into the working tables and the bytes
// of the files written; then, in another process, the floor: every row the package reads, read once by plain
// SELECTs of the same tables and columns (fetched and dropped), and as many bytes written. The run's ratio to
// the floor, its peak memory against its largest file and its cost per journal row are printed.
//
//   bench_mensal [--pasta FOLDER] [--mes 1..14] [--documentos 111] [--novo] [pequena|media|grande ...]
//
// --documentos: which of CADASTROS-CONTABEIS, CONTA-CONTABIL and CONTA-CORRENTE are checked, one digit each
// (default all; the registers are never checked in month 14).
//
// A builder that reads more of the database adds its reads to LEITURAS below.
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ExercicioSintetico.h"
#include "Medida.h"
#include "common/Funcoes.h"
#include "common/LogGeracao.h"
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

// What the package reads, table by table: the columns and the rows (":FIM" is the last day of the period).
struct Leitura {
    const char* tabela;
    const char* colunas;
    const char* condicao;
};
const Leitura LEITURAS[] = {
    // The run: its checks, the closing entries, the zero-balance check of the partial closing, the register.
    {"CADCLI", "*", ""},
    {"TABEMPRESA", "EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP, DATA_EXT", ""},
    {"TABORGAO", "PODER, ORGAO, CODAUDESP", ""},
    {"TABUNIDADE", "PODER, ORGAO, UNIDADE, CODLO, CODAUDESP", ""},
    {"DESORC", "EMPRESA, PODER, ORGAO, CODLO", ""},
    {"DESDIS", "EMPRESA, EXTRA, PODER, ORGAO, CODLO", ""},
    {"DESCON", "EMPRESA", ""},
    {"DESCRITOR", "ENTIDADE_ZUNT, MES, EXERC, TIPO", ""},
    {"CONDIA_TCE", "UG, BALCO, DATAE, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO, CONTA, CODIF, CONTRATO",
     "DATAE <= :FIM"},
    // Cadastros Contábeis: the registers and the commitments that name them.
    {"VINCODIGO", "VINGRUPO, VINCODIGO, VINCODIGONOME", ""},
    {"AGENCIA", "AGENCIA, NOMEAGENCIA", ""},
    {"BANCOS", "BANCO, NOME", ""},
    {"DESFOR", "CODIF, NOME, CODTIP, INSMF, ENDER, NUMERO, COMPL, CEPCI, UF, CEP", ""},
    {"DESPES", "PKEMP, PKEMPA, NEMPG, TPEM, DATAE, FICHA, CODIF, VADEM, CONTRATO, CONVENIO, PRODU", ""},
    {"CONTRATOS", "CODIGO, EMPRESA, ANO, TIPOCO, CODIF, OBJETO, DTASSI, VIGENF", ""},
    {"CADCONV", "*", ""},
    {"CADCONVADITAMENTO", "CONVENIO, DTLAN, TERMO, DESCRICAO", ""},
    {"CONTRATOSADITAMENTO", "CONTRATO, DTLAN, TERMO, DESCRICAO", ""},
    // The trial balance and the Contas Contábeis file: the chart with its parent levels.
    {"CONPLA_TCE", "BALCO, TITCO, D_C, TIPO, N1, N2, N3, N4, N5, N6, N7", ""},
};

fb::Date FimDoPeriodo(int mes) {
    return mes >= 13 ? fb::Date{kAno, 12, 31} : fb::Date{kAno, mes, ULTIMO_DIA_MES(mes, kAno)};
}

// The rows of the working tables (what a run writes).
int64_t LinhasDeTrabalho(fb::Attachment& att) {
    std::vector<std::string> tabelas = {"DESCRITOR", "CONPLA_TCE_MES"};
    for (const TabelaContaCorrente& t : TABELAS_CONTA_CORRENTE) tabelas.emplace_back(t.tabela);
    int64_t n = 0;
    fb::Transaction tr = att.Start();
    for (const std::string& t : tabelas) {
        fb::Statement existe =
            att.Prepare(tr, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?");
        existe.Bind(0, t);
        fb::Cursor c = existe.Open(tr);
        std::vector<fb::Value> linha;
        c.Fetch(linha);
        c.Close();
        if (data::ToInteger(linha[0]) == 0) continue;
        fb::Statement conta = att.Prepare(tr, "SELECT COUNT(*) FROM " + t);
        fb::Cursor k = conta.Open(tr);
        k.Fetch(linha);
        k.Close();
        n += data::ToInteger(linha[0]);
    }
    tr.Commit();
    return n;
}

struct Figuras {
    double segundos = 0, picoMiB = 0;
    int64_t linhas = 0, bytes = 0, maiorArquivo = 0, lidas = 0;
    int fim = 0, achados = 0;
};

Figuras Pacote(const bench::Instalacao& inst, int mes, const std::array<bool, 3>& documentos) {
    ui::ScriptedUi tela;  // every question answered with its default button
    TDM dm(inst.exe, tela);
    dm.CNPJ_CLIENTE = bench::kCnpj;
    int64_t antes = LinhasDeTrabalho(dm.Conexao.Attachment());
    LogGeracao log(dm);
    Mensais m(dm, log, GERADORES_MENSAIS());
    EscolhasMensais e;
    e.empresa = "1";
    e.mes = mes;
    e.pacote = 0;
    e.documentos = {documentos[0] && mes != 14, documentos[1], documentos[2]};
    auto t = Relogio::now();
    ResultadoMensal r = m.btngerarClick(e);
    Figuras f;
    f.segundos = Segundos(t);
    f.fim = static_cast<int>(r.fim);
    f.achados = static_cast<int>(log.Erros().size());
    f.linhas = LinhasDeTrabalho(dm.Conexao.Attachment()) - antes;
    for (const auto& a : fs::directory_iterator(inst.saida)) {
        int64_t b = static_cast<int64_t>(a.file_size());
        f.bytes += b;
        f.maiorArquivo = std::max(f.maiorArquivo, b);
    }
    return f;
}

Figuras Piso(const bench::Instalacao& inst, int mes, int64_t bytes) {
    auto t = Relogio::now();
    Figuras f;
    fb::Attachment att = fb::Attachment::Connect(fixtures::Params(inst.base));
    fb::Transaction tr = att.Start();
    for (const Leitura& l : LEITURAS) {
        std::string sql = std::string("SELECT ") + l.colunas + " FROM " + l.tabela;
        bool comData = std::strlen(l.condicao) > 0;
        if (comData) sql += std::string(" WHERE ") + "DATAE <= ?";
        fb::Statement st = att.Prepare(tr, sql);
        if (comData) st.Bind(0, FimDoPeriodo(mes));
        fb::Cursor c = st.Open(tr);
        std::vector<fb::Value> linha;
        while (c.Fetch(linha)) ++f.lidas;
    }
    tr.Commit();
    att.Close();
    // As many bytes as the package wrote.
    std::string arquivo = inst.saida + "piso.tmp";
    {
        std::ofstream out(arquivo, std::ios::binary);
        std::string bloco(1 << 16, 'x');
        for (int64_t n = bytes; n > 0; n -= static_cast<int64_t>(bloco.size()))
            out.write(bloco.data(),
                      static_cast<std::streamsize>(std::min<int64_t>(n, static_cast<int64_t>(bloco.size()))));
    }
    fs::remove(arquivo);
    f.segundos = Segundos(t);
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
    const bench::Opcoes o = bench::LE_OPCOES(argc, argv, "bench-mensal", 13, [&](int& i, int n, char** v) {
        if (std::string(v[i]) != "--documentos" || i + 1 >= n || std::strlen(v[i + 1]) != 3) return false;
        ++i;
        for (int d = 0; d < 3; ++d) documentos[d] = v[i][d] == '1';
        return true;
    });
    const int mes = o.mes;
    std::printf(
        "mes %d; colunas: escala, lancamentos, geracao s | pacote s, piso s, razao | pico MiB, maior "
        "arquivo, "
        "pico/arquivo | linhas escritas, bytes escritos, us por lancamento | fim, achados\n",
        mes);
    for (const bench::Escala* escala : o.escalas) {
        const bench::ExercicioDaEscala ex = bench::PREPARA_ESCALA(o.pasta, *escala, kAno, o.novo);
        const bench::Instalacao& inst = ex.inst;
        bench::RESTAURA(ex);

        Figuras p = bench::EmProcesso<Figuras>([&] { return Pacote(inst, mes, documentos); });
        Figuras f = bench::EmProcesso<Figuras>([&] { return Piso(inst, mes, p.bytes); });
        double razao = f.segundos > 0 ? p.segundos / f.segundos : 0;
        std::printf("%-8s %9d %8.1f | %8.2f %8.2f %6.2f | %8.1f %12lld ", escala->nome.c_str(),
                    ex.lancamentos, ex.geracao, p.segundos, f.segundos, razao, p.picoMiB,
                    static_cast<long long>(p.maiorArquivo));
        if (p.maiorArquivo > 0)
            std::printf("%7.2f", p.picoMiB * 1048576.0 / static_cast<double>(p.maiorArquivo));
        else
            std::printf("%7s", "-");
        std::printf(" | %9lld %12lld %8.3f | %s, %d\n", static_cast<long long>(p.linhas),
                    static_cast<long long>(p.bytes), p.segundos * 1e6 / std::max(1, ex.lancamentos),
                    NomeFim(p.fim), p.achados);
        std::fflush(stdout);
    }
    return 0;
}
