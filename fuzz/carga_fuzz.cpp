// The loader over arbitrary bytes. Each input is loaded as the window would load it (written to a file,
// validated against the program's schema, walked) or walked as it is, without validation; either way:
// - nothing crashes (AddressSanitizer watches every access);
// - a refused file changes nothing: the database is as it was before;
// - a file that loads is deleted again by the loader's own delete, which must bring the database back, so
//   every input starts from the same database;
// - the loader's transaction is never left open.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "Entrada.h"
#include "incorporation/MapaCarga.h"
#include "incorporation/cenario/CenarioCarga.h"

namespace {

std::unique_ptr<cenario_carga::Municipio> municipio;
std::string contagemInicial;
std::string sqlContagem;

void Falha(const char* oque) {
    std::fprintf(stderr, "carga_fuzz: %s\n", oque);
    std::abort();
}

std::string Mes(int mes) { return (mes < 10 ? "0" : "") + std::to_string(mes); }

// Rows of the foundation already loaded for a kind and month (and their registration): a refused file that
// deleted them without putting them back would show. The rows a load and its delete remove are put back the
// same way.
std::string Linhas(int tipo, int mes, bool anoAnterior) {
    const std::string m = Mes(mes), x = anoAnterior ? "2010" : "2011";
    const char* palavra = CarregaXml::PALAVRA_TIPO(tipo);
    std::ostringstream s;
    s << "INSERT INTO DESCRITOR (ENTIDADE_ZUNT, MES, EXERC, TIPO) VALUES ('3', '" << m << "', '" << x
      << "', '" << palavra << "');\n";
    if (tipo == 0) {
        for (const auto& mapa : carga::MAPAS_CADASTROS())
            for (const char* exerc : {"'2011'", "NULL"})
                s << "INSERT INTO " << mapa.tabela << " (CODIGO, ENTIDADE_ZUNT, MES, EXERC) VALUES (0, 3, '"
                  << m << "', " << exerc << ");\n";
    } else if (tipo == 1) {
        s << "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL) VALUES (" << mes
          << ", 3, '999999999', 1);\n";
    } else {
        for (const auto& mapa : carga::MAPAS_CONTAS_CORRENTES())
            s << "INSERT INTO " << mapa.tabela << " (CODIGO, ENTIDADE_ZUNT, MES, EXERC) VALUES (0, 3, '" << m
              << "', '" << x << "');\n";
    }
    return s.str();
}

// How many rows each table holds per month, exercise and kind: one statement, so that every input is
// checked quickly.
std::string Contagem() {
    if (sqlContagem.empty()) {
        sqlContagem =
            "SELECT 'D' || TIPO || EXERC || MES || ':' || COUNT(*) FROM DESCRITOR GROUP BY TIPO, EXERC, MES"
            " UNION ALL SELECT 'C' || MES || ':' || COUNT(*) FROM CONPLA_TCE_MES GROUP BY MES";
        for (const auto* mapas : {&carga::MAPAS_CADASTROS(), &carga::MAPAS_CONTAS_CORRENTES()})
            for (const auto& mapa : *mapas)
                sqlContagem += " UNION ALL SELECT '" + mapa.tabela +
                               "' || COALESCE(EXERC, '-') || MES || ':' || "
                               "COUNT(*) FROM " +
                               mapa.tabela + " GROUP BY EXERC, MES";
    }
    // Prepared once on the program's connection; read in a transaction of its own, which sees only what is
    // committed.
    data::Database& c = municipio->dm->Conexao;
    std::shared_ptr<fb::Statement> st = c.Prepared(sqlContagem);
    std::vector<std::string> partes;
    fb::Transaction t = c.Attachment().Start(fb::Attachment::Access::ReadOnly);
    {
        fb::Cursor cursor = st->Open(t);
        std::vector<fb::Value> linha;
        while (cursor.Fetch(linha)) partes.push_back(std::get<std::string>(linha[0]));
    }
    t.Commit();
    std::sort(partes.begin(), partes.end());
    std::string r;
    for (const auto& p : partes) r += p + "\n";
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("ZUNT_TEST_DATA", ZUNT_DADOS_TESTE, 0);
    municipio = std::make_unique<cenario_carga::Municipio>();
    std::atexit([] { municipio.reset(); });
    std::string base;
    for (int tipo = 0; tipo < 3; ++tipo)
        for (int mes = 1; mes <= 14; ++mes) base += Linhas(tipo, mes, false);
    base += Linhas(2, 14, true);
    municipio->Executa(base);
    contagemInicial = Contagem();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    using Resultado = CarregaXml::Resultado;
    cenario_carga::Municipio& m = *municipio;
    fuzz_carga::Entrada e = fuzz_carga::LE_ENTRADA(dados, tamanho);
    m.tela.shown.clear();
    m.tela.waitSteps.clear();

    Resultado r = Resultado::Mantem;
    try {
        if (e.semValidar) {
            CarregaXml c(*m.dm);
            c.ArqRef = e.tipo;
            c.MesRef = e.mes - 1;
            c.EdtEntidade = "3";
            if (e.anoAnterior) c.Tag = 2;
            r = c.GRAVA_DOCUMENTO(e.arquivo);
        } else {
            // The Cadastros file names its month.
            std::string arquivo = m.arquivos + "entidade_" + CarregaXml::ITENS_MES()[e.mes - 1] + ".xml";
            std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << e.arquivo;
            cenario_carga::Municipio::Escolha escolha;
            escolha.tipo = e.tipo;
            escolha.mes = e.mes;
            escolha.anoAnterior = e.anoAnterior;
            escolha.arquivo = arquivo;
            r = m.Carrega(escolha);
        }
    } catch (const std::exception&) {
        r = Resultado::Mantem;  // a value that does not convert ends the load like a refusal
    }
    if (m.dm->Conexao.InTransaction()) Falha("a transação da carga ficou aberta");
    if (r == Resultado::Concluido) {
        if (m.Exclui(e.tipo, e.mes, "3", e.anoAnterior) != Resultado::Concluido) Falha("a exclusão falhou");
        m.Executa(Linhas(e.tipo, e.mes, e.anoAnterior));
        if (Contagem() != contagemInicial) Falha("carga e exclusão mexeram em outras linhas do banco");
    } else if (Contagem() != contagemInicial) {
        Falha("um arquivo recusado mudou o banco");
    }
    return 0;
}
