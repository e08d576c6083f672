/*
 * Tests the filling of the account chart table CONPLA_TCE, and of the classification tables
 * TABCATEC and TABELEMENTO, from PLANO_AUDESP.XML. Each test prepares a database and, where it
 * needs one, the file, then builds a TDM on the installation's folder and calls Carrega. The
 * outcome is read back from the database with cenario::Valor and from the messages kept by the
 * scripted interface. Database and file must be ready before Carrega, because the load happens
 * inside it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Cenario.h"
#include "database/Caminhos.h"
#include "database/TDM.h"
#include "dialogs/PlanoAudesp.h"
#include "platform/ui/UserInterface.h"

namespace {

// Only the account and its description vary between rows; GravaPlano gives every row the same
// values in the other columns.
struct Conta {
    const char* conta;
    const char* descr;
};

// Writes PLANO_AUDESP.XML in the table-definition folder, in the data-packet form the suite delivers.
void GravaPlano(const fixtures::Installation& inst, std::initializer_list<Conta> contas) {
    data::DataSet arq("PLANO");
    for (const char* c : {"CONTA", "DESCR", "NATUR", "TIPO", "SISTEMA", "CONTACORRENTE"})
        arq.AddField({c, data::FieldType::String, 90});
    arq.AddField({"FUNCAO", data::FieldType::Memo});
    // The field list has to be complete here, since the data set is created from it and rows can
    // only be appended afterwards.
    arq.CreateDataSet();
    for (const Conta& c : contas) {
        arq.Append();
        arq["CONTA"] = std::string(c.conta);
        arq["DESCR"] = std::string(c.descr);
        arq["NATUR"] = std::string("D");
        arq["TIPO"] = std::string("A");
        arq["SISTEMA"] = std::string("O");
        arq["CONTACORRENTE"] = std::string("(7)");
        arq["FUNCAO"] = std::string("Registra a despesa");
        arq.Post();
    }
    std::string pasta = CAMINHO_ARQUIVOS(inst.ExeFolder(), "TD");
    // An existing folder is no error, so a test can write the file a second time over the first.
    std::filesystem::create_directories(pasta);
    // The name is joined straight to the folder, which relies on CAMINHO_ARQUIVOS returning a path
    // that ends in a separator.
    arq.SaveToFile(pasta + "PLANO_AUDESP.XML");
}

// The scenario leaves one account in the chart, and a chart with rows is not loaded, so tests that
// expect a load must call this before Carrega.
void Esvazia(const fixtures::Installation& inst) {
    fb::Attachment att = inst.Connect();
    fixtures::RunScript(att, "DELETE FROM CONPLA_TCE;");
    att.Close();
}

// Opens the chart as the main window does on an empty database.
void Carrega(TDM& dm) {
    // The load must be installed before the data set is opened, or the open would find nothing to
    // run.
    INSTALA_CARGA_PLANO(dm);
    dm.CdsConpla_Tce.Open();
    dm.CdsConpla_Tce.Close();
}

// An account splits as 3|3|1|90|39|00 for 331903900: category 3, group 1, modality 90, element 39,
// sub-element 00. Of these four accounts only 331903900 and 331903001 yield a classification,
// hence the counts of 2 in the tests.
const std::initializer_list<Conta> kPlano = {
    {"111110000", "CAIXA"},
    {"331903900", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA"},
    {"331900000", "APLICAÇÕES DIRETAS"},  // element and sub-element 00: no classification
    {"331903001", "MATERIAL DE CONSUMO - COMBUSTÍVEIS"},
};

TEST(CargaPlano, FillsTheChartAndCompletesTheClassifications) {
    fixtures::Installation inst(2011);
    cenario::Prefeitura(inst);
    Esvazia(inst);
    {
        // Seeds the classification and the element that 331903001 maps to, so that account takes
        // the rename path while 331903900 takes the insert path.
        fb::Attachment att = inst.Connect();
        fixtures::RunScript(att, "INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME) "
                                 "VALUES ('3', '1', '90', '30', '01', 'ANTIGO');\n"
                                 "INSERT INTO TABELEMENTO (ELEMENTO, NOME) VALUES ('30', 'MATERIAL');");
        att.Close();
    }
    GravaPlano(inst, kPlano);
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    Carrega(dm);
    EXPECT_TRUE(tela.shown.empty());
    EXPECT_EQ(cenario::Valor(inst, "SELECT COUNT(*) FROM CONPLA_TCE"), "4");
    EXPECT_EQ(cenario::Valor(inst, "SELECT TITCO || '|' || D_C || '|' || TIPO || '|' || GRUPO || '|' || ESPECIFIC || "
                                   "'|' || FUNCAO FROM CONPLA_TCE WHERE BALCO = '331903900'"),
              "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA|D|A|O|(7)|Registra a despesa");
    // The name in TABCATEC carries a leading space, while the same text in TABELEMENTO has none.
    EXPECT_EQ(cenario::Valor(inst, "SELECT NOME FROM TABCATEC WHERE CATEGORIA = '3' AND GRUPO = '1' AND "
                                   "MODALIDADE = '90' AND ELEMENTO = '39' AND DESDOBRO = '00'"),
              " OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA");
    EXPECT_EQ(cenario::Valor(inst, "SELECT NOME FROM TABELEMENTO WHERE ELEMENTO = '39'"),
              "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA");
    // an existing classification is renamed; its element is not added again
    EXPECT_EQ(cenario::Valor(inst, "SELECT NOME FROM TABCATEC WHERE ELEMENTO = '30' AND DESDOBRO = '01'"),
              " MATERIAL DE CONSUMO - COMBUSTÍVEIS");
    EXPECT_EQ(cenario::Valor(inst, "SELECT NOME FROM TABELEMENTO WHERE ELEMENTO = '30'"), "MATERIAL");
    // The seeded 30/01 was renamed in place and 39/00 was added, which makes two.
    EXPECT_EQ(cenario::Valor(inst, "SELECT COUNT(*) FROM TABCATEC"), "2");
    EXPECT_EQ(cenario::Valor(inst, "SELECT COUNT(*) FROM TABELEMENTO WHERE ELEMENTO = '00'"), "0");
    EXPECT_FALSE(dm.Conexao.InTransaction());
}

TEST(CargaPlano, LoadsNothingOutsideSaoPauloAndNoClassificationBefore2006) {
    // The installation stays at 2011 in every case; only the state and year handed to the scenario
    // change. The lower-case "sp" shows that the state is compared without regard to case.
    struct Caso {
        const char* est;
        int mexer;
        const char* contas;
        const char* classificacoes;
    } casos[] = {{"MG", 2011, "0", "0"}, {"SP", 2005, "4", "0"}, {"sp", 2011, "4", "2"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.est + std::to_string(c.mexer));
        fixtures::Installation inst(2011);
        cenario::Prefeitura(inst, 3711, "2", c.est, c.mexer);
        Esvazia(inst);
        GravaPlano(inst, kPlano);
        ui::ScriptedUi tela;
        TDM dm(inst.ExeFolder(), tela);
        Carrega(dm);
        EXPECT_EQ(cenario::Valor(inst, "SELECT COUNT(*) FROM CONPLA_TCE"), c.contas);
        EXPECT_EQ(cenario::Valor(inst, "SELECT COUNT(*) FROM TABCATEC"), c.classificacoes);
        // Skipping the load for another state is silent, unlike a missing file.
        EXPECT_TRUE(tela.shown.empty());
    }
}

TEST(CargaPlano, MissingFileTellsWhereItWasLookedFor) {
    fixtures::Installation inst(2011);
    cenario::Prefeitura(inst);
    Esvazia(inst);
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    Carrega(dm);
    // Stops the test here on failure, because Last() below needs a message to return.
    ASSERT_EQ(tela.shown.size(), 1u);
    EXPECT_EQ(tela.Last().title, "Atenção");
    EXPECT_EQ(tela.Last().icon, ui::Icon::Warning);
    EXPECT_EQ(tela.Last().text, "O arquivo PLANO_AUDESP.XML não foi encontrado no caminho " +
                                    CAMINHO_ARQUIVOS(inst.ExeFolder(), "TD") +
                                    "PLANO_AUDESP.XML. Atualize a o arquivo VORLIS (Definição de tabelas)!");
    EXPECT_EQ(cenario::Valor(inst, "SELECT COUNT(*) FROM CONPLA_TCE"), "0");
}

TEST(CargaPlano, AFailedLoadLeavesTheChartEmptyAndIsTriedAgainNextTime) {
    fixtures::Installation inst(2011);
    cenario::Prefeitura(inst);
    Esvazia(inst);
    // the second row repeats an account: the database refuses it after the first rows went in
    GravaPlano(inst, {{"111110000", "CAIXA"}, {"111110000", "CAIXA DE NOVO"}, {"331903900", "SERVIÇOS"}});
    {
        ui::ScriptedUi tela;
        TDM dm(inst.ExeFolder(), tela);
        Carrega(dm);
        EXPECT_EQ(cenario::Valor(inst, "SELECT COUNT(*) FROM CONPLA_TCE"), "0");
        // The third account would have produced a classification, so zero shows that none outlives
        // the failed load.
        EXPECT_EQ(cenario::Valor(inst, "SELECT COUNT(*) FROM TABCATEC"), "0");
        EXPECT_FALSE(dm.Conexao.InTransaction());
        ASSERT_FALSE(tela.shown.empty());
        const ui::Message& m = tela.Last();
        EXPECT_EQ(m.title, "Atenção");
        EXPECT_EQ(m.icon, ui::Icon::Error);
        EXPECT_NE(m.text.find("não foi carregado"), std::string::npos) << m.text;
        // Only the repeated account counts as refused, not the rows undone with it.
        EXPECT_NE(m.text.find("1 registro(s) recusado(s)"), std::string::npos) << m.text;
    }
    // corrected file, next start: the chart is loaded
    GravaPlano(inst, {{"111110000", "CAIXA"}, {"331903900", "SERVIÇOS"}});
    // A new TDM on the same installation stands for the next start of the program.
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    Carrega(dm);
    EXPECT_EQ(cenario::Valor(inst, "SELECT COUNT(*) FROM CONPLA_TCE"), "2");
    EXPECT_TRUE(tela.shown.empty());
}

TEST(CargaPlano, AChartWithRowsIsLeftAlone) {
    fixtures::Installation inst(2011);
    cenario::Prefeitura(inst);  // holds one account already
    GravaPlano(inst, kPlano);
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    Carrega(dm);
    EXPECT_EQ(cenario::Valor(inst, "SELECT COUNT(*) FROM CONPLA_TCE"), "1");
    // The file holds two classifiable accounts, yet the classifications are not completed either
    // when the chart already has rows.
    EXPECT_EQ(cenario::Valor(inst, "SELECT COUNT(*) FROM TABCATEC"), "0");
}

}  // namespace
