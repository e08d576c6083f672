// The sample installation of the README's main job, end to end: built as zunt-amostra builds it, then every
// generator of the program run on it through the engines its windows call, every file validated against the
// project's schemas in the sample's collector folder, and the findings compared with the planted ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "fixtures/Amostra.h"
#include "fixtures/FixtureDb.h"
#include "monthly/Mensais.h"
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
        EXPECT_FALSE(r.esquema.empty()) << nome << ": no schema of the collector folder was used";
        EXPECT_TRUE(r.ok) << nome << ": "
                          << (r.erros.empty() ? "" : xmlview::ValidacaoXml::MENSAGEM_ERRO(r.erros[0]));
        fs::rename(e.path(), inst.saida + pasta + "/" + nome);
    }
    EXPECT_EQ(s.tela.shown.size(), 0u) << s.tela.shown[0].text;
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
    "sendo utilizados na contabilidade e podem ocasionar erros na geração do arquivo XML.Deseja que o sistema "
    "elimine-os?";

TEST(Amostra, EveryWindowTurnsTheSampleIntoValidFilesWithOnlyThePlantedFindings) {
    Instalacao inst;
    // The monthly packages of the year, each entity's own.
    for (int mes = 1; mes <= 14; ++mes) {
        for (const char* entidade : {"2", "3", "1"}) {
            SCOPED_TRACE("mês " + std::to_string(mes) + ", entidade " + entidade);
            Resultado r = Mensal(inst, entidade, mes, 0);
            EXPECT_EQ(r.achados, Textos{});
            // The registers' check asks about the suppliers without a name (planted), then the run ends clean;
            // the journal's lock moving on may be announced after that.
            Textos esperadas = {"Arquivos gerados com sucesso!"};
            if (mes != 14) esperadas.insert(esperadas.begin(), kSemNome);
            ASSERT_GE(r.caixas.size(), esperadas.size());
            EXPECT_EQ(Textos(r.caixas.begin(), r.caixas.begin() + static_cast<long>(esperadas.size())),
                      esperadas);
            EXPECT_EQ(Valida(inst, std::string("isolado-") + entidade + "-" + std::to_string(mes)).size(),
                      mes == 14 ? 2u : 3u);
        }
    }
}

}  // namespace
