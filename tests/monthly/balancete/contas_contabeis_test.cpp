/*
 * Drives the monthly Contas Contábeis builder end to end and checks what it leaves behind: the XML
 * file, the messages shown, the log rows and how the run ended. The fixture creates one database
 * installation for the suite, loads chart and journal into it once, and resets the trial-balance
 * rows and the output folder before each test. A Rodada then sets up the program's own objects
 * with scripted answers and presses the button, after which Le and Valida read the written file
 * back. Journal and setup rows outlive a test, so a test that changes them has to put them back. A
 * last test checks the balance-side and absolute-amount rules without a database.
 */
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <filesystem>
#include <fstream>

#include "Diario.h"
#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "monthly/GeraContasContabeis.h"
#include "monthly/Mensais.h"
#include "platform/ui/UserInterface.h"

namespace {

using namespace balancete_teste;
namespace fs = std::filesystem;

// The same text identifies the client in three places: the CADCLI row, the section name in
// AUDESP.INI and CNPJ_CLIENTE in Rodada. Change them together.
const char* kCnpj = "12.345.678/0001-90";

// One record of the file as text.
struct Registro {
    // Amounts stay as text so that a comparison also covers their format: "850.00" and "850.0" are
    // different. Tests fill the struct by position, so the order is account, entity, opening
    // balance and side, credit, debit, closing balance and side; credit comes before debit.
    std::string conta, entidade, si, ni, c, d, sf, nf;
    bool operator==(const Registro&) const = default;
};
// GoogleTest prints records through this when an expectation on them fails; without it the failure
// would show raw bytes.
std::ostream& operator<<(std::ostream& o, const Registro& r) {
    return o << r.conta << "/" << r.entidade << " {" << r.si << " " << r.ni << ", " << r.c << ", " << r.d
             << ", " << r.sf << " " << r.nf << "}";
}

// libxml2 hands over an allocated copy of the content, so it is copied into the string and then
// released with xmlFree. A null result reads as an empty string.
std::string Texto(xmlNode* n) {
    xmlChar* t = xmlNodeGetContent(n);
    std::string s = t ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
    return s;
}

// Takes the direct child elements, skipping the whitespace text nodes between them. If a name
// occurs twice the later text wins. The parent must not be null.
std::map<std::string, std::string> Filhos(xmlNode* pai) {
    std::map<std::string, std::string> f;
    for (xmlNode* n = pai->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE) f[reinterpret_cast<const char*>(n->name)] = Texto(n);
    return f;
}

// Returns the first match among the direct children, not deeper ones. The node still belongs to
// the document and dies with xmlFreeDoc.
xmlNode* Filho(xmlNode* pai, const char* nome) {
    for (xmlNode* n = pai->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome)) return n;
    return nullptr;
}

// The file as written: its root's name, its descriptor and its records.
struct Arquivo {
    std::string raiz, esquema;
    // Looking up an absent tag with [] yields an empty string, so a missing descriptor field shows
    // up as a mismatch against the expected text.
    std::map<std::string, std::string> descritor;
    std::vector<Registro> registros;
};

// Names are compared without their namespace prefix, so a change of prefix goes unnoticed here;
// Valida is what checks namespaces. Throws when the file is absent or not well-formed, which fails
// the calling test.
Arquivo Le(const fs::path& arquivo) {
    Arquivo a;
    // XML_PARSE_NONET keeps the parser from fetching anything over the network.
    xmlDocPtr doc = xmlReadFile(arquivo.c_str(), nullptr, XML_PARSE_NONET);
    if (!doc) throw std::runtime_error("arquivo ilegível: " + arquivo.string());
    xmlNode* raiz = xmlDocGetRootElement(doc);
    a.raiz = reinterpret_cast<const char*>(raiz->name);
    // xmlGetProp matches on the local name, so the attribute is found even when it carries a
    // prefix. The returned string is an allocated copy and is freed below.
    xmlChar* local = xmlGetProp(raiz, BAD_CAST "schemaLocation");
    a.esquema = local ? reinterpret_cast<const char*>(local) : "";
    xmlFree(local);
    for (xmlNode* n = raiz->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (xmlStrEqual(n->name, BAD_CAST "Descritor")) a.descritor = Filhos(n);
        if (!xmlStrEqual(n->name, BAD_CAST "MovimentoMensal")) continue;
        auto cod = Filhos(Filho(n, "CodigoContabil"));
        auto mov = Filhos(Filho(n, "MovimentoContabil"));
        // Records are appended in document order, so a test that compares the whole vector also
        // checks how the file is sorted. An absent tag becomes an empty field.
        a.registros.push_back({cod["ContaContabil"], cod["EntidadeCtb"], mov["SaldoInicial"],
                               mov["NatInicial"], mov["MovimentoCredito"], mov["MovimentoDebito"],
                               mov["SaldoFinal"], mov["NatFinal"]});
    }
    // Everything kept in the result has been copied into std::string by now; no node pointer
    // survives this call.
    xmlFreeDoc(doc);
    return a;
}

// The file validated against the test data's schema of the Contas Contábeis document of its month: the
// errors found, empty when valid.
std::vector<std::string> Valida(const fs::path& arquivo, const std::string& esquema) {
    // Without the variable the result is an error entry, not an empty list, so a test run lacking
    // the schemas fails instead of passing unchecked.
    const char* dados = std::getenv("ZUNT_TEST_DATA");
    if (!dados) return {"ZUNT_TEST_DATA não definido"};
    fs::path xsd = fs::path(dados) / "xsd" / "dadoscontabeis" / (esquema + ".XSD");
    std::vector<std::string> erros;
    xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(xsd.c_str());
    xmlSchemaPtr s = xmlSchemaParse(pc);
    // The parsed schema does not depend on this context, so it is released before the null check
    // and both paths free it.
    xmlSchemaFreeParserCtxt(pc);
    if (!s) return {"esquema ilegível: " + xsd.string()};
    xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(s);
    // The lambda captures nothing so that it can convert to the C callback type; the vector
    // reaches it through the context pointer. Each entry reads as line number, colon, message.
    xmlSchemaSetValidStructuredErrors(
        vc,
        [](void* ctx, xmlErrorPtr e) {
            static_cast<std::vector<std::string>*>(ctx)->push_back(std::to_string(e->line) + ": " +
                                                                   e->message);
        },
        &erros);
    // Zero means valid, a positive value a validation error and a negative one an internal
    // failure.
    int r = xmlSchemaValidateFile(vc, arquivo.c_str(), 0);
    xmlSchemaFreeValidCtxt(vc);
    xmlSchemaFree(s);
    // A failure that produced no message would otherwise return an empty list, which callers read
    // as valid.
    if (r != 0 && erros.empty()) erros.push_back("arquivo inválido (" + std::to_string(r) + ")");
    return erros;
}

// Binary mode keeps the bytes as they are, so two reads compare equal only if the file is
// unchanged. A file that cannot be opened reads as an empty string.
std::string Conteudo(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// A press of "&Gerar Arquivos" with the document CONTA-CONTABIL checked, on the program's own builders.
struct Rodada {
    // Declaration order matters: dm is built from ui, log from dm, and m from both dm and log.
    // Members are constructed in this order and destroyed in reverse, so no object outlives one it
    // was built from.
    ui::ScriptedUi ui;
    TDM dm;
    LogGravado log;
    Mensais m;
    // The answers are listed in the order in which the test expects the questions. They are stored
    // after the members are built, so they are meant for questions raised by Gera, not by
    // construction.
    explicit Rodada(const fixtures::Installation& inst, std::vector<ui::Button> respostas = {})
        : dm(inst.ExeFolder(), ui), log(dm), m(dm, log, GERADORES_MENSAIS()) {
        ui.answers = std::move(respostas);
        dm.CNPJ_CLIENTE = kCnpj;
    }
    // Package 0 yields the BALANCETE-ISOLADO names and 1 the BALANCETE-CONJUNTO ones, as the tests
    // below expect. Month 13 and 14 are the closing periods. The company is passed as text and
    // defaults to entity 1.
    FimMensal Gera(int mes, int pacote = 0, const std::string& empresa = "1") {
        EscolhasMensais e;
        e.empresa = empresa;
        e.mes = mes;
        e.pacote = pacote;
        e.documentos = {false, true, false};
        return m.btngerarClick(e).fim;
    }
    // Compares the whole text, including any \r inside it; part of a message does not count.
    bool Mostrou(const std::string& texto) const {
        for (const ui::Message& msg : ui.shown)
            if (msg.text == texto) return true;
        return false;
    }
    bool Registrou(const std::string& linha) const {
        return std::find(log.Erros().begin(), log.Erros().end(), linha) != log.Erros().end();
    }
    // The image of the log row of a section (the last one of that name).
    int Imagem(const std::string& secao) const {
        // -1 stays when no row has that name, which lets a test tell a section that never started
        // from one that ended in error.
        int imagem = -1;
        for (const LinhaLog& l : log.Linhas())
            if (l.descricao == secao) imagem = l.imagem;
        return imagem;
    }
};

class ContasContabeis : public ::testing::Test {
  protected:
    // Runs once for the whole suite. Rows inserted here, apart from those in the tables SetUp
    // clears, are shared by all its tests.
    static void SetUpTestSuite() {
        inst_ = new fixtures::Installation(2011);
        fb::Attachment att = inst_->Connect();
        // Entity 7's second entry uses account 777777777, which the added constraint refuses, so
        // computing that entity's month fails inside the database. Entities 3 and 4 have
        // GERA_AUDESP 'N' and a DESORC or DESCON row; 2 and 7 have 'S' and neither row. In the
        // joint test all four have a DESCRITOR row, yet only entity 4 is expected to be reported
        // missing.
        fixtures::RunScript(att, R"(
            INSERT INTO CADCLI (CLNT1, CGC, EST, MEXER, EMPRESA, ADP_TIPOBALANC, CONSIDERA_ANOANT) VALUES
              ('PREFEITURA MUNICIPAL DE VAROZA', '12.345.678/0001-90', 'SP', 2011, 1, 'I', 'N');
            INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (1, 'PREFEITURA', '1', 100, 'S');
            INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (2, 'FUNDO SOCIAL', '2', 200, 'S');
            INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (3, 'CAMARA', '2', 300, 'N');
            INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (4, 'AUTARQUIA', '2', 400, 'N');
            INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (7, 'INSTITUTO', '2', 700, 'S');
            INSERT INTO DESORC (EMPRESA) VALUES (1);
            INSERT INTO DESORC (EMPRESA) VALUES (3);
            INSERT INTO DESCON (EMPRESA) VALUES (4);
            INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1) VALUES ('600000000', 'CONTROLE DA EXECUCAO', 'S', '600000000');
            -- The database refuses trial-balance rows of this account.
            ALTER TABLE CONPLA_TCE_MES ADD CONSTRAINT CK_CONTA_RECUSADA CHECK (BALCO <> '777777777');
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (71, 7, '111110101', '2011-03-05', 10, 0, 4);
            INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (72, 7, '777777777', '2011-03-05', 0, 10, 4);
        )");
        fixtures::RunScript(att, kPlano);
        fixtures::RunScript(att, kDiario);
        // DIR2011 has to name the folder that Pasta returns, or the tests would look for files
        // elsewhere. The 6789 in SIAFI_CODIGO comes back as the Municipio of the descriptor, and
        // NAMESPACE is the start of the expected schemaLocation.
        std::ofstream ini(fs::path(inst_->ExeFolder()) / "AUDESP.INI");
        ini << "[" << kCnpj << "]\r\nDIR2011=" << Pasta().string() << "\r\n"
            << "SIAFI_CODIGO=MUNICIPIO DE VAROZA          6789 SP\r\n"
            << "[INSTALACAO]\r\nNAMESPACE=http://tribunal.example\r\n";
    }
    static void TearDownTestSuite() { delete inst_; }

    // Afterwards the only trial-balance rows are two of entity 3 for February, so entity 1 starts
    // with none. Amounts are signed, debit positive, in the order opening, credit, debit, closing:
    // 11 - 1 + 2 = 12 and -11 - 2 + 1 = -12. The two openings cancel out. CONDIA_TCE is not
    // touched here.
    void SetUp() override {
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att, R"(
            UPDATE CADCLI SET TRAVADIARIO = NULL, ADP_TIPOBALANC = 'I';
            DELETE FROM DESCRITOR;
            DELETE FROM ADP_CCR_FORNECEDOR;
            DELETE FROM CONPLA_TCE_MES;
            INSERT INTO CONPLA_TCE_MES VALUES (2, 3, '111110101', 11, 1, 2, 12);
            INSERT INTO CONPLA_TCE_MES VALUES (2, 3, '211110101', -11, 2, 1, -12);
        )");
        // A file left by an earlier test would satisfy or spoil the checks on whether one exists,
        // so the folder is emptied and made again.
        fs::remove_all(Pasta());
        fs::create_directories(Pasta());
    }

    static fs::path Pasta() { return inst_->Dir().Path() / "xml"; }
    // Uses the builder's own naming, so a wrong name would go unnoticed through this helper; the
    // month 13 test compares one name with a literal for that reason.
    static fs::path Caminho(int mes, const std::string& textoMes,
                            const std::string& pacote = "BALANCETE-ISOLADO") {
        return Pasta() / GeraContasContabeis::NOME_ARQUIVO(pacote, "2011", mes, textoMes);
    }
    // The connection is local and is gone on return, before the test goes on to press the button.
    static void Sql(const std::string& script) {
        fb::Attachment att = inst_->Connect();
        fixtures::RunScript(att, script);
    }

    static fixtures::Installation* inst_;
};
fixtures::Installation* ContasContabeis::inst_;

TEST_F(ContasContabeis, MonthComputedAndWrittenRecordByRecord) {
    Rodada r(*inst_);
    // An unexpected end prints the first log error, which usually tells more than the enum value.
    ASSERT_EQ(r.Gera(2), FimMensal::Limpa) << (r.log.Erros().empty() ? "" : r.log.Erros().front());
    EXPECT_TRUE(r.Mostrou("Arquivos gerados com sucesso!"));
    EXPECT_EQ(r.Imagem("ContaContabil"), IMAGEM_GERADO);
    // No rows of the month yet: computed without asking.
    for (const ui::Message& m : r.ui.shown) EXPECT_NE(m.title, "Recalcular Balancete?");

    Arquivo a = Le(Caminho(2, "Fevereiro"));
    EXPECT_EQ(Valida(Caminho(2, "Fevereiro"), "AUDESP_CONTASCONTABEIS_2011_A"), std::vector<std::string>{});
    EXPECT_EQ(a.raiz, "BalanceteContabilGeral");
    EXPECT_EQ(a.esquema,
              "http://tribunal.example/audesp/xml/dadoscontabeis "
              "../dadoscontabeis/AUDESP_CONTASCONTABEIS_2011_A.XSD");
    EXPECT_EQ(a.descritor["AnoExercicio"], "2011");
    EXPECT_EQ(a.descritor["TipoDocumento"], "BALANCETE-ISOLADO-CONTA-CONTABIL");
    EXPECT_EQ(a.descritor["Entidade"], "100");
    EXPECT_EQ(a.descritor["Municipio"], "6789");
    EXPECT_EQ(a.descritor["MesExercicio"], "2");
    // The creation date depends on the day of the run, so only its length is checked.
    EXPECT_EQ(a.descritor["DataCriacaoXML"].size(), 10u);

    // The records are the month's rows by account: absolute amounts with their sides; a zero balance takes
    // the side of the account's class when the chart gives none (the account missing from the chart too).
    std::vector<Registro> esperado;
    // These five levels sum the two accounts below them: opening 840 + 10 = 850, credit 0 + 25,
    // debit 70 + 0, closing 850 - 25 + 70 = 895 on the debit side.
    for (const char* c : {"100000000", "110000000", "111000000", "111110000", "111110100"})
        esperado.push_back({c, "100", "850.00", "D", "25.00", "70.00", "895.00", "D"});
    esperado.push_back({"111110101", "100", "840.00", "D", "0.00", "70.00", "910.00", "D"});
    // The side follows the sign of each balance separately: 10 - 25 = -15, so an account that
    // opens on the debit side closes as 15.00 C.
    esperado.push_back({"111110102", "100", "10.00", "D", "25.00", "0.00", "15.00", "C"});
    // Six codes this time, because the account at the lowest level has the same amounts as the
    // levels above it: -850 - 70 = -920, written as 920.00 C.
    for (const char* c : {"200000000", "210000000", "211000000", "211110000", "211110100", "211110101"})
        esperado.push_back({c, "100", "850.00", "C", "70.00", "0.00", "920.00", "C"});
    for (const char* c : {"500000000", "510000000", "511000000"})
        esperado.push_back({c, "100", "0.00", "D", "0.00", "25.00", "25.00", "D"});
    // With this one the list has 5 + 1 + 1 + 6 + 3 + 1 = 17 records, the count the later tests
    // rely on.
    esperado.push_back({"999999999", "100", "0.00", "D", "0.00", "7.00", "7.00", "D"});
    EXPECT_EQ(a.registros, esperado);

    // Month 13: its schema, its document type and the closing-period tag names.
    Rodada r13(*inst_);
    ASSERT_EQ(r13.Gera(13), FimMensal::Limpa);
    fs::path p13 = Caminho(13, "13º Encerramento Parcial");
    EXPECT_EQ(p13.filename().string(),
              "BALANCETE-ISOLADO_2011_13_13º Encerramento Parcial_CONTA-CONTABIL_A.XML");
    Arquivo a13 = Le(p13);
    EXPECT_EQ(Valida(p13, "AUDESP_CONTASCONTABEIS_13_2011_A"), std::vector<std::string>{});
    EXPECT_EQ(a13.raiz, "BalanceteContabilGeral_13");
    EXPECT_EQ(a13.esquema,
              "http://tribunal.example/audesp/xml/dadoscontabeis "
              "../dadoscontabeis/AUDESP_CONTASCONTABEIS_13_2011_A.XSD");
    EXPECT_EQ(a13.descritor["TipoDocumento"], "BALANCETE-ISOLADO-ENCERRAMENTO-13-CONTA-CONTABIL");
    EXPECT_EQ(a13.descritor["MesExercicio"], "13");
    ASSERT_EQ(a13.registros.size(), 17u);
    // Index 6 follows the five summary levels and 111110101. The opening 15.00 C equals February's
    // closing, and a credit of 3 takes it from -15 to -18, written as 18.00 C.
    EXPECT_EQ(a13.registros[6], (Registro{"111110102", "100", "15.00", "C", "3.00", "0.00", "18.00", "C"}));
}

TEST_F(ContasContabeis, StoredRowsOrRecomputedOnRequest) {
    // Rows of March already there: a credit opening balance, a stored closing balance that does not add up.
    Sql(R"(
        INSERT INTO CONPLA_TCE_MES VALUES (3, 1, '111110101', -150, 0, 0, 999);
        INSERT INTO CONPLA_TCE_MES VALUES (3, 1, '211110101', 0, 0, 0, 0);
        INSERT INTO CONPLA_TCE_MES VALUES (3, 1, '100000000', 0, 0, 0, 0);
    )");
    {
        // Answering No keeps the three stored rows. Their openings sum to -150 + 0 + 0, which is
        // not zero and raises the total message.
        Rodada r(*inst_, {ui::No});
        EXPECT_EQ(r.Gera(3), FimMensal::ComErros);
        ASSERT_GE(r.ui.shown.size(), 2u);
        EXPECT_EQ(r.ui.shown[0].title, "Recalcular Balancete?");
        EXPECT_EQ(r.ui.shown[0].text,
                  "Deseja recalcular o balancete?\rJá foi encontrado um arquivo contendo o calculo do "
                  "BALANCETE-ISOLADO "
                  "do mês de Março!\rDeseja recalcular antes de gerar o arquivo XML ?");
        EXPECT_EQ(r.ui.shown[0].defaultButton, ui::No);
        // The opening balances do not add up: shown, a finding, and the file is written all the same.
        const std::string total =
            "O total do Saldo inicial do balancete está diferente de zero! Entre no diário audesp, anexos, e "
            "confira o "
            "balancete!";
        EXPECT_EQ(r.ui.shown[1].title, "BALANCETE COM ERROS!!!");
        EXPECT_EQ(r.ui.shown[1].text, total);
        EXPECT_TRUE(r.Registrou(total));
        EXPECT_EQ(r.Imagem("ContaContabil"), IMAGEM_ERRO);
        Arquivo a = Le(Caminho(3, "Março"));
        // The stored closing of 999 does not reach the file: the closing written is opening -
        // credit + debit, here -150 - 0 + 0, so 150.00 C. The two zero rows take their sides from
        // the account, D for 100000000 and C for 211110101.
        EXPECT_EQ(a.registros,
                  (std::vector<Registro>{{"100000000", "100", "0.00", "D", "0.00", "0.00", "0.00", "D"},
                                         {"111110101", "100", "150.00", "C", "0.00", "0.00", "150.00", "C"},
                                         {"211110101", "100", "0.00", "C", "0.00", "0.00", "0.00", "C"}}));
    }
    {
        // Answering Yes replaces the three stored rows with the 17 computed ones, and the openings
        // balance again, so the run ends without findings.
        Rodada r(*inst_, {ui::Yes});
        EXPECT_EQ(r.Gera(3), FimMensal::Limpa);
        Arquivo a = Le(Caminho(3, "Março"));
        ASSERT_EQ(a.registros.size(), 17u);
        // March has no movement on this account, so the opening 910.00 D, equal to February's
        // computed closing, is also the closing.
        EXPECT_EQ(a.registros[5],
                  (Registro{"111110101", "100", "910.00", "D", "0.00", "0.00", "910.00", "D"}));
    }
}

// Whatever stops the builder after its checks, no file is written and the earlier one stays; the run does
// not end in success.
TEST_F(ContasContabeis, StopsLeaveTheEarlierFile) {
    const std::string anterior = "<arquivo anterior/>";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the button is pressed.
    auto escreveAnterior = [&](const fs::path& p) { std::ofstream(p, std::ios::binary) << anterior; };

    {
        // The database refuses a row of the computation: the month is not computed.
        fs::path p = Caminho(3, "Março");
        escreveAnterior(p);
        Rodada r(*inst_);
        // Entity 7 is the one whose journal entry the database constraint refuses.
        EXPECT_EQ(r.Gera(3, 0, "7"), FimMensal::ComErros);
        EXPECT_TRUE(
            r.Registrou("O balancete do mês de Março não foi calculado! O arquivo XML das Contas Contábeis "
                        "não foi gerado."));
        EXPECT_EQ(Conteudo(p), anterior);
    }
    {
        // A cancel confirmed among the records.
        fs::path p = Caminho(2, "Fevereiro");
        escreveAnterior(p);
        // Entity 1 has no February rows, so no recompute question comes up and the Yes is left for
        // confirming the cancel.
        Rodada r(*inst_, {ui::Yes});
        bool pedido = false;
        // Waits until three records of the section are done, so that the cancel lands in the
        // middle of the work and not before it. The flag makes the request happen once, since only
        // one answer is scripted.
        r.log.AoProcessar = [&](LogGravado& l) {
            if (!pedido && l.i() >= 0 && l.Linhas()[l.i()].descricao == "ContaContabil" &&
                l.Secao().feito >= 3) {
                l.PedeCancelamento();
                pedido = true;
            }
        };
        EXPECT_EQ(r.Gera(2), FimMensal::Cancelada);
        // Shows that the hook really fired; otherwise the unchanged file would prove nothing about
        // cancelling.
        EXPECT_TRUE(pedido);
        EXPECT_EQ(Conteudo(p), anterior);
    }
}

TEST_F(ContasContabeis, ClosingMonthsCheckTheFinalEntries) {
    {
        // Turning the IE 34 entries into IE 4 leaves the journal without any closing entry, which
        // is what month 13 needs to be computed.
        Sql("UPDATE CONDIA_TCE SET IE = 4 WHERE IE = 34;");
        Rodada r(*inst_);
        EXPECT_EQ(r.Gera(13), FimMensal::ComErros);
        const std::string texto =
            "Não foi encontrado nenhum lançamento de finalização! Portanto não será possível calcular o "
            "balancete!";
        EXPECT_TRUE(r.Mostrou(texto));
        EXPECT_TRUE(r.Registrou(texto));
        EXPECT_FALSE(fs::exists(Caminho(13, "13º Encerramento Parcial")));
        // Restored by SEQUENCIA because the changed rows can no longer be told from others with IE
        // 4. SetUp does not reset the journal, so later tests depend on this.
        Sql("UPDATE CONDIA_TCE SET IE = 34 WHERE SEQUENCIA IN (20, 21);");
    }
    {
        // This event code on one closing entry is enough for month 14 to be refused with the block
        // of lines below.
        Sql("UPDATE CONDIA_TCE SET EVENTO = '4.0.0.2' WHERE SEQUENCIA = 20;");
        Rodada r(*inst_);
        EXPECT_EQ(r.Gera(14), FimMensal::ComErros);
        const std::string tracos(74, '-');
        // Adjacent literals join, so the CASO text is a single line and the list has six elements,
        // matching the six taken from the start of the log.
        const std::vector<std::string> linhas = {
            tracos,
            "ATENÇÃO: DEVIDO ALGUNS AJUSTES FEITOS PELO TCE-SP NOS BALANCETES DE FINALIZAÇÃO ",
            "         OS LANÇAMENTOS DE FINALIZAÇÃO DEVEM SER EFETUADOS NOVAMENTE",
            "SOLUÇÃO: FINALIZE O DIÁRIO E RECALCULE O BALANCETE DE VERIFICAÇÃO NOVAMENTE",
            "         CASO ESSA MENSAGEM NÃO DESAPARECER APÓS A FINALIZAÇÃO DO DIÁRIO E RECALCULO DO "
            "BALANCETE DE "
            "VERIFICAÇÃO SERÁ NECESSÁRIO ATUALIZAR O VORLIS E FINALIZAR NOVAMENTE",
            tracos};
        // Must stop the test when it fails, because the next line takes six entries from the log
        // by iterator.
        ASSERT_GE(r.log.Erros().size(), linhas.size());
        EXPECT_EQ(std::vector<std::string>(r.log.Erros().begin(), r.log.Erros().begin() + 6), linhas);
        EXPECT_EQ(r.log.PaginaAtual(), LogGeracao::LOG_ERROS);
        EXPECT_FALSE(fs::exists(Caminho(14, "14º Encerramento Final")));
        Sql("UPDATE CONDIA_TCE SET EVENTO = NULL WHERE SEQUENCIA = 20;");
    }
}

// Month 14 leaves out the accounts whose amounts are all zero, unless the court needs them: a level of an
// account the month's current accounts use, or a synthetic account with a journal balance below it.
TEST_F(ContasContabeis, FinalClosingKeepsOnlyTheZeroAccountsTheCourtNeeds) {
    // Openings of 1 and -1 cancel, so the total check passes and the run can end clean. The other
    // six rows are all zero: four should stay and two go. Only the first ADP_CCR_FORNECEDOR row
    // matches both the entity and the month; the other two each miss on one of them.
    Sql(R"(
        INSERT INTO CONPLA_TCE_MES VALUES (14, 1, '111110101', 1, 0, 0, 1);
        INSERT INTO CONPLA_TCE_MES VALUES (14, 1, '111110102', -1, 0, 0, -1);
        INSERT INTO CONPLA_TCE_MES VALUES (14, 1, '111110100', 0, 0, 0, 0);
        INSERT INTO CONPLA_TCE_MES VALUES (14, 1, '211110100', 0, 0, 0, 0);
        INSERT INTO CONPLA_TCE_MES VALUES (14, 1, '211110101', 0, 0, 0, 0);
        INSERT INTO CONPLA_TCE_MES VALUES (14, 1, '510000000', 0, 0, 0, 0);
        INSERT INTO CONPLA_TCE_MES VALUES (14, 1, '511000000', 0, 0, 0, 0);
        INSERT INTO CONPLA_TCE_MES VALUES (14, 1, '600000000', 0, 0, 0, 0);
        INSERT INTO ADP_CCR_FORNECEDOR (CODIGO, ENTIDADE_ZUNT, MES, EXERC, CONTACONTABIL) VALUES (1, 1, '14', '2011', '211110101');
        INSERT INTO ADP_CCR_FORNECEDOR (CODIGO, ENTIDADE_ZUNT, MES, EXERC, CONTACONTABIL) VALUES (2, 2, '14', '2011', '511000000');
        INSERT INTO ADP_CCR_FORNECEDOR (CODIGO, ENTIDADE_ZUNT, MES, EXERC, CONTACONTABIL) VALUES (3, 1, '13', '2011', '511000000');
    )");
    // The No keeps these rows; a recomputation would replace them with the journal's own balances.
    Rodada r(*inst_, {ui::No});
    EXPECT_EQ(r.Gera(14), FimMensal::Limpa) << (r.log.Erros().empty() ? "" : r.log.Erros().front());
    Arquivo a = Le(Caminho(14, "14º Encerramento Final"));
    EXPECT_EQ(Valida(Caminho(14, "14º Encerramento Final"), "AUDESP_CONTASCONTABEIS_14_2011_A"),
              std::vector<std::string>{});
    EXPECT_EQ(a.raiz, "BalanceteContabilGeral_14");
    EXPECT_EQ(a.descritor["TipoDocumento"], "BALANCETE-ISOLADO-ENCERRAMENTO-14-CONTA-CONTABIL");
    std::vector<std::string> contas;
    for (const Registro& x : a.registros) contas.push_back(x.conta);
    // 111110100 and 510000000: journal balances below them; 211110100 and 211110101: levels of a current
    // account of the entity; 511000000 is used only by another entity and by another month; 600000000 has
    // nothing below it.
    EXPECT_EQ(contas, (std::vector<std::string>{"111110100", "111110101", "111110102", "211110100",
                                                "211110101", "510000000"}));
}

TEST_F(ContasContabeis, JointPackageWithTheOtherEntitiesRows) {
    Sql(R"(
        INSERT INTO DESCRITOR VALUES ('2', '02', '2011', 'CONTABIL');
        INSERT INTO DESCRITOR VALUES ('3', '02', '2011', 'CONTABIL');
        INSERT INTO DESCRITOR VALUES ('4', '02', '2011', 'CONTABIL');
        INSERT INTO DESCRITOR VALUES ('7', '02', '2011', 'CONTABIL');
    )");
    // The builder uses one sentence twice: with the question appended on screen and with a full
    // stop in the log.
    const std::string frase =
        "Não foi encontrado os Lançamentos da Entidade 4-AUTARQUIA no Balancete, é necessário efetuar a "
        "importação do "
        "arquivo XML das Contas Contábeis referente ao Mês de Fevereiro";
    fs::path p = Caminho(2, "Fevereiro", "BALANCETE-CONJUNTO");
    {
        // The loaded rows of entity 3 are there, the own entity's are not: it is computed without asking;
        // entity 4's are missing and the user goes on.
        Rodada r(*inst_, {ui::Yes});
        EXPECT_EQ(r.Gera(2, 1), FimMensal::ComErros);
        ASSERT_GE(r.ui.shown.size(), 1u);
        EXPECT_EQ(r.ui.shown[0].title, "Atenção");
        EXPECT_EQ(r.ui.shown[0].text, frase + "!!!\rDeseja continuar mesmo assim?");
        EXPECT_EQ(r.ui.shown[0].defaultButton, ui::No);
        EXPECT_TRUE(r.Registrou(frase + "."));
        EXPECT_EQ(r.Imagem("ContaContabil"), IMAGEM_ERRO);
        Arquivo a = Le(p);
        EXPECT_EQ(Valida(p, "AUDESP_CONTASCONTABEIS_2011_A"), std::vector<std::string>{});
        EXPECT_EQ(a.descritor["TipoDocumento"], "BALANCETE-CONJUNTO-CONTA-CONTABIL");
        // Each account: the consolidated record first (code 0), then one per entity code.
        std::vector<Registro> caixa;
        for (const Registro& x : a.registros)
            if (x.conta == "111110101") caixa.push_back(x);
        // The code 0 record is the sum of the other two: 840 + 11 = 851, 0 + 1 = 1, 70 + 2 = 72,
        // 910 + 12 = 922.
        EXPECT_EQ(caixa,
                  (std::vector<Registro>{{"111110101", "0", "851.00", "D", "1.00", "72.00", "922.00", "D"},
                                         {"111110101", "100", "840.00", "D", "0.00", "70.00", "910.00", "D"},
                                         {"111110101", "300", "11.00", "D", "1.00", "2.00", "12.00", "D"}}));
        // The second 17 are the consolidated records. Entity 3's two accounts are already among
        // entity 1's, so they add no consolidated record of their own.
        EXPECT_EQ(a.registros.size(), 17u * 2 + 2);  // the own entity's 17 accounts, 2 of entity 3
    }
    {
        // Now the own entity's rows are there: the user is asked whether to recompute them; not going on
        // leaves no file and the earlier one stays.
        const std::string antes = Conteudo(p);
        // The first No keeps the rows computed by the previous block, so the blocks must run in
        // this order. The second No declines to go on without entity 4.
        Rodada r(*inst_, {ui::No, ui::No});
        EXPECT_EQ(r.Gera(2, 1), FimMensal::ComErros);
        ASSERT_GE(r.ui.shown.size(), 2u);
        EXPECT_EQ(r.ui.shown[0].title, "Recalcular Balancete?");
        EXPECT_EQ(
            r.ui.shown[0].text,
            "Deseja recalcular o balancete?\rJá foi encontrado um arquivo contendo o calculo do "
            "BALANCETE-CONJUNTO do mês de Fevereiro!\rDeseja recalcular antes de gerar o arquivo XML ?");
        EXPECT_EQ(r.ui.shown[1].text, frase + "!!!\rDeseja continuar mesmo assim?");
        EXPECT_TRUE(r.Registrou(frase + "."));
        EXPECT_EQ(Conteudo(p), antes);
    }
    {
        // The rows query fails (the consolidated sum of two loaded rows overflows): the error is logged and
        // no file is written from an empty list.
        Sql(R"(
            INSERT INTO CONPLA_TCE_MES VALUES (2, 3, '999999999', 90000000000000000, 0, 0, 0);
            INSERT INTO CONPLA_TCE_MES VALUES (2, 4, '999999999', 90000000000000000, 0, 0, 0);
        )");
        const std::string antes = Conteudo(p);
        // Counted in hundredths, each inserted opening is 9,000,000,000,000,000,000, just under
        // the signed 64-bit limit of about 9.22 quintillion, so it can be stored while the sum of
        // two cannot. Entity 4 now has a row, so a single answer, for the recompute question, is
        // scripted.
        Rodada r(*inst_, {ui::No});
        EXPECT_EQ(r.Gera(2, 1), FimMensal::ComErros);
        EXPECT_EQ(r.Imagem("ContaContabil"), -1);  // the section never started
        ASSERT_FALSE(r.log.Erros().empty());
        // rfind with position 0 is a starts-with test. The rest of the line is left open because
        // it comes from the failure itself.
        EXPECT_EQ(r.log.Erros().front().rfind("ERRO: ", 0), 0u) << r.log.Erros().front();
        EXPECT_EQ(Conteudo(p), antes);
    }
}

// A balance that is not zero takes its side from its sign, whatever the chart says: {-1, 2} is
// -0.01 and gives C even with "D". At zero the chart's side is used. If that is blank, the first
// digit decides, odd for D and even for C; an empty or non-numeric account gives D.
TEST(ContasContabeisNatureza, SideOfABalance) {
    struct Caso {
        const char* natureza;
        const char* conta;
        fb::Decimal valor;
        const char* lado;
    } casos[] = {
        {"D", "211110101", {-1, 2}, "C"}, {"C", "111110101", {1, 2}, "D"}, {"C", "111110101", {0, 2}, "C"},
        {"D", "211110101", {0, 2}, "D"},  {"", "111110101", {0, 2}, "D"},  {"", "211110101", {0, 2}, "C"},
        {"", "311110101", {0, 2}, "D"},   {"", "411110101", {0, 2}, "C"},  {"", "511110101", {0, 2}, "D"},
        {"", "611110101", {0, 2}, "C"},   {"", "711110101", {0, 2}, "D"},  {"", "811110101", {0, 2}, "C"},
        {" ", "", {0, 2}, "D"},           {"", "X", {0, 2}, "D"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(GeraContasContabeis::NATUREZA_SALDO(c.natureza, c.conta, c.valor), c.lado)
            << c.natureza << " " << c.conta << " " << c.valor.ToString();
    // Decimal holds an unscaled integer and its number of decimals, so {-15000, 2} is -150.00; the
    // sign is dropped and the two decimals stay.
    EXPECT_EQ(GeraContasContabeis::VALOR_ABSOLUTO_CONTABIL({-15000, 2}).ToString(), "150.00");
    EXPECT_EQ(GeraContasContabeis::VALOR_ABSOLUTO_CONTABIL({15000, 2}).ToString(), "150.00");
}

}  // namespace
