// The sample installation of the README's main job, end to end: built as zunt-amostra builds it, then every
// generator of the program run on it through the engines its windows call, every file validated against the
// project's schemas in the sample's collector folder, and the findings compared with the planted ones.
#include "fixtures/Amostra.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "annual/Anuais.h"
#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "fixtures/FixtureDb.h"
#include "incorporation/CarregaXml.h"
#include "monthly/Mensais.h"
#include "planning/PecasPlanejamento.h"
#include "platform/ui/UserInterface.h"
#include "xmlview/ValidacaoXml.h"

namespace fs = std::filesystem;

namespace {

using Textos = std::vector<std::string>;

// The sample as the README's main job installs it, the program's folder beside it.
struct Instalacao {
    fixtures::TempDir dir;
    std::string exe = dir.Str() + "/programa";
    std::string base = fixtures::CRIA_INSTALACAO_AMOSTRA(dir.Str(), exe, 2011);
    std::string saida = dir.Str() + "/ZUNT_8/CIDADE/ARQ2011/AUDESP/";
};

// One session of the program over the sample: its data module and scripted screen (every question answered
// with its default button), as each window has them.
struct Sessao {
    explicit Sessao(const Instalacao& inst) : dm(inst.exe, tela) { dm.CNPJ_CLIENTE = fixtures::kCnpjAmostra; }
    ui::ScriptedUi tela;
    TDM dm;
};

// What a run left: the findings of its log and the boxes it showed.
struct Resultado {
    Textos achados, caixas;
};

// The files a run wrote into the output folder, each validated as the XML viewer validates it (the schema of
// its family from the collector folder that AUDESP.INI names) and then moved into a folder of the run's own:
// the entities' files bear the same names, as each entity delivers from an installation of its own.
Textos Valida(const Instalacao& inst, const std::string& pasta) {
    Textos nomes;
    Sessao s(inst);
    s.dm.Conexao.Scalar("SELECT 1 FROM RDB$DATABASE");  // the exercise year is read as the program opens
    xmlview::ValidacaoXml v(s.dm);
    fs::create_directories(inst.saida + pasta);
    for (const auto& e : fs::directory_iterator(inst.saida)) {
        if (!e.is_regular_file() || e.path().extension() != ".XML") continue;
        const std::string nome = e.path().filename().string();
        nomes.push_back(nome);
        xmlview::ResultadoXml r = v.VALIDA(e.path().string());
        EXPECT_FALSE(r.esquema.empty()) << nome << ": the schema of its family in the collector folder";
        EXPECT_TRUE(r.ok) << nome << ": "
                          << (r.erros.empty() ? "" : xmlview::ValidacaoXml::MENSAGEM_ERRO(r.erros[0]));
        fs::rename(e.path(), inst.saida + pasta + "/" + nome);
    }
    Textos caixas;
    for (const ui::Message& x : s.tela.shown) caixas.push_back(x.text);
    EXPECT_EQ(caixas, Textos{});
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

Resultado Mensal(const Instalacao& inst, const std::string& entidade, int mes, int pacote) {
    Sessao s(inst);
    LogGeracao log(s.dm);
    Mensais m(s.dm, log, GERADORES_MENSAIS());
    EscolhasMensais e;
    e.empresa = entidade;
    e.mes = mes;
    e.pacote = pacote;
    e.documentos = {mes != 14, true, true};
    m.btngerarClick(e);
    Resultado r{log.Erros(), {}};
    for (const ui::Message& x : s.tela.shown) r.caixas.push_back(x.text);
    return r;
}

const char* kSemNome =
    "Foram encontrados no cadastro de fornecedores 10 fornecedores sem nome. Esses fornecedores não estão "
    "sendo utilizados na contabilidade e podem ocasionar erros na geração do arquivo XML.Deseja que o "
    "sistema "
    "elimine-os?";

Resultado Planejamento(const Instalacao& inst, int tipo, int quadrimestre, std::initializer_list<int> itens) {
    Sessao s(inst);
    LogGeracao log(s.dm, IMAGEM_PROBLEMA);
    PecasPlanejamento p(s.dm, log, GERADORES_PLANEJAMENTO());
    EscolhasPlanejamento e;
    e.tipo = tipo;
    e.quadrimestre = quadrimestre;
    for (int i : itens) e.itens[static_cast<size_t>(i)] = true;
    p.btngerarClick(e);
    Resultado r{log.Erros(), {}};
    for (const ui::Message& x : s.tela.shown) r.caixas.push_back(x.text);
    return r;
}

Resultado Anual(const Instalacao& inst, const std::string& entidade) {
    Sessao s(inst);
    LogGeracao log(s.dm);
    Anuais a(s.dm, log);
    EscolhasAnuais e;
    e.pacote = 0;
    e.entidade = entidade;
    e.itens[ITEM_BALANCOS] = true;
    e.itens[ITEM_CONCILIACAO] = true;
    a.btngerarClick(e);
    Resultado r{log.Erros(), {}};
    for (const ui::Message& x : s.tela.shown) r.caixas.push_back(x.text);
    return r;
}

// Loads one of an entity's files as the window "Carregar XML das Entidades" does, the user agreeing to
// replace what that month held; answers the loader's last message.
std::string Carrega(const Instalacao& inst, int tipo, int mes, const std::string& entidade,
                    const std::string& arquivo) {
    Sessao s(inst);
    CarregaXml c(s.dm);
    c.Inserir();
    c.ArqRef = tipo;
    c.MesRef = mes - 1;
    c.EdtEntidade = entidade;
    c.LblEntidade = c.LOCALIZA_ENTIDADE(entidade).value_or("");
    c.EdtLocal = arquivo;
    s.tela.answers = {ui::Yes};
    EXPECT_EQ(c.Confirma(), CarregaXml::Resultado::Concluido) << arquivo;
    return s.tela.shown.empty() ? std::string() : s.tela.Last().text;
}

const char* kDiferenca = "Erro: Existe uma diferença de 150 na Conciliação Bancária da Conta: 10002.";

// The initial LDO always reminds the user to check the fiscal goals first.
const char* kMetasFiscais =
    "Efetue a conferencia das Metas Fiscais no Módulo PPA/LDO > Menu LDO > Digitação da LDO > Metas Fiscais, "
    "pois, após o armazenamento da LDO Inicial o mesmo não poderá ser alterado!";

TEST(Amostra, EveryWindowTurnsTheSampleIntoValidFilesWithOnlyThePlantedFindings) {
    Instalacao inst;
    // The planning files: the initial package and the updates of the three quadrimesters.
    for (int q = -1; q < 3; ++q) {
        SCOPED_TRACE("planejamento " + std::to_string(q));
        Resultado r =
            q < 0 ? Planejamento(inst, 0, q, {ITEM_CADASTRO, ITEM_LDO, ITEM_LOA, ITEM_REENVIO})
                  : Planejamento(inst, 1, q, {ITEM_CADASTRO, ITEM_PPA, ITEM_LDO, ITEM_LOA, ITEM_REENVIO});
        EXPECT_EQ(r.achados, Textos{});
        Textos caixas = {"Arquivos gerados com sucesso!"};
        if (q < 0) caixas.insert(caixas.begin(), kMetasFiscais);
        EXPECT_EQ(r.caixas, caixas);
        EXPECT_EQ(Valida(inst, "planejamento" + std::to_string(q)).size(), q < 0 ? 4u : 5u);
    }
    // The monthly packages of the year: each entity's own, then the Câmara's files loaded back into the
    // Prefeitura's database and its joint package.
    for (int mes = 1; mes <= 14; ++mes) {
        const std::string m = std::to_string(mes);
        for (const char* entidade : {"2", "3", "1"}) {
            SCOPED_TRACE("mês " + m + ", entidade " + entidade);
            Resultado r = Mensal(inst, entidade, mes, 0);
            EXPECT_EQ(r.achados, Textos{});
            // The registers' check asks about the suppliers without a name (planted), then the run ends
            // clean; the journal's lock moving on may be announced after that.
            Textos esperadas = {"Arquivos gerados com sucesso!"};
            if (mes != 14) esperadas.insert(esperadas.begin(), kSemNome);
            ASSERT_GE(r.caixas.size(), esperadas.size());
            EXPECT_EQ(Textos(r.caixas.begin(), r.caixas.begin() + static_cast<long>(esperadas.size())),
                      esperadas);
            EXPECT_EQ(Valida(inst, std::string("isolado-") + entidade + "-" + m).size(), mes == 14 ? 2u : 3u);
        }
        SCOPED_TRACE("mês " + m + ", conjunto");
        for (const auto& e : fs::directory_iterator(inst.saida + "isolado-2-" + m)) {
            const std::string nome = e.path().filename().string();
            const int tipo = nome.find("Cadastros") != std::string::npos        ? 0
                             : nome.find("CONTA-CONTABIL") != std::string::npos ? 1
                                                                                : 2;
            EXPECT_EQ(Carrega(inst, tipo, mes, "2", e.path().string()),
                      "Registros do XML Gravados com Sucesso!!!");
        }
        Resultado r = Mensal(inst, "1", mes, 1);
        EXPECT_EQ(r.achados, Textos{});
        // The trial balance of the month exists already (the loaded one of the Câmara): the run asks whether
        // to compute it again, and goes on without.
        EXPECT_NE(std::find(r.caixas.begin(), r.caixas.end(), "Arquivos gerados com sucesso!"),
                  r.caixas.end());
        const Textos conjunto = Valida(inst, "conjunto-" + m);
        ASSERT_EQ(conjunto.size(), mes == 14 ? 2u : 3u);
        // The joint trial balance carries the Câmara's loaded rows and the SAAE's beside the Prefeitura's.
        const std::string contabil = fixtures::ReadFile(inst.saida + "conjunto-" + m + "/" + conjunto[0]);
        for (const char* e : {"<EntidadeCtb>3141<", "<EntidadeCtb>3142<", "<EntidadeCtb>3143<"})
            EXPECT_NE(contabil.find(e), std::string::npos) << conjunto[0] << " " << e;
    }
    // The annual files of each entity, after the closing of the year.
    for (const char* entidade : {"1", "2", "3"}) {
        SCOPED_TRACE(std::string("anual ") + entidade);
        Resultado r = Anual(inst, entidade);
        // The SAAE's first bank account does not reconcile (planted): its file is written with the finding.
        const bool saae = std::string(entidade) == "3";
        EXPECT_EQ(r.achados, saae ? Textos{kDiferenca} : Textos{});
        EXPECT_EQ(r.caixas, Textos{saae ? "Existem Arquivos Gerados com Erro!!!\rVerifique o Log de Erros!!!"
                                        : "Arquivos gerados com sucesso!"});
        EXPECT_EQ(Valida(inst, std::string("anual") + entidade),
                  (Textos{"AUDESP_BALANCO_ISOLADO_2011.XML",
                          std::string("AUDESP_CONCILIACAO_2011_ENT_") + entidade + ".XML"}));
    }
    // The budget balance of the Prefeitura: its budget and revenue forecast, and what it collected and
    // committed over the year.
    const std::string balanco = fixtures::ReadFile(inst.saida + "anual1/AUDESP_BALANCO_ISOLADO_2011.XML");
    EXPECT_NE(balanco.find("<ReceitaPrevistaAtualizada>8460000.00<"), std::string::npos);
    EXPECT_NE(balanco.find("<DotacaoAtualizada>8460000.00<"), std::string::npos);
    EXPECT_EQ(balanco.find("<TotalReceitaArrecadada>0.00<"), std::string::npos);
    EXPECT_EQ(balanco.find("<TotalDespesaEmpenhada>0.00<"), std::string::npos);
    // The reconciliation lists the seven bank accounts of the Prefeitura.
    const std::string conciliacao =
        fixtures::ReadFile(inst.saida + "anual1/AUDESP_CONCILIACAO_2011_ENT_1.XML");
    size_t contas = 0;
    for (size_t p = conciliacao.find("<cb:Conciliacao>"); p != std::string::npos;
         p = conciliacao.find("<cb:Conciliacao>", p + 1))
        ++contas;
    EXPECT_EQ(contas, 7u);
}

}  // namespace
