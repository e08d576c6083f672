// The chart search of the ledger: which accounts each filter lists, their journal balances, and the look-ups
// of the ledger's fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "annual/review/Inconsistencias.h"
#include "annual/review/PesquisaPlano.h"
#include "database/TDM.h"
#include "fixtures/FixtureDb.h"
#include "platform/ui/UserInterface.h"

namespace {

// Each row serves a filter. CAIXA occurs at the start, in the middle and in mixed case; the last
// two accounts have a null and an empty system; DEBIT and CREDI are null in one entry each; and
// detail (99) belongs to CONTA 'B', which has no row in GRUPO.
const char* kPlano = R"(
    INSERT INTO CADCLI (CLNT1, EST, MEXER, EMPRESA) VALUES ('PREFEITURA', 'SP', 2011, 1);
    INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 100);
    INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA', 200);
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, ESPECIFIC, USUARIO, FUNCAO)
      VALUES ('111110000', 'CAIXA', NULL, 'S', 'F', NULL, NULL, 'Os caixas');
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, ESPECIFIC, USUARIO, FUNCAO)
      VALUES ('111110101', 'Caixa Central', 'D', 'A', 'F', NULL, NULL, NULL);
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, ESPECIFIC, USUARIO, FUNCAO)
      VALUES ('111120101', 'BANCO DO CAIXA', 'D', 'A', 'F', '(16)', 'ANA', NULL);
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, ESPECIFIC, USUARIO, FUNCAO)
      VALUES ('211110101', 'FORNECEDORES DO CAIXA', 'C', 'A', 'P', '(16)', NULL, NULL);
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, ESPECIFIC, USUARIO, FUNCAO)
      VALUES ('911000000', 'SEM SISTEMA', 'D', 'A', NULL, NULL, NULL, NULL);
    INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, GRUPO, ESPECIFIC, USUARIO, FUNCAO)
      VALUES ('922000000', 'SISTEMA VAZIO', 'D', 'A', '', NULL, NULL, NULL);
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, 1, '111110101', '2011-01-02', 100, 30, 4);
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (2, 2, '111110101', '2011-01-03', 5, NULL, 4);
    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (3, 2, '211110101', '2011-01-03', NULL, 5, 4);
    INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('110', 'GERAL');
    INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('220', 'SAUDE');
    INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('110', '0000', 'TESOURO');
    INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '0001', 'FUNDO');
    INSERT INTO GRUPO (CONTA) VALUES ('A');
    INSERT INTO PLANO_TCE (CONTA, ESPECIFIC) VALUES ('A', '(16)');
    INSERT INTO PLANO_TCE (CONTA, ESPECIFIC) VALUES ('B', '(99)');
)";

// The tests only read the shared database, so they do not depend on their order. The one that has
// to drop a table builds its own.
class PesquisaPlano : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        inst_ = new fixtures::Installation(2011);
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att, kPlano);
    }
    static void TearDownTestSuite() { delete inst_; }
    void SetUp() override { dm = std::make_unique<TDM>(inst_->ExeFolder(), tela); }
    // BALCO=SALDO of every row listed, in order.
    std::string Lista(const revisao::FiltroPlano& f) {
        // An account without entries has a null SALDO and is written as its code alone, which
        // keeps it apart from one whose balance is zero. For the others the amount is read in
        // cents, so 7500 appears as "=75.00".
        data::DataSet ds("Query1", &dm->Conexao);
        revisao::PESQUISA_PLANO(ds, f);
        std::string r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r += (r.empty() ? "" : " ") + ds["BALCO"].AsString() +
                 (ds["SALDO"].IsNull() ? "" : "=" + revisao::Valor(ds["SALDO"].AsDecimal(2).units));
        return r;
    }
    static fixtures::Installation* inst_;
    ui::ScriptedUi tela;
    std::unique_ptr<TDM> dm;
};
fixtures::Installation* PesquisaPlano::inst_;

TEST_F(PesquisaPlano, CadaFiltroListaSuasContas) {
    struct Caso {
        const char* nome;
        revisao::FiltroPlano filtro;
        const char* contas;
    };
    // Builds a filter in one line, so that each case shows all six conditions; an empty text means
    // that the condition is not applied.
    auto F = [](const char* codigo, const char* titulo, const char* sistema, const char* detalhe,
                bool usuario, const char* empresa) {
        revisao::FiltroPlano f;
        f.codigo = codigo;
        f.titulo = titulo;
        f.sistema = sistema;
        f.detalhe = detalhe;
        f.usuario = usuario;
        f.empresa = empresa;
        return f;
    };
    // Balances: 100 - 30 + 5 = 75.00 for cash over both entities and 5.00 for entity 2, with a
    // null amount counting as zero. Titles: the part before the first semicolon must start the
    // title and each later part may be anywhere, in either case. So "b;do caixa" finds BANCO DO
    // CAIXA, and ";caixa" leaves the start free.
    const std::vector<Caso> casos = {
        {"todas com o saldo do diario de todas as entidades", F("", "", "", "", false, ""),
         "111110000 111110101=75.00 111120101 211110101=-5.00 911000000 922000000"},
        {"saldo de uma entidade", F("", "", "", "", false, "2"),
         "111110000 111110101=5.00 111120101 211110101=-5.00 911000000 922000000"},
        {"codigo", F("11111", "", "", "", false, ""), "111110000 111110101=75.00"},
        // A code search leaves the other filters aside.
        {"codigo antes do titulo", F("2", "BANCO", "", "", false, ""), "211110101=-5.00"},
        {"titulo comeca sem caixa", F("", "caixa", "", "", false, ""), "111110000 111110101=75.00"},
        {"titulo com mais termos", F("", "b;do caixa", "", "", false, ""), "111120101"},
        {"sistema com as contas sem sistema", F("", "", "P", "", false, ""),
         "211110101=-5.00 911000000 922000000"},
        {"detalhe", F("", "", "", "(16)", false, ""), "111120101 211110101=-5.00"},
        {"titulo sistema e detalhe", F("", ";caixa", "F", "(16)", false, ""), "111120101"},
        {"contas do usuario", F("", "", "", "", true, ""), "111120101"},
        {"aspas no titulo continuam texto", F("", "O'BRIEN' OR '1'='1", "", "", false, ""), ""},
    };
    // The case's name goes into the failure message. An empty expected text means that no account
    // is listed.
    for (const Caso& c : casos) EXPECT_EQ(Lista(c.filtro), c.contas) << c.nome;
}

TEST_F(PesquisaPlano, SistemasDetalhesEConsultasDoRazao) {
    // A blank system is no choice: the list has its own empty line.
    EXPECT_EQ(revisao::SISTEMAS_PLANO(*dm), (std::vector<std::string>{"F", "P"}));
    // Only the details of the suite's chart groups.
    EXPECT_EQ(revisao::DETALHES_PLANO(*dm), std::vector<std::string>{"(16)"});

    revisao::ContaPlano c = revisao::CONTA_PLANO(*dm, "111110000");
    EXPECT_TRUE(c.achou);
    EXPECT_EQ(c.tipo, "S");
    EXPECT_EQ(c.titco, "CAIXA");
    // An account must match in full. 1111 begins several codes here and is still not found, unlike
    // the groups below, which are looked up by their beginning.
    EXPECT_FALSE(revisao::CONTA_PLANO(*dm, "1111").achou);

    EXPECT_EQ(revisao::NOME_GRUPO(*dm, "2").nome, "SAUDE");
    EXPECT_FALSE(revisao::NOME_GRUPO(*dm, "3").achou);
    // Codes 0000 and 0001 both begin with 00. Group 2, which stands for 220, is what settles on
    // FUNDO.
    EXPECT_EQ(revisao::NOME_CODIGO(*dm, "2", "00").nome, "FUNDO");
    // Code 0001 exists, but only under group 220.
    EXPECT_FALSE(revisao::NOME_CODIGO(*dm, "1", "0001").achou);
    EXPECT_EQ(revisao::NOME_EMPRESA(*dm, "2").nome, "CAMARA");
    EXPECT_FALSE(revisao::NOME_EMPRESA(*dm, "9").achou);
    // The text starts with the number of an existing entity, yet it is taken as a whole value and
    // finds nothing.
    EXPECT_FALSE(revisao::NOME_EMPRESA(*dm, "1 OR 1=1").achou);
}

// A database of the suite without its chart groups: the detail list stays empty.
TEST(PesquisaPlanoSemGrupos, ListaDeDetalhesVazia) {
    // Dropping the table would break the other tests on the shared database, so this one has an
    // installation to itself.
    fixtures::Installation inst(2011);
    {
        fb::Attachment att = inst.Connect();
        fixtures::RunScript(att, "DROP TABLE GRUPO;");
    }
    ui::ScriptedUi tela;
    TDM dm(inst.ExeFolder(), tela);
    EXPECT_TRUE(revisao::DETALHES_PLANO(dm).empty());
}

}  // namespace
