// The budget-law files through the planning run: the deductions of revenue 9510 that the initial LOA writes
// into the suite's tables, the finding when the LDO's year cannot be placed within the plan (a law missing,
// several registered), and a cancel that the budget programs' load takes up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "planning/comum/Cenario.h"
#include "planning/comum/Execucao.h"
#include "planning/comum/Suite.h"

using namespace cenario_planejamento;
namespace fs = std::filesystem;

namespace {

const char* kArquivo = "AUDESP_LOA_INICIAL_2011_A.XML";

// One budget line of program 0010, made a continued program: its indicator "Taxa de matrícula" reads
// ANO1/ANO2 (85/88) with the LDO in the plan's second year, INDICER/INDICEF (80/95) without a year; its
// action gets the plan's goal of the LDO's year (META2 100) or none.
const char* kOrcamento = R"(
DELETE FROM DESORC;
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FICHA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, CATEC, DESDOBRO, CFPRO)
  VALUES (1, '02', '01', '01', '020101', 1, '12', '361', '0010', '2001', 1234.5, '3.3.90.39.00', '00', '12.361.0010.2001');
UPDATE PPA_ACOES SET FUNCAO = '12', SUBFUNCAO = '361', META2 = 100 WHERE CODACAO = 1;
UPDATE TABPROGRAMA SET TIPO = 'P' WHERE PROGRAMA = '0010';
)";
const char* kDesfazOrcamento = R"(
DELETE FROM DESORC;
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO) VALUES (1, '02', '01', '01', '020101');
INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO) VALUES (2, '01', '01', '01', '010101');
UPDATE PPA_ACOES SET FUNCAO = NULL, SUBFUNCAO = NULL, META2 = NULL WHERE CODACAO = 1;
UPDATE TABPROGRAMA SET TIPO = 'A' WHERE PROGRAMA = '0010';
)";

const char* kLeiPPA =
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, LEI, DTLEI, DTPUBL, VIGINI) "
    "VALUES (1, 'PPA', 'NV', 2010, '1234', '2009-11-20', '2009-11-25', '2010-01-01');";
const char* kLeiLDO =
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, LEI, DTLEI, DTPUBL, VIGINI) "
    "VALUES (2, 'LDO', 'NV', 2011, '1500', '2010-06-10', '2010-06-15', '2011-01-01');";

class LOAExecucao : public SuitePlanejamentoSaidaLimpa {
  protected:
    static std::string Deducoes() { return Deducoes9510(*inst_); }
    static std::string Total9510() { return cenario_planejamento::Total9510(*inst_); }
};

// The text of the first element <tag> of the file ("" when there is none).
std::string Elemento(const std::string& xml, const std::string& tag) {
    const std::string abre = "<" + tag + ">";
    const size_t a = xml.find(abre);
    if (a == std::string::npos) return "";
    const size_t b = xml.find("</" + tag + ">", a);
    return xml.substr(a + abre.size(), b - a - abre.size());
}

const char* kDeducoes =
    "9510.00.00.00.00>1721.01.05.00.00:002/0002=-66.67;"
    "9510.00.00.00.00>1722.01.01.00.00:001/0001=-200.01;"
    "9510.00.00.00.00>7721.36.00.00.00:003/0003=-2.00";

TEST_F(LOAExecucao, The9510DeductionsAreWrittenByTheRunOnceAndTheFileFollows) {
    Alteracao receita(*inst_, kReceita9510, kSemReceita9510);
    {
        Execucao e(*inst_);
        e.Gera(0, -1, {ITEM_LOA});
        EXPECT_TRUE(fs::exists(inst_->Saida() + kArquivo));
        EXPECT_EQ(Deducoes(), kDeducoes);
        EXPECT_EQ(Total9510(), "-268.68");
        EXPECT_FALSE(Contem(e.Mensagens(), "Erro ao Verificar as Deduções!!!"));
        EXPECT_FALSE(e.dm.TRANSACAO());
    }
    // A forecast changed since: the next run neither doubles nor recomputes them.
    inst_->Executa("UPDATE RECORC SET TOTOR = 9000 WHERE CODRE = '1722.01.01.00.00';");
    SetUp();
    {
        Execucao e(*inst_);
        e.Gera(0, -1, {ITEM_LOA});
        EXPECT_TRUE(fs::exists(inst_->Saida() + kArquivo));
        EXPECT_EQ(Deducoes(), kDeducoes);
        EXPECT_EQ(Total9510(), "-268.68");
        EXPECT_FALSE(e.dm.TRANSACAO());
    }
}

TEST_F(LOAExecucao, RefusedDeductionsAreShownAndDroppedAndTheFileIsStillWritten) {
    Alteracao receita(*inst_, kReceita9510, kSemReceita9510);
    // The same transfer in a second entity: its deduction would repeat the key of the first one.
    inst_->Executa(
        "INSERT INTO RECORC (CODRE, EMPRESA, VINGRUPO, VINCODIGO, TOTOR) "
        "VALUES ('1722.01.01.00.00', 2, '001', '0001', 50);");
    Alteracao orcamento(*inst_, kOrcamento, kDesfazOrcamento);
    Execucao e(*inst_);
    e.Gera(0, -1, {ITEM_LOA});

    const auto& caixas = e.tela.shown;
    auto recusa = std::find_if(caixas.begin(), caixas.end(), [](const ui::Message& m) {
        return m.text == "Erro ao Verificar as Deduções!!!";
    });
    ASSERT_NE(recusa, caixas.end());
    EXPECT_EQ(recusa->title, "Erro");
    EXPECT_EQ(recusa->icon, ui::Icon::Error);
    // Nothing of the deductions is kept, in the tables or pending in the sets.
    EXPECT_EQ(inst_->Valor("SELECT COUNT(*) FROM RECORC_DEDUCOES"), "0");
    EXPECT_EQ(Total9510(), "0.00");
    EXPECT_FALSE(e.dm.TRANSACAO());
    EXPECT_EQ(e.dm.CdsRecorc.ChangeCount(), 0);
    EXPECT_EQ(e.dm.CdsDescontos.ChangeCount(), 0);
    // Kept in "Log Erros" as well: the run cannot close with its message of success.
    EXPECT_EQ(e.log.Erros(),
              std::vector<std::string>{"ERRO: Erro ao Verificar as Deduções!!! Nenhuma dedução "
                                       "da receita 9510 foi gravada."});
    EXPECT_EQ(caixas.back().text, "Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!");
    // The generation went on to the whole file.
    ASSERT_TRUE(fs::exists(inst_->Saida() + kArquivo));
    const std::string xml = LeArquivo(inst_->Saida() + kArquivo);
    EXPECT_EQ(Elemento(xml, "QuantidadeProgramas"), "1");
    EXPECT_EQ(Elemento(xml, "CodigoPrograma"), "0010");
    EXPECT_EQ(Elemento(xml, "ValorCustoFinanceiro"), "1234.50");
}

TEST_F(LOAExecucao, TheLDOYearThatCannotBePlacedIsAFindingThatAgreesWithTheFile) {
    const std::string consequencia =
        " Os índices dos programas continuados foram tomados do índice recente e do índice final do PPA.";
    struct Caso {
        const char* nome;
        std::string faz, desfaz;
        std::string achado;  // empty: the LDO's year lies within the plan
    };
    const std::vector<Caso> casos = {
        {"BothRegistered", "", "", ""},
        {"NoLDO", "DELETE FROM PPA_CADASTRO WHERE CODLEI = 2;", kLeiLDO,
         "ERRO: A LDO não está cadastrada no Módulo PPA/LDO!" + consequencia},
        {"LDOWithoutItsYear", "UPDATE PPA_CADASTRO SET ANOINI = NULL WHERE CODLEI = 2;",
         "UPDATE PPA_CADASTRO SET ANOINI = 2011 WHERE CODLEI = 2;",
         "ERRO: A LDO cadastrada no Módulo PPA/LDO está sem o ano inicial!" + consequencia},
        {"NoPPA", "DELETE FROM PPA_CADASTRO WHERE CODLEI = 1;", kLeiPPA,
         "ERRO: O PPA não está cadastrado no Módulo PPA/LDO!" + consequencia},
        {"Neither", "DELETE FROM PPA_CADASTRO WHERE CODLEI IN (1, 2);", std::string(kLeiPPA) + "\n" + kLeiLDO,
         "ERRO: A LDO não está cadastrada no Módulo PPA/LDO! O PPA não está cadastrado no Módulo PPA/LDO!" +
             consequencia},
        // Several plans: the first registered code counts, though registered after the other.
        {"AnOlderPlanUnderALowerCode",
         "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, LEI) "
         "VALUES (0, 'PPA', 'NV', 2006, '900');",
         "DELETE FROM PPA_CADASTRO WHERE CODLEI = 0;",
         "ERRO: O ano da LDO (2011) não está entre os anos do PPA (2006 a 2009)!" + consequencia},
        {"ANewerPlanUnderAHigherCode",
         "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, LEI) "
         "VALUES (3, 'PPA', 'NV', 2014, '1900');",
         "DELETE FROM PPA_CADASTRO WHERE CODLEI = 3;", ""},
        {"AnotherLDOUnderALowerCode",
         "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, LEI) "
         "VALUES (0, 'LDO', 'NV', 2015, '1600');",
         "DELETE FROM PPA_CADASTRO WHERE CODLEI = 0;",
         "ERRO: O ano da LDO (2015) não está entre os anos do PPA (2010 a 2013)!" + consequencia},
    };
    // The findings of this family that a run logged.
    auto achados = [&](const std::vector<std::string>& erros) {
        std::vector<std::string> r;
        for (const std::string& l : erros)
            if (l.size() >= consequencia.size() &&
                l.compare(l.size() - consequencia.size(), consequencia.size(), consequencia) == 0)
                r.push_back(l);
        return r;
    };
    Alteracao orcamento(*inst_, kOrcamento, kDesfazOrcamento);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        std::unique_ptr<Alteracao> leis;
        if (!c.faz.empty()) leis = std::make_unique<Alteracao>(*inst_, c.faz, c.desfaz);
        const std::vector<std::string> esperado =
            c.achado.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.achado};

        Execucao e(*inst_);
        e.Gera(0, -1, {ITEM_LOA});
        EXPECT_EQ(achados(e.log.Erros()), esperado);
        const std::string xml = LeArquivo(inst_->Saida() + kArquivo);
        // The continued program's indices and the action's goal follow the same laws as the finding.
        EXPECT_EQ(Elemento(xml, "IndiceRecente") + "/" + Elemento(xml, "IndiceFuturo"),
                  c.achado.empty() ? "85/88" : "80/95");
        EXPECT_EQ(Elemento(xml, "QuantidadeMetaFisica"), c.achado.empty() ? "100.00" : "0.00");
        const auto& linhas = e.log.Linhas();
        auto programas = std::find_if(linhas.begin(), linhas.end(),
                                      [](const LinhaLog& l) { return l.descricao == "ProgramaLOA"; });
        ASSERT_NE(programas, linhas.end());
        EXPECT_EQ(programas->imagem, c.achado.empty() ? IMAGEM_GERADO : IMAGEM_ERRO);

        // The updated LOA gives the same finding on its continued programs.
        Execucao a(*inst_);
        a.Gera(1, 0, {ITEM_LOA});
        EXPECT_EQ(achados(a.log.Erros()), esperado);
    }
}

TEST_F(LOAExecucao, ACancelTakenUpByTheProgramsLoadEndsTheRunWithoutTouchingTheEarlierFile) {
    Alteracao orcamento(*inst_, kOrcamento, kDesfazOrcamento);
    const std::string caminho = inst_->Saida() + kArquivo;
    std::ofstream(caminho, std::ios::binary) << "arquivo de uma geração anterior";
    Execucao e(*inst_);
    // Pressed while the budget law's row is logged; the programs' load is the next to look at the request.
    e.log.AoProcessar = [](LogGravado& l) {
        if (!l.Linhas().empty() && l.Linhas().back().descricao.rfind("Lei: ", 0) == 0) l.PedeCancelamento();
    };
    ResultadoPlanejamento r = e.Gera(0, -1, {ITEM_LOA});

    EXPECT_EQ(r.fim, FimPlanejamento::Cancelada);
    // The generator's own handler reports it as any error of its steps, then the run closes as cancelled.
    EXPECT_EQ(e.Mensagens(),
              (std::vector<std::string>{"Operação abortada", "Operação Cancelada pelo Usuário!"}));
    EXPECT_EQ(e.tela.shown.front().title, "Atenção");
    EXPECT_EQ(e.tela.shown.front().icon, ui::Icon::Warning);
    EXPECT_EQ(e.log.Erros(), std::vector<std::string>{"ERRO: Operação abortada"});
    ASSERT_FALSE(e.log.Linhas().empty());
    EXPECT_EQ(e.log.Linhas().back().descricao, "Lei: 15/2010");
    EXPECT_EQ(e.log.Linhas().back().imagem, IMAGEM_ERRO);
    EXPECT_FALSE(e.log.CANCELA());
    // No file was written, not even half of one: the earlier file is as it was.
    EXPECT_EQ(Arquivos(), std::vector<std::string>{kArquivo});
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream conteudo;
    conteudo << f.rdbuf();
    EXPECT_EQ(conteudo.str(), "arquivo de uma geração anterior");
}

}  // namespace
