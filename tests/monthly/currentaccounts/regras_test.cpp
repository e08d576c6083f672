// The rules the current-account kinds share: the application code, the two forms of the source of funds, the
// budget entity and the classification under CONVERSAO_DIARIO, as plain rules and as the step of a journal
// group (its findings, its value, and nothing reported for a group of earlier balances).
#include <gtest/gtest.h>

#include <map>

#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "fixtures/FixtureDb.h"
#include "model/monthly/ContasCorrentes.h"
#include "model/monthly/Documentos.h"
#include "monthly/Mensais.h"
#include "monthly/currentaccounts/RegrasContaCorrente.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

namespace {

// A journal group as the kinds read it: names and values.
class Grupo : public LinhaCC {
  public:
    // Taking a braced list lets a test write a whole group in one expression. The pairs go into a
    // map, so a name given twice keeps its first value.
    Grupo(std::initializer_list<std::pair<const std::string, fb::Value>> v) : v_(v) {}
    // A name the group was not given makes at() throw std::out_of_range, so a step that reads an
    // unexpected column fails the test instead of seeing a null. The reference points into v_ and
    // is good as long as the group lives.
    const fb::Value& Valor(std::string_view nome) const override { return v_.at(std::string(nome)); }

  private:
    std::map<std::string, fb::Value> v_;
};

// Null is written as "NULL" so that the expectations can tell a value that is absent from one that
// is an empty text.
std::string Texto(const fb::Value& v) { return fb::IsNull(v) ? "NULL" : data::ToText(v); }

TEST(RegrasContaCorrente, ApplicationCodeOfGroupAndSplit) {
    // The two parts, the joined code and whether that code is exempt. Blanks are trimmed from both
    // parts but no zeros are filled in: "110 " and "0 " give "110" + "0" = "1100", four
    // characters.
    struct Caso {
        const char *grupo, *desdobro, *codigo;
        bool isento;
    } casos[] = {
        {"001", "001", "11000", false},  // the old form of 110/000: whatever its split
        {"001", "005", "11000", false},  //
        {"110", "000", "110000", false},
        {"110 ", "0 ", "1100", false},  // fixed-length columns arrive padded
        {" 100", "005", "100005", false},
        {"000", "000", "000000", true},  // an entry without code, read as "000"/"000"
        {"999", "999", "999999", true},
        {"", "", "", false},
        {"  ", " ", "", false},
        {"", "000", "000", false},
        {"0", "00000", "000000", true},  // what counts is the joined text
    };
    for (const Caso& c : casos) {
        // Both functions get the same pair. "0" with "00000" shows that exemption looks at the
        // result: neither part is "000", yet the join is "000000". An empty part does not make it
        // exempt either, as "" with "000" gives "000".
        EXPECT_EQ(CODIGO_APLICACAO(c.grupo, c.desdobro), c.codigo) << c.grupo << "/" << c.desdobro;
        EXPECT_EQ(CODIGO_APLICACAO_ISENTO(c.grupo, c.desdobro), c.isento) << c.grupo << "/" << c.desdobro;
    }
}

TEST(RegrasContaCorrente, SourceOfFundsInBothForms) {
    // Expected text in each form, std::nullopt standing for no value. The zeros form pads to two
    // characters and otherwise keeps the text, so "007" stays "007" and "1.5", already three
    // characters long, is untouched; the whole-number form reads 7 and writes "07".
    struct Caso {
        const char* fonte;
        std::optional<std::string> zeros, inteira;
    } casos[] = {
        {"1", "01", "01"},
        {"01", "01", "01"},
        {" 5 ", "05", "05"},
        {"007", "007", "07"},
        {"123", "123", "123"},
        {"0", "00", "00"},
        {"A", "0A", std::nullopt},  // not a whole number: no value in the whole-number form
        {"1.5", "1.5", std::nullopt},
        {"-1", "-1", std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"   ", std::nullopt, std::nullopt},
        {"00000000000000000000000000042", "00000000000000000000000000042", "42"},  // no overflow
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(FONTE_RECURSOS(c.fonte, FormaFonte::ZerosEsquerda), c.zeros) << c.fonte;
        EXPECT_EQ(FONTE_RECURSOS(c.fonte, FormaFonte::Inteira), c.inteira) << c.fonte;
    }
    // The helper gives std::nullopt for text that is not a number, so a caller has to test the
    // result before using it.
    EXPECT_EQ(INTEIRO_DOIS_DIGITOS("4"), "04");
    EXPECT_EQ(INTEIRO_DOIS_DIGITOS("x4"), std::nullopt);
}

TEST(RegrasContaCorrente, ExpenseClassificationFollowsTheConversionSwitch) {
    struct Caso {
        const char* catec;
        bool conversao;
        const char* classificacao;
    } casos[] = {
        {"3.1.90.11", false, "31901100"},     // the query cut it to 9 characters already
        {"3.1.90.11.01", false, "31901100"},  // the split becomes "00"
        {"3.1.90.11.02", false, "31901100"},
        {"3.1.90.11.01", true, "31901101"},
        {"31901101", true, "31901101"},
        {"31901101", false, "3190110100"},  // the journal's dotted form is assumed: its 9 characters
        {"", true, ""},
        {" ", false, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CLASSIFICACAO_DESPESA(c.catec, c.conversao), c.classificacao)
            << c.catec << " " << c.conversao;
}

TEST(RegrasContaCorrente, DatesOfTheJournalAsTheFilesWriteThem) {
    // The journal value may be a date, a timestamp or text, and each kind comes out as
    // year-month-day.
    EXPECT_EQ(DATA_XML_CC(fb::Value{fb::Date{2011, 3, 7}}), "2011-03-07");
    EXPECT_EQ(DATA_XML_CC(fb::Value{fb::Timestamp{fb::Date{2011, 3, 17}, 0}}), "2011-03-17");
    EXPECT_EQ(DATA_XML_CC(fb::Value{std::string("2011-12-31")}), "2011-12-31");
    // Text with slashes is read day first: 05/02/2011 is 5 February, not 2 May. Null and blank
    // text give an empty string rather than an error.
    EXPECT_EQ(DATA_XML_CC(fb::Value{std::string("05/02/2011 ")}), "2011-02-05");
    EXPECT_EQ(DATA_XML_CC(fb::Value{}), "");
    EXPECT_EQ(DATA_XML_CC(fb::Value{std::string("  ")}), "");
}

// Runs the group steps against a real module, log and context. The installation is shared by the
// suite, while everything built on it is made anew for each test, so switches set on the context
// in one test do not reach the next.
class RegrasGrupoTest : public ::testing::Test {
  protected:
    // Runs once, before the first SetUp, so the CADCLI row for 2011 is already in the database
    // when a TDM is built on the folder.
    static void SetUpTestSuite() {
        inst_ = new fixtures::Installation(2011);
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att,
                            "INSERT INTO CADCLI (CLNT1, MEXER, EMPRESA) VALUES ('PREFEITURA', 2011, 1);");
    }
    // GoogleTest calls this after the last test object is destroyed, so no TDM is still using the
    // folder when the installation goes.
    static void TearDownTestSuite() { delete inst_; }

    void SetUp() override {
        // The order is fixed: the log is built from the module, the run from module and log, and
        // the context from the run. The two calls at the end leave a line with its image in the
        // log, as if a kind were already under way.
        dm_ = std::make_unique<TDM>(inst_->ExeFolder(), tela_);
        log_ = std::make_unique<LogGravado>(*dm_);
        m_ = std::make_unique<Mensais>(*dm_, *log_, GeradoresMensais{});
        ctx_ = std::make_unique<ContextoContasCorrentes>(*m_);
        log_->Insere("(5)ReceitaArrecadar");
        log_->Imagem(IMAGEM_GERADO);
    }

    static fixtures::Installation* inst_;
    // Declared in order of dependence. Members are destroyed in reverse, so the context goes
    // first, then the run, the log and the module, and last the scripted interface that the module
    // was given.
    ui::ScriptedUi tela_;
    std::unique_ptr<TDM> dm_;
    std::unique_ptr<LogGravado> log_;
    std::unique_ptr<Mensais> m_;
    std::unique_ptr<ContextoContasCorrentes> ctx_;
};
fixtures::Installation* RegrasGrupoTest::inst_;

TEST_F(RegrasGrupoTest, ApplicationCodeStepChecksWhatIsNeitherExemptNorEmpty) {
    // Findings of the check are this prefix plus the step's own text. The line for a blank code is
    // different: it is passed complete, and is logged without the prefix.
    const std::string p = "(5)RECEITAARRECADAR - ERRO: ";
    const std::string vazio =
        "(26)PREEMPENHO - ERRO: CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO DIÁRIO RAZÃO "
        "NÃO PODE SER VAZIO";
    // isentos turns the exemption on, comLinhaVazio decides whether the rule carries the blank
    // line, and linhas holds the findings in their order. A finding does not withhold the value:
    // "777" with "5" breaks both the group rule and the split rule, gives two lines, group first,
    // and still yields "7775".
    struct Caso {
        fb::Value grupo, desdobro;
        bool isentos, comLinhaVazio;
        const char* valor;
        std::vector<std::string> linhas;
    } casos[] = {
        // The option kinds: the exempt codes are neither checked nor stored.
        {std::string("000"), std::string("000"), true, false, "NULL", {}},
        {std::string("999"), std::string("999"), true, false, "NULL", {}},
        {std::string("001"), std::string("001"), true, false, "11000", {}},
        {std::string("110"), std::string("000"), true, false, "110000", {}},
        {std::string("110"),
         std::string("005"),
         true,
         false,
         "110005",
         {p + "VINCULO 110 005 NÃO PODE POSSUIR DESDOBRO DIFERENTE DE 000. Só é permitido desdobro p/ os "
              "códigos(100,130,131,200,210,220,230,240,260,300,400,500,600)."}},
        {std::string("777"),
         std::string("000"),
         true,
         false,
         "777000",
         {p + "GRUPO DO VINCULO 777INVÁLIDO PARA O AUDESP"}},
        {std::string("777"),
         std::string("5"),
         true,
         false,
         "7775",
         {p + "GRUPO DO VINCULO 777INVÁLIDO PARA O AUDESP",
          p + "VINCULO 777 5 NÃO PODE POSSUIR DESDOBRO DIFERENTE DE 000. Só é permitido desdobro p/ os "
              "códigos(100,130,131,200,210,220,230,240,260,300,400,500,600)."}},
        // The kinds without exemption check "000000" like any other code.
        {std::string("000"),
         std::string("000"),
         false,
         true,
         "000000",
         {p + "GRUPO DO VINCULO 000INVÁLIDO PARA O AUDESP"}},
        // Both blank: the kind's own line, no check.
        {fb::Value{}, fb::Value{}, false, true, "NULL", {vazio}},
        {std::string("   "), fb::Value{}, true, true, "NULL", {vazio}},
    };
    for (const Caso& c : casos) {
        // Log and flag are shared by the whole table, so both are reset per row; otherwise a
        // finding of the row before would be counted for this one.
        log_->Limpa();
        ctx_->ERRO_CC = false;
        Grupo g{{"VINGRUPO", c.grupo}, {"VINCODIGO", c.desdobro}};
        // Exemption does not cover a blank code: the last row has isentos on and still expects the
        // blank line, along with a null value.
        RegraCodigoAplicacao r{p, c.isentos, c.comLinhaVazio ? vazio : ""};
        std::string nome = Texto(c.grupo) + "/" + Texto(c.desdobro);
        // A group of earlier balances only gets its value.
        EXPECT_EQ(Texto(CODIGO_APLICACAO_CC(*ctx_, g, false, r)), c.valor) << nome;
        EXPECT_TRUE(log_->Erros().empty()) << nome;
        EXPECT_FALSE(ctx_->ERRO_CC) << nome;

        // Second call on the same group, now with reporting on. It comes after the silent one so
        // that the check for an empty log above is not disturbed, and it must give the same value:
        // the flag decides what is reported, not what is stored.
        EXPECT_EQ(Texto(CODIGO_APLICACAO_CC(*ctx_, g, true, r)), c.valor) << nome;
        EXPECT_EQ(log_->Erros(), c.linhas) << nome;
        EXPECT_EQ(ctx_->ERRO_CC, !c.linhas.empty()) << nome;
    }
}

TEST_F(RegrasGrupoTest, SourceStepReportsBlankAndNotWholeNumber) {
    // The first text is the complete line for a blank source; the second is the prefix for the
    // finding about a source that is not a whole number. The zeros form accepts "1A" as it stands,
    // the whole-number form answers null and names the value in its line.
    RegraFonte zeros{FormaFonte::ZerosEsquerda, "(5)VAZIO", "(5)X - ERRO: "};
    RegraFonte inteira{FormaFonte::Inteira, "(26)VAZIO", "(26)PREEMPENHO - ERRO: "};
    struct Caso {
        fb::Value fonte;
        // A reference, so both rules have to be declared before the table and outlive it.
        const RegraFonte& regra;
        const char* valor;
        std::vector<std::string> linhas;
    } casos[] = {
        {std::string("1"), zeros, "01", {}},
        {std::string("1"), inteira, "01", {}},
        {std::string("001"), inteira, "01", {}},
        {std::string("1A"), zeros, "1A", {}},
        {std::string("1A"),
         inteira,
         "NULL",
         {"(26)PREEMPENHO - ERRO: CAMPO \"FONGRUPO\" DO DIÁRIO RAZÃO (1A) NÃO É UM NÚMERO INTEIRO"}},
        {fb::Value{}, zeros, "NULL", {"(5)VAZIO"}},
        {std::string(" "), inteira, "NULL", {"(26)VAZIO"}},
    };
    for (const Caso& c : casos) {
        log_->Limpa();
        ctx_->ERRO_CC = false;
        Grupo g{{"FONGRUPO", c.fonte}};
        EXPECT_EQ(Texto(FONTE_RECURSOS_CC(*ctx_, g, false, c.regra)), c.valor) << Texto(c.fonte);
        EXPECT_TRUE(log_->Erros().empty());
        EXPECT_EQ(Texto(FONTE_RECURSOS_CC(*ctx_, g, true, c.regra)), c.valor) << Texto(c.fonte);
        EXPECT_EQ(log_->Erros(), c.linhas) << Texto(c.fonte);
        EXPECT_EQ(ctx_->ERRO_CC, !c.linhas.empty()) << Texto(c.fonte);
    }
    // A kind whose blank source is only told, not marked.
    log_->Limpa();
    ctx_->ERRO_CC = false;
    // The last field is what keeps ERRO_CC unset while the line is still logged. The two rules
    // above leave it at its default, under which a blank source does set the flag.
    RegraFonte semMarca{FormaFonte::Inteira, "(1)VAZIO", "", false};
    EXPECT_TRUE(fb::IsNull(FONTE_RECURSOS_CC(*ctx_, Grupo{{"FONGRUPO", fb::Value{}}}, true, semMarca)));
    EXPECT_EQ(log_->Erros(), std::vector<std::string>{"(1)VAZIO"});
    EXPECT_FALSE(ctx_->ERRO_CC);
}

TEST_F(RegrasGrupoTest, BudgetEntityStepAndRecord) {
    const std::string p = "(7)DOTAÇÃOORÇAMENTÁRIA - ERRO: ";
    Grupo completo{
        {"UG", std::string("1")}, {"ORGAO", int64_t(100)}, {"UO", int64_t(20)}, {"UE", int64_t(30)}};
    std::vector<fb::Value> v = ENTIDADE_ORCAMENTARIA_CC(*ctx_, completo, true, p);
    // An assertion, since the next line indexes three elements and must not run on a shorter
    // vector.
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(Texto(v[0]) + "|" + Texto(v[1]) + "|" + Texto(v[2]), "100|20|30");
    EXPECT_TRUE(log_->Erros().empty());
    EXPECT_FALSE(ctx_->ERRO_CC);

    // Organ and budget unit lack their code, the executing unit has one. The finding for the organ
    // names the entity by its UG, here 7, while the one for the budget unit has no number to show.
    Grupo semCodigos{
        {"UG", std::string("7")}, {"ORGAO", fb::Value{}}, {"UO", fb::Value{}}, {"UE", int64_t(30)}};
    EXPECT_TRUE(fb::IsNull(ENTIDADE_ORCAMENTARIA_CC(*ctx_, semCodigos, false, p)[0]));
    EXPECT_TRUE(log_->Erros().empty());
    // A missing code does not spoil its neighbours: the first two places are null, yet 30 still
    // comes through in the third.
    v = ENTIDADE_ORCAMENTARIA_CC(*ctx_, semCodigos, true, p);
    EXPECT_EQ(Texto(v[0]) + "|" + Texto(v[1]) + "|" + Texto(v[2]), "NULL|NULL|30");
    EXPECT_EQ(log_->Erros(),
              (std::vector<std::string>{
                  p + "CAMPO \"COD. AUDESP\" DA ENTIDADE 7 NÃO INFORMADO NAS CLASSIFICAÇÕES INICIAIS!!!",
                  p + "CAMPO \"COD. AUDESP\" DA UNIDADE ORÇAMENTÁRIA NÃO INFORMADO NAS CLASSIFICAÇÕES "
                      "INICIAIS!!!"}));
    EXPECT_TRUE(ctx_->ERRO_CC);

    // The record writes an empty code as 0, in the order organ, budget unit, executing unit.
    TXMLDocument doc;
    mensal::TXMLListaContasCorrentes_t cc =
        mensal::CRIA_CONTAS_CORRENTES(doc, "http://www.tce.sp.gov.br/audesp/xml", 2011, 3)
            .ContasCorrentes()
            .Add();
    mensal::TXMLCC_DotacaoOrcamentaria_t r = cc.DotacaoOrcamentaria().Add();
    // The record reads the group itself, not the vector of the step. The same missing code is
    // therefore null in the stored value and 0 in the XML.
    REGISTRA_ENTIDADE_ORCAMENTARIA(r.EntidadeOrcamentaria(), semCodigos);
    EXPECT_EQ(r.EntidadeOrcamentaria().Orgao(), 0);
    EXPECT_EQ(r.EntidadeOrcamentaria().UO(), 0);
    EXPECT_EQ(r.EntidadeOrcamentaria().UE(), 30);
}

TEST_F(RegrasGrupoTest, TextNumberAndDateStepsReportBlanks) {
    // One column for each situation: padded text, a number with blank and leading zero, a date as
    // text, a text of blanks and a null. The last two have to be treated alike.
    Grupo g{{"PROCESSO", std::string("12/2011 ")},
            {"MES", std::string(" 03")},
            {"DATA_XML", std::string("2011-03-17")},
            {"VAZIO", std::string(" ")},
            {"NULO", fb::Value{}}};
    // The "x" is the line to log for a blank. It must not appear here, which the check for an
    // empty log below confirms.
    EXPECT_EQ(Texto(TEXTO_CC(*ctx_, g, true, "PROCESSO", "x")), "12/2011");
    EXPECT_EQ(Texto(INTEIRO_CC(*ctx_, g, true, "MES", "x")), "3");
    fb::Value d = DATA_CC(*ctx_, g, true, "DATA_XML", "x");
    // The type has to be tested by itself: DATA_XML_CC would write "2011-03-17" from unconverted
    // text just as well, so the next line alone could not show the conversion.
    ASSERT_TRUE(std::holds_alternative<fb::Date>(d));  // stored as a date
    EXPECT_EQ(DATA_XML_CC(d), "2011-03-17");
    EXPECT_TRUE(log_->Erros().empty());
    EXPECT_FALSE(ctx_->ERRO_CC);

    // With reporting off, a blank still gives null, but the line passed for it is not logged.
    EXPECT_TRUE(fb::IsNull(TEXTO_CC(*ctx_, g, false, "VAZIO", "(1)A")));
    EXPECT_TRUE(fb::IsNull(DATA_CC(*ctx_, g, false, "NULO", "(1)B")));
    EXPECT_TRUE(log_->Erros().empty());
    EXPECT_TRUE(fb::IsNull(TEXTO_CC(*ctx_, g, true, "VAZIO", "(1)A")));
    EXPECT_TRUE(fb::IsNull(INTEIRO_CC(*ctx_, g, true, "NULO", "(1)B")));
    EXPECT_TRUE(fb::IsNull(DATA_CC(*ctx_, g, true, "VAZIO", "(1)C")));
    EXPECT_EQ(log_->Erros(), (std::vector<std::string>{"(1)A", "(1)B", "(1)C"}));
    EXPECT_TRUE(ctx_->ERRO_CC);
}

TEST_F(RegrasGrupoTest, KeysFollowTheRunsSwitches) {
    m_->CONVERSAO_DIARIO = false;
    EXPECT_EQ(CHAVE_CATEC(*ctx_).expressao, "SUBSTRING(CONDIA_TCE.CDCATEC FROM 1 FOR 9)");
    m_->CONVERSAO_DIARIO = true;
    EXPECT_EQ(CHAVE_CATEC(*ctx_).expressao, "CONDIA_TCE.CDCATEC");
    EXPECT_TRUE(CONVERSAO_DIARIO(*ctx_));

    // Only the middle option is off, so reading it in place of one of its neighbours, or the
    // reverse, gives a wrong answer here.
    ctx_->VINC_AUDESP = true;
    ctx_->VINC_PREVRECORC_AUDESP = false;
    ctx_->VINC_CRODES_AUDESP = true;
    EXPECT_TRUE(OPCAO_VINCULO(*ctx_, OpcaoVinculo::VINC_AUDESP));
    EXPECT_FALSE(OPCAO_VINCULO(*ctx_, OpcaoVinculo::VINC_PREVRECORC_AUDESP));
    EXPECT_TRUE(OPCAO_VINCULO(*ctx_, OpcaoVinculo::VINC_CRODES_AUDESP));

    // The option kinds do not list an entry for a missing application code alone; the others do.
    for (const CampoObrigatorio& c : CAMPOS_VINCULO(false)) EXPECT_FALSE(c.seleciona);
    for (const CampoObrigatorio& c : CAMPOS_VINCULO(true)) EXPECT_TRUE(c.seleciona);
}

}  // namespace
