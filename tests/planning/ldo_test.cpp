// The initial and updated LDO files produced by the planning run on the scenario, with the planning module's
// two packets of fiscal goals present or missing, compared with the expected files; figures missing or 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "database/Caminhos.h"
#include "fixtures/Amostra.h"
#include "fixtures/Esquema.h"
#include "fixtures/FixtureDb.h"
#include "planning/comum/Cenario.h"
#include "planning/comum/Execucao.h"
#include "planning/comum/Suite.h"
#include "platform/data/DataSet.h"
#include "platform/data/Values.h"

using namespace cenario_planejamento;
using fixtures::ValidoNoEsquema;
namespace fs = std::filesystem;

namespace {

// One row to write to a packet. A valor of 0 writes a row holding 0, which the tests keep apart
// from a row that is absent.
struct Linha {
    int chave;
    std::optional<double> valor;  // none: the row is missing
};

class LDOTest : public SuitePlanejamento {
  protected:
    // GoogleTest calls this one in place of the base's version, which it hides, so the base must
    // be called by hand, and first: the next lines already dereference inst_.
    static void SetUpTestSuite() {
        SuitePlanejamento::SetUpTestSuite();
        std::ofstream(inst_->ExeFolder() + "/delq81.exe").put('\0');
        // Pacote and the hand-written packet below open files in this folder, and opening a file
        // does not create its folder.
        fs::create_directories(Dados());
    }
    // GoogleTest runs this once before a test, and tests that run the planning more than once call
    // it again in between. It removes both packets as well as the output, so packets must be
    // written after it.
    void SetUp() override {
        LimpaSaida(*inst_);
        // Both spellings of the debts packet are removed, since they are two files where names are
        // case sensitive. Removing an absent file is no error.
        for (const char* n : {"LDOMETAS.XML", "ldoaudesp.xml", "LDOAUDESP.XML"}) fs::remove(Dados() + n);
    }
    // Callers append the file name directly, so the path has to end in its own separator.
    static std::string Dados() { return CAMINHO_ARQUIVOS(inst_->ExeFolder(), "D"); }
    // A packet as the planning module writes it, through the dataset layer.
    static void Pacote(const std::string& nome, const char* chave, const char* valor,
                       const std::vector<Linha>& linhas) {
        data::DataSet ds("");
        ds.AddField({chave, data::FieldType::Integer});
        ds.AddField({"DESCRICAO", data::FieldType::String, 60});
        ds.AddField({valor, data::FieldType::Float});
        ds.CreateDataSet();
        for (const Linha& l : linhas) {
            // Leaving the row out altogether is what makes a figure missing. A packet with every
            // row skipped is still saved, with its fields and no rows.
            if (!l.valor) continue;
            ds.Append();
            ds[chave] = int64_t{l.chave};
            ds["DESCRICAO"] = std::string("linha");
            ds[valor] = *l.valor;
            ds.Post();
        }
        ds.SaveToFile(Dados() + nome);
    }
    static void Metas(const std::vector<Linha>& l) { Pacote("LDOMETAS.XML", "COD", "VCRRA", l); }
    // The name can be given so that a case can write the same packet under its lower-case
    // spelling.
    static void Dividas(const std::vector<Linha>& l, const char* nome = "LDOAUDESP.XML") {
        Pacote(nome, "codigo", "valor", l);
    }
    // Cuts from the opening tag up to, but not including, the closing one, so expected texts end
    // in the indentation before the closing tag. A document lacking either tag gives an empty
    // string, which fails the comparison without throwing.
    static std::string MetasFiscais(const std::string& xml) {
        size_t a = xml.find("<MetasFiscais>"), b = xml.find("</MetasFiscais>");
        return a == std::string::npos || b == std::string::npos ? "" : xml.substr(a, b - a);
    }
};

const char* kInicial = "AUDESP_LDO_INICIAL_2011_A.XML";
const char* kEsquemaInicial = "pecasplanejamento/AUDESP_LDO_INICIAL_2011_A.XSD";
// The schema's name says ATUALIZADA while the file it validates says ATUALIZADO, so neither name
// can be derived from the other.
const char* kEsquemaAtualizada = "pecasplanejamento/AUDESP_LDO_ATUALIZADA_2011_A.XSD";

TEST_F(LDOTest, InitialAndUpdatedFilesAgainstTheirExpectedFiles) {
    // Code 9 is an extra row beside the goals 1, 3, 5 and 6 that the other packets use, and the
    // debts below are written with code 2 before code 1. The expected file therefore also fixes
    // that neither disturbs the figures.
    Metas({{1, 150000.25}, {3, 149000}, {5, -1234.5}, {6, 800}, {9, 1}});
    Dividas({{2, 3000}, {1, 45000.125}});
    {
        Execucao e(*inst_);
        e.Gera(0, -1, {ITEM_LDO});
        // The whole listing is compared, so a second file left in the output folder fails the test
        // as much as a missing one.
        ASSERT_EQ(Arquivos(), std::vector<std::string>{kInicial});
        ComparaComEsperado(LeArquivo(inst_->Saida() + kInicial), "ldo_inicial.xml");
        EXPECT_TRUE(ValidoNoEsquema(inst_->Saida() + kInicial, kEsquemaInicial));
        // The streamed text is evaluated only when the check fails, and then the list has at least
        // one element for [0].
        EXPECT_TRUE(e.log.Erros().empty()) << e.log.Erros()[0];
    }
    // The initial run's packets and file must go before the updated runs, which use their own
    // packets: no code 9, and 45000 for debt 1.
    SetUp();
    Metas({{1, 150000.25}, {3, 149000}, {5, -1234.5}, {6, 800}});
    Dividas({{2, 3000}, {1, 45000}});
    for (int q : {0, 1, 2}) {
        SCOPED_TRACE(q);
        // Only the output is cleared here. Calling SetUp would also delete the two packets that
        // the three quadrimesters share.
        LimpaSaida(*inst_);
        Execucao e(*inst_);
        e.Gera(1, q, {ITEM_LDO});
        // The run counts quadrimesters from 0 and the file name from 1: q = 0 gives 01QUAD and q =
        // 2 gives 03QUAD.
        const std::string arquivo = "AUDESP_LDO_ATUALIZADO_2011_0" + std::to_string(q + 1) + "QUAD_A.XML";
        ASSERT_EQ(Arquivos(), std::vector<std::string>{arquivo});
        ComparaComEsperado(LeArquivo(inst_->Saida() + arquivo), "ldo_0" + std::to_string(q + 1) + "quad.xml");
        EXPECT_TRUE(ValidoNoEsquema(inst_->Saida() + arquivo, kEsquemaAtualizada));
    }
}

// The fiscal goals of the four combinations of packets present and missing, and of figures missing or 0:
// always six children in their order; a figure not found is 0.00 with its finding.
TEST_F(LDOTest, FiscalGoalsOfEachCombinationOfPackets) {
    // The digits in the placeholders are the goal codes of LDOMETAS.XML; %F and %U stand for the
    // floating and the funded debt. The text stops before the closing tag because MetasFiscais
    // cuts there, and its spacing has to match the file exactly.
    const std::string seis =
        "<MetasFiscais>\n      <MetasReceitasAnuais>%1</MetasReceitasAnuais>\n      "
        "<MetasDespesasAnuais>%3</MetasDespesasAnuais>\n      <ResultadoPrimario>%5</ResultadoPrimario>\n    "
        "  "
        "<ResultadoNominal>%6</ResultadoNominal>\n      "
        "<MontanteDaDividaFlutuante>%F</MontanteDaDividaFlutuante>\n"
        "      <MontanteDaDividaFundada>%U</MontanteDaDividaFundada>\n    ";
    // Fills the template by replacing each placeholder once. A placeholder absent from the
    // template would make replace throw, as find would return npos.
    auto esperado = [&](const char* r, const char* d, const char* pr, const char* n, const char* fl,
                        const char* fu) {
        std::string s = seis;
        for (auto [k, v] : std::vector<std::pair<std::string, const char*>>{
                 {"%1", r}, {"%3", d}, {"%5", pr}, {"%6", n}, {"%F", fl}, {"%U", fu}})
            s.replace(s.find(k), k.size(), v);
        return s;
    };
    const std::string naoEncontrada =
        "MODULO LDO: METAS FISCAIS NÃO ENCONTRADA! \rO ARQUIVO SERÁ GERADO COM OS VALORES DAS METAS FISCAIS "
        "ZERADOS!";
    const std::string corrigeMetas =
        "PARA CORRIGIR ENTRE NO MÓDULO PPA/LDO > MENU LDO > 6 - DIGITAÇÃO DA LDO, OPÇÃO DE METAS FISCAIS ";
    const std::string corrigeAudesp =
        "PARA CORRIGIR ENTRE NO MÓDULO PPA/LDO > MENU LDO > 6 - DIGITAÇÃO DA LDO, OPÇÃO AUDESP ";
    const std::string flutuanteZero =
        "ERRO INDICATIVO: VALOR PROJETADO DA DIVIDA FLUTUANTE PARA O EXERCICIO ESTA ZERADO";
    const std::string fundadaZero =
        "ERRO INDICATIVO: VALOR PROJETADO DA DIVIDA FUNDADA PARA O EXERCICIO ESTA ZERADO";
    // One combination: prepara writes its packets, metas is the exact section text, erros the full
    // list of messages in order, and ultimaImagem the image of the last log row of the section.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::string metas;
        std::vector<std::string> erros;
        int ultimaImagem;
    };
    const std::vector<Caso> casos = {
        {"both present, goals 5 and 6 missing, floating debt 0",
         [] {
             // Debt code 2 is the floating debt and code 1 the funded one: 2 = 0 comes out as 0.00
             // and brings the messages, 1 = 7.5 comes out as 7.50. The missing goals 5 and 6 also
             // give 0.00, but add no message of their own.
             Metas({{1, 10}, {3, 20}});
             Dividas({{2, 0}, {1, 7.5}});
         },
         esperado("10.00", "20.00", "0.00", "0.00", "0.00", "7.50"),
         {"", flutuanteZero, corrigeAudesp},
         IMAGEM_GERADO},
        {"goals present (all 0), debts missing",
         [] {
             // Rows that are all 0 are expected to bring the same "not found" message as an absent
             // packet. With this packet in place, the absent debts are reported too, first
             // together and then one by one.
             Metas({{1, 0}, {3, 0}, {5, 0}, {6, 0}});
         },
         esperado("0.00", "0.00", "0.00", "0.00", "0.00", "0.00"),
         {naoEncontrada, corrigeMetas, "", "",
          "ERRO INDICATIVO: MODULO LDO: INFORMAÇÕES DA DIVIDA FLUTUANTE E FUNDADA NÃO ENCONTRADO! \rO "
          "ARQUIVO SERÁ "
          "GERADO COM OS VALORES DAS DIVIDAS ZERADOS!",
          corrigeAudesp, "", flutuanteZero, corrigeAudesp, "", fundadaZero, corrigeAudesp},
         IMAGEM_ERRO},
        {"goals missing, debts present (the name in lower case)",
         [] {
             // With no goals packet the debts are still read: -3.333 is written as -3.33 and 12 as
             // 12.00. The list holds only the two messages about the goals.
             Dividas({{2, -3.333}, {1, 12}}, "ldoaudesp.xml");
         },
         esperado("0.00", "0.00", "0.00", "0.00", "-3.33", "12.00"),
         {naoEncontrada, corrigeMetas},
         IMAGEM_ERRO},
        {"both missing",
         [] {},
         esperado("0.00", "0.00", "0.00", "0.00", "0.00", "0.00"),
         {naoEncontrada, corrigeMetas},
         IMAGEM_ERRO},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts without packets. Otherwise the debts of the first case would still be
        // there in the second, which needs them missing.
        SetUp();
        c.prepara();
        Execucao e(*inst_);
        e.Gera(0, -1, {ITEM_LDO});
        ASSERT_EQ(Arquivos(), std::vector<std::string>{kInicial});
        EXPECT_EQ(MetasFiscais(LeArquivo(inst_->Saida() + kInicial)), c.metas);
        EXPECT_TRUE(ValidoNoEsquema(inst_->Saida() + kInicial, kEsquemaInicial));
        // The whole list is compared, so the order and the empty entries count as well. When both
        // packets are missing only the goals' two messages are expected, unlike the case where
        // just the debts are missing.
        EXPECT_EQ(e.log.Erros(), c.erros);
        // The section's last row tells whether it had a finding.
        const auto& linhas = e.log.Linhas();
        // Searches from the end, so the first match is the section's last row. Calling rfind with
        // position 0 tests whether the description starts with the name, which lets longer
        // descriptions match too.
        auto ultima = std::find_if(linhas.rbegin(), linhas.rend(), [](const LinhaLog& l) {
            return l.descricao.rfind("MetasFiscais", 0) == 0;
        });
        // Must be fatal: the next line dereferences the iterator, which is not allowed at rend.
        ASSERT_NE(ultima, linhas.rend());
        EXPECT_EQ(ultima->imagem, c.ultimaImagem);
    }
}

TEST_F(LDOTest, APacketThatIsNotOneLeavesNoFileAndThePacketsAreOnlyRead) {
    Metas({{1, 10}, {3, 20}, {5, 1}, {6, 2}});
    // Well-formed XML in the shape of a packet, but its only field is "outro": the fields codigo
    // and valor that Dividas writes are absent. The goals packet is complete, so the failure comes
    // from this one.
    std::ofstream(Dados() + "LDOAUDESP.XML")
        << "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"outro\" "
           "fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA/></DATAPACKET>";
    // Time and content are both taken before the run. The time can show a rewrite with identical
    // bytes, and the content shows a change that a coarse file time would hide.
    const auto antes = fs::last_write_time(Dados() + "LDOMETAS.XML");
    const std::string conteudo = fixtures::ReadFile(Dados() + "LDOMETAS.XML");
    Execucao e(*inst_);
    e.Gera(0, -1, {ITEM_LDO});
    EXPECT_TRUE(Arquivos().empty());
    ASSERT_FALSE(e.log.Erros().empty());
    // Comparing rfind with 0 asks for the prefix at the very start of the last message.
    EXPECT_EQ(e.log.Erros().back().rfind("ERRO: ", 0), 0u) << e.log.Erros().back();
    EXPECT_EQ(fs::last_write_time(Dados() + "LDOMETAS.XML"), antes);
    EXPECT_EQ(fixtures::ReadFile(Dados() + "LDOMETAS.XML"), conteudo);
}

TEST_F(LDOTest, TheLDOYearOutsideThePlanGivesZeroTotalsAndStillListsThePrograms) {
    Alteracao a(*inst_, "UPDATE PPA_CADASTRO SET ANOINI = 2020 WHERE MODULO = 'LDO';",
                "UPDATE PPA_CADASTRO SET ANOINI = 2011 WHERE MODULO = 'LDO';");
    for (int tipo : {0, 1}) {
        SCOPED_TRACE(tipo);
        SetUp();
        Execucao e(*inst_);
        // Type 0 runs with -1 in place of a quadrimester; type 1 runs with 1, which is the second,
        // as counting starts at 0.
        e.Gera(tipo, tipo ? 1 : -1, {ITEM_LDO});
        // Fatal, because the lines below take element 0 of the listing.
        ASSERT_EQ(Arquivos().size(), 1u);
        const std::string xml = LeArquivo(inst_->Saida() + Arquivos()[0]);
        EXPECT_NE(xml.find("<CodigoPrograma>0010</CodigoPrograma>"), std::string::npos);
        EXPECT_TRUE(
            ValidoNoEsquema(inst_->Saida() + Arquivos()[0], tipo ? kEsquemaAtualizada : kEsquemaInicial));
        EXPECT_EQ(e.dm.Sumario["TOTALPROGRAMA"].AsFloat(), 0.0);
        // Other findings may appear in the log; only messages that start with "ERRO: " fail the
        // test.
        for (const auto& l : e.log.Erros()) EXPECT_EQ(l.rfind("ERRO: ", 0), std::string::npos) << l;
    }
}

}  // namespace

namespace {

TEST_F(LDOTest, TheLDOLawKeepsOneYearAndTheFirstQuadrimesterNeedsItsStart) {
    // A law typed with its year keeps one year.
    Alteracao a(*inst_, "UPDATE PPA_CADASTRO SET LEI = '1500/2010' WHERE MODULO = 'LDO';",
                "UPDATE PPA_CADASTRO SET LEI = '1500' WHERE MODULO = 'LDO';");
    // Here -1 selects the initial file and 0 the updated file of the first quadrimester, so both
    // paths are checked against the same law number.
    for (int q : {-1, 0}) {
        SCOPED_TRACE(q);
        SetUp();
        Execucao e(*inst_);
        e.Gera(q < 0 ? 0 : 1, q, {ITEM_LDO});
        ASSERT_EQ(Arquivos().size(), 1u);
        const std::string xml = LeArquivo(inst_->Saida() + Arquivos()[0]);
        EXPECT_NE(xml.find("<aux:Numero>1500/2010</aux:Numero>"), std::string::npos);
        EXPECT_TRUE(
            ValidoNoEsquema(inst_->Saida() + Arquivos()[0], q < 0 ? kEsquemaInicial : kEsquemaAtualizada));
        // Guards against adding the year to a number that already carries it.
        EXPECT_EQ(xml.find("1500/2010/2010"), std::string::npos);
    }
    // Without the LDO's start of validity the first quadrimester has no period: no file, the error said.
    Alteracao b(*inst_, "UPDATE PPA_CADASTRO SET VIGINI = NULL WHERE MODULO = 'LDO';",
                "UPDATE PPA_CADASTRO SET VIGINI = '2011-01-01' WHERE MODULO = 'LDO';");
    // The last pass of the loop left a file of this same quadrimester in the output, so without
    // this call the check for an empty folder would fail.
    SetUp();
    Execucao e(*inst_);
    e.Gera(1, 0, {ITEM_LDO});
    EXPECT_TRUE(Arquivos().empty());
    ASSERT_FALSE(e.log.Erros().empty());
    EXPECT_EQ(e.log.Erros().back(),
              "ERRO: A Lei da LDO ou o início de sua vigência não foi cadastrado! Entre no módulo PPA/LDO e "
              "informe!");
}

}  // namespace

// The sample exercise of the README's main job: its PPA and LDO files carry its revenues and fiscal goals.
TEST(AmostraLDO, TheSampleGivesThePPAAndBothLDOFilesWithTheirFigures) {
    fixtures::TempDir dir;
    const std::string exe = dir.Str() + "/programa";
    InstalaAmostra(dir, exe);
    const std::string saida = dir.Str() + "/ZUNT_8/CIDADE/ARQ2011/AUDESP/";
    for (int tipo : {0, 1}) {
        SCOPED_TRACE(tipo);
        // A new run for each type keeps the messages checked below to that type alone.
        Execucao x(exe, fixtures::kCnpjAmostra);
        // The PPA is asked for only in the second pass, together with the updated LDO, so its file
        // can be read only after the loop.
        if (tipo == 0)
            x.Gera(tipo, 0, {ITEM_LDO});
        else
            x.Gera(tipo, 0, {ITEM_LDO, ITEM_PPA});
        const std::string arquivo =
            saida + (tipo == 0 ? "AUDESP_LDO_INICIAL_2011_A.XML" : "AUDESP_LDO_ATUALIZADO_2011_01QUAD_A.XML");
        const std::string ldo = LeArquivo(arquivo);
        EXPECT_TRUE(ValidoNoEsquema(arquivo, tipo == 0 ? kEsquemaInicial : kEsquemaAtualizada));
        EXPECT_NE(ldo.find("<ResultadoNominal>-80000.00</ResultadoNominal>"), std::string::npos);
        EXPECT_NE(ldo.find("<MontanteDaDividaFundada>2500000.00</MontanteDaDividaFundada>"),
                  std::string::npos);
        // The sample brings its own goals, so no message may mention them; other findings are
        // tolerated here.
        for (const auto& l : x.log.Erros()) EXPECT_EQ(l.find("METAS FISCAIS"), std::string::npos) << l;
    }
    const std::string ppa = LeArquivo(saida + "AUDESP_PPA_ATUALIZADO_2011_01QUAD_A.XML");
    EXPECT_TRUE(ValidoNoEsquema(saida + "AUDESP_PPA_ATUALIZADO_2011_01QUAD_A.XML",
                                "pecasplanejamento/AUDESP_PPA_ATUALIZADO_2011_A.XSD"));
    EXPECT_NE(ppa.find("<ReceitaDeducao>2</ReceitaDeducao>"), std::string::npos);
    EXPECT_NE(ppa.find("<PrevisaoTotalReceitas>48400000.00</PrevisaoTotalReceitas>"), std::string::npos);
}

// The sample's budget: the initial LOA carries the programs of its budget lines and the updated LOA of the
// first quadrimester the special credit of decree 310 for the sanitation program, both clean and valid; the
// initial file works out the sample's 9510 deduction from its FPM and ICMS forecasts.
TEST(AmostraLOA, TheSampleGivesTheInitialAndTheFirstQuadrimestersLOAWithItsProgramsAndDecree) {
    fixtures::TempDir dir;
    const std::string exe = dir.Str() + "/programa";
    const std::string base = InstalaAmostra(dir, exe);
    const std::string saida = dir.Str() + "/ZUNT_8/CIDADE/ARQ2011/AUDESP/";
    std::string loa[2];
    for (int tipo : {0, 1}) {
        SCOPED_TRACE(tipo);
        Execucao x(exe, fixtures::kCnpjAmostra);
        ResultadoPlanejamento r = x.Gera(tipo, 0, {ITEM_LOA});
        EXPECT_EQ(r.fim, FimPlanejamento::Sucesso);
        // Each message becomes a failure of its own without stopping the test, so one run shows
        // them all.
        for (const auto& l : x.log.Erros()) ADD_FAILURE() << l;
        const std::string arquivo =
            saida + (tipo == 0 ? "AUDESP_LOA_INICIAL_2011_A.XML" : "AUDESP_LOA_ATUALIZADO_2011_01QUAD_A.XML");
        loa[tipo] = LeArquivo(arquivo);
        EXPECT_TRUE(ValidoNoEsquema(arquivo, tipo == 0
                                                 ? "pecasplanejamento/AUDESP_LOA_INICIAL_2011_A.XSD"
                                                 : "pecasplanejamento/AUDESP_LOA_ATUALIZADA_2011_A.XSD"));
    }
    // Returns an assertion result instead of a bool so that a failure names the fragment that is
    // absent. The << binds tighter than the conditional, so the text joins only the failure
    // branch.
    const auto tem = [](const std::string& xml, const std::string& trecho) {
        return xml.find(trecho) != std::string::npos ? ::testing::AssertionSuccess()
                                                     : ::testing::AssertionFailure() << "falta " << trecho;
    };
    // The initial budget: three programs (the sanitation program is not in it yet), balanced with the
    // revenue.
    for (const char* t : {"<QuantidadeProgramas>3</QuantidadeProgramas>",
                          "<DespesaTotalProgramas>10660000.00</DespesaTotalProgramas>",
                          "<CodigoPrograma>0001</CodigoPrograma>", "<CodigoPrograma>0010</CodigoPrograma>",
                          "<CodigoPrograma>0020</CodigoPrograma>", "<CodigoAcao>2001</CodigoAcao>",
                          "<ValorCustoFinanceiro>1100000.00</ValorCustoFinanceiro>"})
        EXPECT_TRUE(tem(loa[0], t));
    EXPECT_FALSE(tem(loa[0], "<CodigoPrograma>0030</CodigoPrograma>"));
    // The first quadrimester: the special credit opens the sanitation action, annulling the cabinet's
    // services.
    for (const char* t :
         {"<QuantidadeProgramas>4</QuantidadeProgramas>",
          "<DespesaTotalProgramas>10660000.00</DespesaTotalProgramas>",
          "<CodigoPrograma>0030</CodigoPrograma>", "<CodigoAcao>1001</CodigoAcao>",
          "<ValorCustoFinanceiro>500000.00</ValorCustoFinanceiro>",
          "<CustoAnualPrograma>6210000.00</CustoAnualPrograma>", "0310/2011", "0025/2011",
          "<ReceitaPrevista>10660000.00</ReceitaPrevista>", "<EspecialAnulacao>500000.00</EspecialAnulacao>",
          "<TotalEspecialAnulacao>500000.00</TotalEspecialAnulacao>"})
        EXPECT_TRUE(tem(loa[1], t));
    // The deduction of 9510: 20 % of the FPM (4,000,000.00) and of the ICMS (2,200,000.00).
    EXPECT_EQ(fixtures::Valor(
                  base, "SELECT CAST(TOTOR AS VARCHAR(20)) FROM RECORC WHERE CODRE = '9510.00.00.00.00'"),
              "-1240000.00");
}
